#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace velisto {

class EditorFilters;
class LoadedLutsStore;
class LUTExporter;
class SerialExecutor;
class TelemetryService;
class VelistoStore;

// The LUT export sheet's model: a preview of the editor's image as the
// baked LUT will grade it, the choice of 33 or 64 points, the bake through
// the sheet's own LUTExporter, storing the cube in the library, reloading
// the store and offering the stored file to share.
//
// The preview and every bake run one at a time on the sheet's worker (they
// share the exporter's pipeline), and Export is offered only once the
// preview is done. Once the LUT is stored the sheet stays `exported`, also
// when the store's reload then fails (the message shows there), so a second
// tap cannot store a duplicate. Main thread.
class ExportLutPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor that presents the sheet")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY stateChanged)
    Q_PROPERTY(QString selectedSize READ selectedSize WRITE setSelectedSize NOTIFY selectedSizeChanged)
    Q_PROPERTY(QString sizeDescription READ sizeDescription NOTIFY selectedSizeChanged)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY selectedSizeChanged)
    Q_PROPERTY(QString exportedFileName READ exportedFileName NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The store's reload failed after the LUT was stored (shown in `exported`).
    Q_PROPERTY(QString reloadError READ reloadError NOTIFY stateChanged)
    Q_PROPERTY(velisto::EngineImageHandle renderedImage READ renderedImage NOTIFY previewChanged)
    Q_PROPERTY(QString reloadID READ reloadID NOTIFY previewChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY stateChanged)
    Q_PROPERTY(QUrl cubeIcon READ cubeIcon CONSTANT)

public:
    enum class ViewState { Export, Exporting, Exported };
    Q_ENUM(ViewState)

    // A video's frame at the player's current time.
    struct VideoFrame {
        std::filesystem::path url;
        double seconds = 0;
    };
    using InputSource = std::variant<std::shared_ptr<const PixelBuffer>, VideoFrame>;

    struct Dependencies {
        VelistoStore& store;
        TelemetryService& telemetry;
        std::shared_ptr<LoadedLutsStore> lutsStore;
        // The badge over the preview ("cube_icon" of the LUT bundle), when installed.
        std::optional<std::filesystem::path> cubeIcon;
        // The bake's time, which names the cube; the system clock when empty.
        std::function<std::chrono::system_clock::time_point()> now;
    };

    // `filters` is the editor's live store: read (as snapshots), never written.
    ExportLutPreviewModel(InputSource input, const EditorFilters& filters, Dependencies dependencies,
                          QObject* parent = nullptr);
    ~ExportLutPreviewModel() override;

    ViewState viewState() const { return m_viewState; }
    QString selectedSize() const { return m_selectedSize; }
    void setSelectedSize(const QString& size);
    QString sizeLabel() const;
    QString sizeDescription() const;
    const std::optional<std::filesystem::path>& exportedURL() const { return m_exportedURL; }
    QString exportedFileName() const;
    QString errorMessage() const { return m_errorMessage; }
    QString reloadError() const { return m_reloadError; }
    EngineImageHandle renderedImage() const { return m_renderedImage; }
    QString reloadID() const { return m_reloadID; }
    bool canExport() const { return m_previewDone && m_viewState == ViewState::Export; }
    QUrl cubeIcon() const;
    const std::shared_ptr<const PixelBuffer>& inputImage() const { return m_inputImage; }

    // Renders the preview (the sheet's first appearance).
    Q_INVOKABLE void loadPreview();
    // Bakes, stores and reloads; reports through the state.
    Q_INVOKABLE void exportLUT();
    // Offers the stored file on the store's shareURL; nothing before it is stored.
    Q_INVOKABLE void share();

signals:
    void stateChanged();
    void selectedSizeChanged();
    void previewChanged();

private:
    void fail(const QString& message, ViewState state);

    InputSource m_input;
    const EditorFilters& m_filters;
    Dependencies m_deps;
    std::unique_ptr<LUTExporter> m_exporter;
    std::unique_ptr<SerialExecutor> m_worker;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    ViewState m_viewState = ViewState::Export;
    QString m_selectedSize = "cube33";
    std::optional<std::filesystem::path> m_exportedURL;
    QString m_errorMessage;
    QString m_reloadError;
    std::shared_ptr<const PixelBuffer> m_inputImage;
    EngineImageHandle m_renderedImage;
    QString m_reloadID;
    bool m_previewDone = false;
};

} // namespace velisto
