#pragma once

#include "Features/VideoDetails/Export/ExportActionsModel.h"
#include "Features/VideoDetails/Export/ExportAnImageViewModel.h"
#include "Features/VideoDetails/Export/ExportBatchPreviewsModel.h"
#include "Features/VideoDetails/Export/ExportBatchPreviewsViewModel.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velisto {

class ReviewPrompt;
class VideoPlayerPageModel;
class EditorVideoComposition;

// The image export sheet of one opening, over the open editor: the options
// page (batch strip, format, quality, bit depth, "Keep Original Date",
// Export), the progress page and the share page with the exported files and
// the actions footer. It owns the export engine and the batch model; the
// editor is kept alive while the sheet is open. Closing deletes the exports.
//
// After an export the count "totalExportCount" grows by one, then the
// review is asked for once per build unless "review_on_dashboard" is on
// (the home screen asks then). Main thread.
class ExportImageSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the sheet, over its editor")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool showError READ showError NOTIFY stateChanged)
    Q_PROPERTY(QStringList formatTitles READ formatTitles CONSTANT)
    Q_PROPERTY(int formatIndex READ formatIndex WRITE setFormatIndex NOTIFY configurationChanged)
    Q_PROPERTY(QString formatTitle READ formatTitle NOTIFY configurationChanged)
    Q_PROPERTY(bool showsQuality READ showsQuality NOTIFY configurationChanged)
    Q_PROPERTY(double quality READ quality WRITE setQuality NOTIFY configurationChanged)
    Q_PROPERTY(QString qualityText READ qualityText NOTIFY configurationChanged)
    Q_PROPERTY(bool showsBitDepth READ showsBitDepth NOTIFY configurationChanged)
    Q_PROPERTY(QStringList bitDepthTitles READ bitDepthTitles CONSTANT)
    Q_PROPERTY(int bitDepthIndex READ bitDepthIndex WRITE setBitDepthIndex NOTIFY configurationChanged)
    Q_PROPERTY(bool preserveOriginalTimestamp READ preserveOriginalTimestamp WRITE
                   setPreserveOriginalTimestamp NOTIFY preserveOriginalTimestampChanged)
    Q_PROPERTY(bool showsBatch READ showsBatch CONSTANT)
    Q_PROPERTY(QString activeMediaID READ activeMediaID CONSTANT)
    Q_PROPERTY(bool canExport READ canExport NOTIFY canExportChanged)
    Q_PROPERTY(QString exportedCountText READ exportedCountText NOTIFY stateChanged)
    Q_PROPERTY(QList<QUrl> exportedFiles READ exportedFiles NOTIFY stateChanged)
    // One picture per exported file (pixelBuffer values), read back from it.
    Q_PROPERTY(QVariantList exportedThumbnails READ exportedThumbnails NOTIFY stateChanged)
    // While the export runs: its step ("Encoding HEIC"; in a batch "Image 2
    // of 3 · Encoding HEIC"), the share of the steps done, and the time since
    // it started ("0:07"), which moves on every second.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY progressChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY progressChanged)
    Q_PROPERTY(velisto::ExportBatchPreviewsModel* batch READ batch CONSTANT)
    Q_PROPERTY(velisto::ExportActionsModel* actions READ actions CONSTANT)

