#pragma once

#include "Platform/UI/PixelBufferHandle.h"
#include "Presets/SavedEdit/SharedValueRecords.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velisto {

class LUTRender;

// The render state of one LUT thumbnail: the sample photo graded through
// the LUT, rendered once into a JPEG by a LUTRender and then shown from
// that file. Until the file exists (and after a failure) the cell shows the
// sample; `loadFailed` tints it red. `reloadID` changes after every finished
// attempt, so the cell reloads the file. Main thread.
class LutImageViewViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the gallery that lists the LUT")
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY stateChanged)
    Q_PROPERTY(QUrl lutImage READ lutImageUrl NOTIFY stateChanged)
    Q_PROPERTY(QString reloadID READ reloadID NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(velisto::PixelBufferHandle sample READ sample CONSTANT)

public:
    // The cell of `value`, rendered through `renderer` over `sample` (the
    // photo behind `value.image`, which the renderer takes as pixels).
    LutImageViewViewModel(VSModels::LUTListValue value, LUTRender* renderer,
                          std::shared_ptr<const PixelBuffer> sample, QObject* parent = nullptr);
    ~LutImageViewViewModel() override;

    const std::string& id() const { return m_id; }
    const VSModels::LUTListValue& value() const { return m_value; }
    bool loadFailed() const { return m_loadFailed; }
    const std::optional<std::filesystem::path>& lutImage() const { return m_lutImage; }
    QUrl lutImageUrl() const;
    QString reloadID() const { return m_reloadID; }
    QString title() const { return QString::fromStdString(m_value.displayName()); }
    PixelBufferHandle sample() const { return m_sample; }

    // Renders the preview unless it is already there: a value without a
    // LUT changes nothing; a finished attempt publishes the file (or the
    // failure) and a new reloadID. A failed attempt may be retried.
    void load(const VSModels::LUTListValue& value, LUTRender& renderer);
    // The cell's first appearance: load() with this cell's value and renderer.
    Q_INVOKABLE void appeared();

signals:
    void stateChanged();

private:
    VSModels::LUTListValue m_value;
    LUTRender* m_renderer = nullptr;
    std::shared_ptr<const PixelBuffer> m_sample;
    std::string m_id;
    bool m_loadFailed = false;
    bool m_loading = false;
    std::optional<std::filesystem::path> m_lutImage;
    QString m_reloadID;
    // Answers that arrive after this model is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
