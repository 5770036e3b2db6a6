#pragma once

// The compact editor screen's state and decisions (CompactEditorScreen.qml
// only lays out, forwards taps and reports the frames it measures): slider
// focus mode, the preview lift, the histogram chip's corner, anchor and
// clearance, the what's-new sheet, the LUT export sheet, the filter help's
// presence, the history buttons and the way out.
//
// The derived values are the pure functions of CompactEditorRules.h over
// the editor's state and the frames the screen reports; `changed` fires
// only when one of them really changes.
//
// Leaving goes only through the exits it is given (exitEditor and
// saveAndExitEditor for a real editor): at the history baseline Cancel
// leaves at once, otherwise the keep-your-edits dialog asks; Exit in that
// dialog leaves through the same exit, which waits for a running save.
//
// Two intents go to the screen's host, which presents what this module
// cannot name: `exportRequested` (the image or video export sheet) and
// `autoEditRequested` (the auto edit sheet).
//
// Main thread. Holds the editor weakly: once it is gone the intents do nothing.

#include "CoreFolder/Editor/EditReportHandler.h"
#include "GradingTools/Store/ControlUpdates.h"
#include "GradingTools/Values/SliderGroup.h"
#include "TuCommon/Signal.h"
#include "Views/CompactEditor/Editor/CompactEditorRules.h"
#include "Views/CompactEditor/Scopes/HistogramDock.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velisto {

class ButtonsBottomViewModel;
class EditorSettings;
class MainDispatcher;
class VideoControllerViewModel;
struct SliderEditing;

class CompactEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact editor's session over its editor")
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY isVideoChanged)
    // The batch holds two or more media: the strip shows.
    Q_PROPERTY(bool isBatch READ isBatch NOTIFY isBatchChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // An automatic run hides the controls; its caption and badge show.
    Q_PROPERTY(bool hideUIForAutoRun READ hideUIForAutoRun NOTIFY runStateChanged)
    Q_PROPERTY(QString currentEvent READ currentEvent NOTIFY runStateChanged)
    Q_PROPERTY(QString currentAutoEditBadge READ currentAutoEditBadge NOTIFY runStateChanged)
    Q_PROPERTY(bool isSliderGroupOpen READ isSliderGroupOpen NOTIFY isSliderGroupOpenChanged)
    Q_PROPERTY(bool isCompactSliderEditing READ isCompactSliderEditing NOTIFY isCompactSliderEditingChanged)
    Q_PROPERTY(
        QString focusedSliderConfigId READ focusedSliderConfigIdText NOTIFY focusedSliderConfigIdChanged)
    Q_PROPERTY(bool isSliderFocusActive READ isSliderFocusActive NOTIFY isSliderFocusActiveChanged)
    // Reported by the screen, in window coordinates.
    Q_PROPERTY(QRectF previewFrame READ previewFrameRect WRITE setPreviewFrame NOTIFY previewFrameChanged)
    Q_PROPERTY(double mediaControlsTop READ mediaControlsTop WRITE setMediaControlsTop NOTIFY
                   mediaControlsTopChanged)
    Q_PROPERTY(
        double bottomChromeTop READ bottomChromeTop WRITE setBottomChromeTop NOTIFY bottomChromeTopChanged)
    Q_PROPERTY(QSizeF histogramChipSize READ histogramChipSizeQt WRITE setHistogramChipSize NOTIFY
                   histogramChipSizeChanged)
    Q_PROPERTY(double previewLift READ previewLift NOTIFY previewLiftChanged)
    Q_PROPERTY(double histogramAnchorTop READ histogramAnchorTop NOTIFY histogramAnchorTopChanged)
    Q_PROPERTY(double maskControlClearance READ maskControlClearance NOTIFY maskControlClearanceChanged)
    // The chip's corner as its raw value; the chip writes the setting itself.
    Q_PROPERTY(
        QString histogramDock READ histogramDockName WRITE setHistogramDockName NOTIFY histogramDockChanged)
    Q_PROPERTY(bool isHistogramVisible READ isHistogramVisible WRITE setHistogramVisible NOTIFY
                   isHistogramVisibleChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY canResetChanged)
    Q_PROPERTY(bool isSavingProject READ isSavingProject NOTIFY isSavingProjectChanged)
    Q_PROPERTY(bool showNewFeatureSheet READ showNewFeatureSheet NOTIFY showNewFeatureSheetChanged)
    // "" or "exportLUT": the screen's own LUT export sheet.
    Q_PROPERTY(QString exportSheet READ exportSheet NOTIFY exportSheetChanged)
    Q_PROPERTY(bool isFilterInfoShown READ isFilterInfoShown NOTIFY isFilterInfoShownChanged)
    // "videoPlayer", "originalImage" or "white".
    Q_PROPERTY(QString lutExportSource READ lutExportSourceName NOTIFY lutExportSourceChanged)

public:
    struct Dependencies {
        // Required: the open edit and the screen's bar state.
        std::shared_ptr<VideoControllerViewModel> player;
        std::shared_ptr<ButtonsBottomViewModel> bar;
        // Required: the two ways out; `saveAndExit` is told when the save ends.
        std::function<void()> exit;
        std::function<void(std::function<void(bool)> isSaving)> saveAndExit;
        // Shows the keep-your-edits dialog (the toolbar's).
        std::function<void()> presentBackConfirmation;
        // Default: EditorSettings::shared().
        EditorSettings* settings = nullptr;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
    };

    explicit CompactEditorModel(Dependencies dependencies, QObject* parent = nullptr);
    ~CompactEditorModel() override;

    EditReportHandler& reports() { return m_reports; }

    // ---- State ------------------------------------------------------------------
    bool isVideo() const;
    bool isBatch() const;
    bool ready() const;
    bool hideUIForAutoRun() const;
    QString currentEvent() const;
    QString currentAutoEditBadge() const;
    bool isSliderGroupOpen() const;
    bool isCompactSliderEditing() const { return m_isCompactSliderEditing; }
    const std::optional<std::string>& focusedSliderConfigId() const { return m_focusedSliderConfigId; }
    QString focusedSliderConfigIdText() const;
    bool isSliderFocusActive() const;
    const ViewRect& previewFrame() const { return m_previewFrame; }
    QRectF previewFrameRect() const;
    void setPreviewFrame(const QRectF& frame);
    double mediaControlsTop() const { return m_mediaControlsTop; }
    void setMediaControlsTop(double top);
    double bottomChromeTop() const { return m_bottomChromeTop; }
    void setBottomChromeTop(double top);
    ViewSize histogramChipSize() const { return m_histogramChipSize; }
    QSizeF histogramChipSizeQt() const;
    void setHistogramChipSize(const QSizeF& size);
    std::optional<ViewSize> mediaSize() const;
    double previewLift() const;
    double histogramAnchorTop() const;
    double maskControlClearance() const;
    HistogramDock histogramDock() const { return m_histogramDock; }
    QString histogramDockName() const;
    void setHistogramDockName(const QString& raw);
    bool isHistogramVisible() const { return m_isHistogramVisible; }
    // Stores "compactEditorHistogramVisible"; showing reloads the histograms
    // (and, for a video, queues one from the current frame).
    void setHistogramVisible(bool visible);
    bool canUndo() const;
    bool canRedo() const;
    bool canReset() const;
    bool isSavingProject() const { return m_isSavingProject; }
    bool showNewFeatureSheet() const { return m_showNewFeatureSheet; }
    QString exportSheet() const { return m_exportSheet; }
    bool isFilterInfoShown() const { return m_isFilterInfoShown; }
    LutExportSource lutExportSource() const;
    QString lutExportSourceName() const;

    // ---- Lifecycle ------------------------------------------------------------------
    // Every appearance lends the bar to the editor; the first one also
    // decides the what's-new sheet.
    Q_INVOKABLE void appeared();
    // Takes the bar back, unless a newer screen has lent its own since.
    Q_INVOKABLE void disappeared();
    // The what's-new sheet closed: it stays away until its version changes.
    Q_INVOKABLE void newFeatureSheetDismissed();

    // ---- Intents ------------------------------------------------------------------
    // The bar's edit report: the focus flags, then the preview and history.
    void handleSliderUpdate(const SliderConfigUpdate& update);
    // A slider row's focus message; ignored while the filter help is up.
    void handleSliderEditing(const SliderEditing& editing);
    // The open groups changed (the bar has stored them): the hue histogram
    // is counted only while its groups are open.
    void saveOpenGroups(const std::set<std::string>& groups);
    // The filter help is opening for `group` (the session makes its models).
    void showFilterInfo(SliderGroup group);
    // The session tells when the help's sheet is up and gone.
    void setFilterInfoShown(bool shown);
    // A structural mask edit from the mask menu: ends focus mode first.
    void handleMaskMenuActions(const std::vector<MaskMenuActionType>& actions);
    // The selected mask's menu asked for its colour qualifier.
    void openQualifierSettings(const std::string& maskID);
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void saveAndExit();
    Q_INVOKABLE void discardAndExit();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void resetEdits();
    Q_INVOKABLE void exportMedia();
    Q_INVOKABLE void exportLUT();
    Q_INVOKABLE void dismissExportSheet();
    Q_INVOKABLE void requestAutoEdit();

signals:
    // Each property's own notification, emitted only when its value changes,
    // so a binding re-evaluates only for what it reads.
    void isVideoChanged();
    void isBatchChanged();
    void readyChanged();
    void isSliderGroupOpenChanged();
    void isCompactSliderEditingChanged();
    void focusedSliderConfigIdChanged();
    void isSliderFocusActiveChanged();
    void previewFrameChanged();
    void mediaControlsTopChanged();
    void bottomChromeTopChanged();
    void histogramChipSizeChanged();
    void previewLiftChanged();
    void histogramAnchorTopChanged();
    void maskControlClearanceChanged();
    void histogramDockChanged();
    void isHistogramVisibleChanged();
    void canUndoChanged();
    void canRedoChanged();
    void canResetChanged();
    void isSavingProjectChanged();
    void showNewFeatureSheetChanged();
    void exportSheetChanged();
    void isFilterInfoShownChanged();
    void lutExportSourceChanged();
    // Any state but the run's (for C++ listeners; QML binds the properties).
    void changed();
    // The automatic run's state: hiding the controls, its step and badge.
    void runStateChanged();
    // The host presents the image or video export sheet.
    void exportRequested();
    // The host presents the auto edit sheet.
    void autoEditRequested();
    void filterInfoRequested(int group);

private:
    struct Shown {
        bool video = false;
        bool batch = false;
        bool ready = false;
        bool hideUI = false;
        QString event;
        QString badge;
        bool groupOpen = false;
        bool editing = false;
        std::optional<std::string> focused;
        ViewRect frame;
        double controlsTop = 0;
        double chromeTop = 0;
        ViewSize chipSize;
        double lift = 0;
        double anchor = 0;
        double clearance = 0;
        HistogramDock dock = HistogramDock::bottomTrailing;
        bool histogramVisible = true;
        bool undo = false;
        bool redo = false;
        bool reset = false;
        bool saving = false;
        bool newFeatures = false;
        QString exportSheet;
        bool filterInfo = false;
        LutExportSource lutSource = LutExportSource::white;
        bool focusActive = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;
    void update();
    void notifyChanges(const Shown& before, const Shown& now);
    void clearFocus();
    void setSavingProject(bool saving);

    Dependencies m_deps;
    std::weak_ptr<VideoControllerViewModel> m_player;
    EditReportHandler m_reports;
    bool m_isCompactSliderEditing = false;
    std::optional<std::string> m_focusedSliderConfigId;
    ViewRect m_previewFrame;
    double m_mediaControlsTop = 0;
    double m_bottomChromeTop = 0;
    ViewSize m_histogramChipSize;
    HistogramDock m_histogramDock = HistogramDock::bottomTrailing;
    bool m_isHistogramVisible = true;
    bool m_isSavingProject = false;
    bool m_showNewFeatureSheet = false;
    bool m_didAppear = false;
    QString m_exportSheet;
    bool m_isFilterInfoShown = false;
    Shown m_shown;
    SubscriptionBag m_subscriptions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
