#pragma once

// The thumbnail strip for switching between the media of a batch: one
// thumbnail per medium, the current one marked, and under the row the
// counter "Media<n> of <count>". The bar keeps no selection of its own: it
// shows the index it is handed and reports taps to its owner, which makes
// the tapped medium current (ViewDetailsViewModel::select in the compact
// editor) and hands the new index back.
//
// Threads: main thread.

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "Presets/SavedEdit/SharedValueRecords.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The batch counter of both editors: the localised word, a space, the
// one-based position, " of " and the count, in plain decimal digits (the
// first of three reads "Media 1 of 3").
std::string mediaCounterText(std::string_view localizedWord, int currentIndex, int count);

class MediaSelectionBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor screen over its batch")
    // Each entry: {id, photo (engineImage)}, in batch order.
    Q_PROPERTY(QVariantList media READ media NOTIFY mediaChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY counterTextChanged)

public:
    using Medium = VSModels::PhotoPickerModel;
    using SelectAction = std::function<void(int index)>;

    MediaSelectionBarModel(std::vector<Medium> inputs, int currentIndex, SelectAction onSelect,
                           QObject* parent = nullptr);

    const QVariantList& media() const { return m_media; }
    int currentIndex() const { return m_currentIndex; }
    QString counterText() const;

    // The owner's batch and current index; each change rebuilds the bar.
    void setInputs(std::vector<Medium> inputs);
    void setCurrentIndex(int index);

    // A tap on the thumbnail at `index`: reported as it stands, also for the
    // current medium; the owner decides what an index means.
    Q_INVOKABLE void select(int index);

signals:
    void mediaChanged();
    void currentIndexChanged();
    void counterTextChanged();

private:
    QVariantList m_media;
    int m_currentIndex = 0;
    SelectAction m_onSelect;
};

} // namespace velisto
