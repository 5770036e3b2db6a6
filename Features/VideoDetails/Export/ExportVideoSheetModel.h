#pragma once

#include "Features/VideoDetails/Export/ExportAVideoViewModel.h"
#include "Features/VideoDetails/Export/ExportActionsModel.h"
#include "Features/VideoDetails/Export/ExportBatchPreviewsModel.h"
#include "Features/VideoDetails/Export/ExportBatchPreviewsViewModel.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velisto {

class ReviewPrompt;
class VideoPlayerPageModel;
class EditorVideoComposition;

// The video export sheet of one opening, over the open editor: the menu
// (export the video, or the playhead as a still), the settings page, the
// progress page and the two result pages (the still, or one player per
// exported video) with the actions footer. It owns the export model, the
// batch model and the footer's model; the editor is kept alive while the
// sheet is open. Closing or leaving a result page deletes the exports.
//
// When a video run finishes, "totalExportCount" grows by one and, unless
// "review_on_dashboard" is on, a review is asked for once per build (the
// home screen asks otherwise). Stills neither count nor ask. Main thread.
class ExportVideoSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the sheet, over its editor")
    // "menu", "loading", "export", "stillImage" or "done".
    Q_PROPERTY(QString viewState READ viewState NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    // "2/5" while a run counts items; empty otherwise.
    Q_PROPERTY(QString counterText READ counterText NOTIFY stateChanged)
    // "Frame 120 of 300" for the video being encoded; empty while its frame
    // count is not known.
    Q_PROPERTY(QString frameProgressText READ frameProgressText NOTIFY stateChanged)
    Q_PROPERTY(bool showError READ showError NOTIFY stateChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // ---- Settings page
    Q_PROPERTY(QStringList fileTypeTitles READ fileTypeTitles NOTIFY settingsChanged)
    Q_PROPERTY(int fileTypeIndex READ fileTypeIndex WRITE setFileTypeIndex NOTIFY settingsChanged)
    Q_PROPERTY(bool showsAdvanced READ showsAdvanced NOTIFY settingsChanged)
    Q_PROPERTY(QStringList resolutionTitles READ resolutionTitles CONSTANT)
    Q_PROPERTY(int resolutionIndex READ resolutionIndex WRITE setResolutionIndex NOTIFY settingsChanged)
    Q_PROPERTY(QStringList codecTitles READ codecTitles CONSTANT)
    Q_PROPERTY(int codecIndex READ codecIndex WRITE setCodecIndex NOTIFY settingsChanged)
    Q_PROPERTY(QString codecTitle READ codecTitle NOTIFY settingsChanged)
    Q_PROPERTY(bool showsBitRate READ showsBitRate NOTIFY settingsChanged)
    Q_PROPERTY(QStringList bitRateTitles READ bitRateTitles CONSTANT)
    Q_PROPERTY(int bitRateIndex READ bitRateIndex NOTIFY settingsChanged)
    Q_PROPERTY(QString bitRateTitle READ bitRateTitle NOTIFY settingsChanged)
    Q_PROPERTY(bool showsCustomEntry READ showsCustomEntry NOTIFY settingsChanged)
    Q_PROPERTY(QString bitRateCaption READ bitRateCaption NOTIFY settingsChanged)
    Q_PROPERTY(QString customBitRateInput READ customBitRateInput NOTIFY settingsChanged)
    Q_PROPERTY(bool preserveOriginalTimestamp READ preserveOriginalTimestamp WRITE
                   setPreserveOriginalTimestamp NOTIFY preserveOriginalTimestampChanged)
    Q_PROPERTY(bool showsBatch READ showsBatch CONSTANT)
    Q_PROPERTY(QString activeMediaID READ activeMediaID CONSTANT)
    Q_PROPERTY(bool canExport READ canExport NOTIFY canExportChanged)
    Q_PROPERTY(velisto::ExportBatchPreviewsModel* batch READ batch CONSTANT)
    // ---- Result pages
    Q_PROPERTY(QString stillTitle READ stillTitle NOTIFY stateChanged)
    // The written still read back (a pixelBuffer value; null until then).
    Q_PROPERTY(QVariant stillPreview READ stillPreview NOTIFY stateChanged)
    Q_PROPERTY(bool hasStillPreview READ hasStillPreview NOTIFY stateChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged)
    // One player page per exported video, made once per finished run.
    Q_PROPERTY(QList<QObject*> resultPlayers READ resultPlayers NOTIFY resultPlayersChanged)
    Q_PROPERTY(velisto::ExportActionsModel* actions READ actions CONSTANT)

public:
    using Medium = VSModels::PhotoPickerModel;

    struct Dependencies {
        ExportAVideoViewModel::Dependencies engine;
        // Asked after a finished video run when the rules allow; none asks nobody.
        ReviewPrompt* reviewPrompt = nullptr;
        // The app's share of one exported file. Default: shareExport() on
        // the app store's onShareVideo, answered by the editor host.
        std::function<void(const std::filesystem::path&)> shareExport;
        // The build the review is asked for; default: the app's bundleVersion().
        std::optional<std::string> bundleVersion;
    };

    // What the settings page shows for a record and the rate in effect.
    struct PanelRows {
        QStringList fileTypes; // MOV alone for ProRes
        bool advanced = false; // resolution, bit rate and codec
        bool bitRate = false;  // not for ProRes
        bool customEntry = false;
        bool operator==(const PanelRows&) const = default;
    };

    ExportVideoSheetModel(std::shared_ptr<VideoControllerViewModel> editor, Dependencies dependencies,
                          QObject* parent = nullptr);
    ~ExportVideoSheetModel() override;

    // ---- Decisions, kept apart for their tests -------------------------------
    static PanelRows panelRows(const VideoExportSettings& settings, ExportConfig::BitRate effective);
    // "%1 Mbps target" (8, 16, 35, 100 for presets; custom 1..99 as given,
    // 100 above), or "Using encoder default bit rate" for custom 0 and below.
    static QString bitRateCaption(ExportConfig::BitRate bitRate);
    // The value the Custom item carries: the effective custom value, else
    // the field read as an integer (35 when it is not one), unclamped.
    static int customChoiceValue(ExportConfig::BitRate effective, const std::string& field);
    // "Still Image @ mm:ss", seconds rounded half to even.
    static QString stillTitle(double seconds);
    // "%1 videos exported" for two files or more; empty otherwise.
    static QString countText(int fileCount);
    static QString counterText(int index, int total);
    // The frames a progress fraction of `totalFrames` stands for, as
    // "Frame <done> of <total>"; empty without frames.
    static QString frameProgressText(double progress, std::int64_t totalFrames);
    // The selected batch videos in item order, or without a batch the
    // current medium when it is a video (none when out of range).
    static std::vector<Medium> mediaToExport(const std::vector<ExportBatchPreviewsViewModel::Item>& items,
                                             const VideoControllerViewModel& editor);

    ExportAVideoViewModel& engine() { return m_engine; }
    ExportBatchPreviewsViewModel& batchCore() { return m_batchCore; }

    QString viewState() const;
    double progress() const { return m_engine.progress(); }
    QString counterText() const {
        return counterText(m_engine.currentExportIndex(), m_engine.totalExports());
    }
    QString frameProgressText() const;
    bool showError() const { return m_engine.exportError().has_value(); }
    QString errorTitle() const;
    QString errorMessage() const;
    QStringList fileTypeTitles() const { return rows().fileTypes; }
    int fileTypeIndex() const;
    void setFileTypeIndex(int index);
    bool showsAdvanced() const { return rows().advanced; }
    QStringList resolutionTitles() const;
    int resolutionIndex() const { return static_cast<int>(m_engine.exportSettings().resolution); }
    void setResolutionIndex(int index);
    QStringList codecTitles() const;
    int codecIndex() const { return static_cast<int>(m_engine.exportSettings().codec); }
    void setCodecIndex(int index);
    QString codecTitle() const { return codecTitles().value(codecIndex()).toUpper(); }
    bool showsBitRate() const { return rows().bitRate; }
    QStringList bitRateTitles() const;
    int bitRateIndex() const;
    QString bitRateTitle() const { return bitRateTitles().value(bitRateIndex()); }
    bool showsCustomEntry() const { return rows().customEntry; }
    QString bitRateCaption() const { return bitRateCaption(m_engine.effectiveBitRate()); }
    QString customBitRateInput() const { return QString::fromStdString(m_engine.customBitRateInput()); }
    bool preserveOriginalTimestamp() const;
    void setPreserveOriginalTimestamp(bool on);
    bool showsBatch() const { return m_editor->inputs().size() >= 2; }
    QString activeMediaID() const;
    bool canExport() const { return !mediaToExport(m_batchCore.items(), *m_editor).empty(); }
    ExportBatchPreviewsModel* batch() { return &m_batch; }
    QString stillTitle() const;
    QVariant stillPreview() const;
    bool hasStillPreview() const { return m_stillPreview != nullptr; }
    QString countText() const { return countText(static_cast<int>(m_engine.exportedURLs().size())); }
    QList<QObject*> resultPlayers() const;
    ExportActionsModel* actions() { return &m_actions; }

    // The sheet appeared: the batch starts following the editor.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void showMenu();
    Q_INVOKABLE void selectBitRate(int index);
    Q_INVOKABLE void setCustomBitRateInput(const QString& text);
    Q_INVOKABLE void startVideoExport();
    Q_INVOKABLE void startStillExport();
    // The progress page's Cancel: a still or a video run alike goes to the
    // settings page (only the failure alert's OK sends a still to the menu).
    Q_INVOKABLE void cancel();
    // The alert's OK.
    Q_INVOKABLE void acknowledgeError();
    // The close buttons of the menu and the result pages.
    Q_INVOKABLE void close();
    // The full-screen preview of a batch item (see ExportImageSheetModel).
    Q_INVOKABLE QObject* makeVideoPreview(int index);
    Q_INVOKABLE bool isVideoItem(int index) const;
    Q_INVOKABLE QVariant photoPreview(int index) const;
    Q_INVOKABLE QUrl fileOf(int index) const;

signals:
    void stateChanged();
    void settingsChanged();
    void preserveOriginalTimestampChanged();
    void canExportChanged();
    void resultPlayersChanged();
    void closeRequested();

private:
    PanelRows rows() const { return panelRows(m_engine.exportSettings(), m_engine.effectiveBitRate()); }
    void engineChanged();
    void updateResults();
    void requestReviewIfNeeded();
    void updateSettings(const std::function<void(VideoExportSettings&)>& change);

    std::shared_ptr<VideoControllerViewModel> m_editor;
    Dependencies m_dependencies;
    ExportAVideoViewModel m_engine;
    ExportBatchPreviewsViewModel m_batchCore;
    ExportBatchPreviewsModel m_batch;
    ExportActionsModel m_actions;
    ExportAVideoViewModel::ViewState m_lastState = ExportAVideoViewModel::ViewState::menu;
    std::vector<VideoPlayerPageModel*> m_resultPlayers;
    std::vector<std::filesystem::path> m_resultFiles;
    std::optional<std::filesystem::path> m_stillFile;
    std::shared_ptr<const PixelBuffer> m_stillPreview;
    std::shared_ptr<EditorVideoComposition> m_previewComposition;
    VideoPlayerPageModel* m_videoPreview = nullptr;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