public:
    using Medium = VSModels::PhotoPickerModel;

    struct Dependencies {
        ExportAnImageViewModel::Dependencies engine;
        // Asked after an export when the rules allow; none asks nobody.
        ReviewPrompt* reviewPrompt = nullptr;
        // The app's share of one exported file. Default: shareExport() on
        // the app store's onShareVideo, answered by the editor host.
        std::function<void(const std::filesystem::path&)> shareExport;
        // The build the review is asked for; default: the app's bundleVersion().
        std::optional<std::string> bundleVersion;
    };

    ExportImageSheetModel(std::shared_ptr<VideoControllerViewModel> editor, Dependencies dependencies,
                          QObject* parent = nullptr);
    ~ExportImageSheetModel() override;

    // ---- Decisions, kept apart for their tests -------------------------------
    // `quality` times 100 cut to a whole number, then "%": 0.57 gives "56%".
    static QString qualityPercentText(double quality);
    // "<n> images exported" for two files or more; empty otherwise.
    static QString exportedCountText(int fileCount);
    // The batch's photos selected, or without a batch the current medium a photo.
    static bool canExport(const std::vector<ExportBatchPreviewsViewModel::Item>& items,
                          const std::optional<Medium>& current);
    // The items the Export button exports (see startExport()).
    static std::vector<Medium> exportItems(const ExportBatchPreviewsViewModel& batch,
                                           const VideoControllerViewModel& editor);
    // Whether an export asks for a review: not while the remote flag is on,
    // not without a build, and once per build.
    static bool shouldRequestReview(std::optional<bool> reviewOnDashboard,
                                    const std::optional<std::string>& build,
                                    const std::string& lastVersionPrompted);

    // The progress page's texts and bar for an export at `progress`.
    static QString progressText(const ExportAnImageViewModel::Progress& progress, ImageExportFormat format);
    static double progressFraction(const ExportAnImageViewModel::Progress& progress);
    // Minutes and seconds, "0:07" or "12:30"; from an hour "1:02:03".
    static QString elapsedText(std::chrono::milliseconds elapsed);

    ExportAnImageViewModel& engine() { return m_engine; }
    ExportBatchPreviewsViewModel& batchCore() { return m_batchCore; }

    QString state() const;
    bool showError() const { return m_engine.showError(); }
    QStringList formatTitles() const;
    int formatIndex() const;
    void setFormatIndex(int index);
    QString formatTitle() const;
    bool showsQuality() const;
    double quality() const { return m_engine.exportConfiguration().quality; }
    void setQuality(double quality);
    QString qualityText() const { return qualityPercentText(quality()); }
    bool showsBitDepth() const;
    QStringList bitDepthTitles() const;
    int bitDepthIndex() const;
    void setBitDepthIndex(int index);
    bool preserveOriginalTimestamp() const;
    void setPreserveOriginalTimestamp(bool on);
    bool showsBatch() const { return m_editor->inputs().size() >= 2; }
    QString activeMediaID() const;
    bool canExport() const;
    QString exportedCountText() const {
        return exportedCountText(static_cast<int>(m_engine.exportedImages().size()));
    }
    QList<QUrl> exportedFiles() const;
    QVariantList exportedThumbnails() const;
    QString progressText() const;
    double progressFraction() const;
    QString elapsedText() const;
    ExportBatchPreviewsModel* batch() { return &m_batch; }
    ExportActionsModel* actions() { return &m_actions; }

    // The sheet appeared: the batch starts following the editor.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void startExport();
    // Deletes the exports, then asks the presenter to close the sheet.
    Q_INVOKABLE void close();
    // The full-screen preview of a batch item: for a video a player graded
    // with the editor's edit (owned by this model until the next one), null
    // for a photo or an unknown index.
    Q_INVOKABLE QObject* makeVideoPreview(int index);
    Q_INVOKABLE bool isVideoItem(int index) const;
    // The graded preview of a photo item (a null pixelBuffer until rendered;
    // the page then shows fileOf()).
    Q_INVOKABLE QVariant photoPreview(int index) const;
    Q_INVOKABLE QUrl fileOf(int index) const;

signals:
    void stateChanged();
    void configurationChanged();
    void preserveOriginalTimestampChanged();
    void canExportChanged();
    void closeRequested();
    void progressChanged();

private:
    void engineChanged();
    // Moves the elapsed time on each second while the export of `run` runs.
    void scheduleTick(std::uint64_t run);
    void updateConfiguration(const std::function<void(ImageExportConfiguration&)>& change);
    void requestReviewIfNeeded();

    std::shared_ptr<VideoControllerViewModel> m_editor;
    Dependencies m_dependencies;
    ExportAnImageViewModel m_engine;
    ExportBatchPreviewsViewModel m_batchCore;
    ExportBatchPreviewsModel m_batch;
    ExportActionsModel m_actions;
    ExportAnImageViewModel::State m_lastState = ExportAnImageViewModel::State::configuring;
    std::shared_ptr<EditorVideoComposition> m_previewComposition;
    VideoPlayerPageModel* m_videoPreview = nullptr;
    SubscriptionBag m_subscriptions;
    MainDispatcher& m_dispatcher;
    std::uint64_t m_run = 0; // counts the exports started, so a finished one's ticks stop
    // Posted ticks act only while this lives.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// Whether a video export writes HDR: the asset has an HDR track and the
// editor uses HDR.
bool batchPreviewUsesHDR(bool assetHasHDRTrack, bool useHDR);

} // namespace velisto
