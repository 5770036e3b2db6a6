#pragma once

#include "Features/VideoDetails/ClassicEditor/ClassicEditorTarget.h"
#include "Features/VideoDetails/ClassicEditor/ClassicToolArea.h"
#include "Platform/UI/ConfirmationDialogModel.h"
#include "Views/CompactEditor/Controls/TopFiltersMenu.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velisto {

class MainDispatcher;

// The classic editor screen's state and decisions; its QML only lays out.
// It owns the tool area's height and handle (ClassicToolArea, the offset
// remembered in "lastDragOffset"), the top menu's map onto the edit, the
// export sheet choice, the way out (the keep-your-edits dialog, Save,
// Exit, Cancel) and the texts of the mask chip and the media counter. The
// edit itself is the target's.
//
// Leaving goes only through the two exits it is given (exitEditor and
// saveAndExitEditor for a real editor): at the history baseline back leaves
// at once, otherwise the dialog asks. A failed save keeps the screen (the
// exit shows it in the editor's alert); a failed "save as preset" from the
// top menu is shown in the alert too. Main thread.
class ClassicEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the classic editor's screen over its editor")
    Q_PROPERTY(int layoutState READ layoutState NOTIFY editorChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY editorChanged)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY editorChanged)
    // While an automatic edit run shows, only the preview and its overlays remain.
    Q_PROPERTY(bool hideUIForAutoRun READ hideUIForAutoRun NOTIFY editorChanged)
    Q_PROPERTY(bool isBatch READ isBatch NOTIFY editorChanged)
    Q_PROPERTY(bool showsMediaStrip READ showsMediaStrip NOTIFY editorChanged)
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY editorChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY editorChanged)
    Q_PROPERTY(bool isHistoryMenuDisabled READ isHistoryMenuDisabled NOTIFY editorChanged)
    Q_PROPERTY(bool canUndoDisabled READ canUndoDisabled NOTIFY editorChanged)
    Q_PROPERTY(bool canRedoDisabled READ canRedoDisabled NOTIFY editorChanged)
    Q_PROPERTY(bool canResetDisabled READ canResetDisabled NOTIFY editorChanged)
    Q_PROPERTY(bool isCropActive READ isCropActive NOTIFY editorChanged)
    // The main column's height, written by the screen as it is measured.
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY toolAreaChanged)
    Q_PROPERTY(double dragOffset READ dragOffset NOTIFY toolAreaChanged)
    Q_PROPERTY(double bottomHeight READ bottomHeight NOTIFY toolAreaChanged)
    Q_PROPERTY(double displayedBottomHeight READ displayedBottomHeight NOTIFY toolAreaChanged)
    Q_PROPERTY(double cachedBottomHeight READ cachedBottomHeight NOTIFY toolAreaChanged)
    Q_PROPERTY(double toolAreaHeight READ toolAreaHeight NOTIFY toolAreaChanged)
    Q_PROPERTY(bool handleVisible READ handleVisible NOTIFY toolAreaChanged)
    Q_PROPERTY(bool isSavingProject READ isSavingProject NOTIFY isSavingProjectChanged)
    // "", "exportMedia" or "exportLUT".
    Q_PROPERTY(QString exportSheet READ exportSheet NOTIFY exportSheetChanged)
    // "videoPlayer", "originalImage" or "white".
    Q_PROPERTY(QString lutExportSource READ lutExportSourceName NOTIFY editorChanged)
    Q_PROPERTY(velisto::ConfirmationDialogModel* backConfirmation READ backConfirmation CONSTANT)

public:
    struct Dependencies {
        // Required: the open edit.
        std::shared_ptr<ClassicEditorTarget> target;
        // Required: the two ways out; `saveAndExit` is told when the save ends.
        std::function<void()> exit;
        std::function<void(std::function<void(bool)> isSaving)> saveAndExit;
        // Optional: the keep-your-edits question was cancelled.
        std::function<void()> stayed;
        // Read at each smart-crop tap; default: "smartCropApplyImmediately".
        std::function<bool()> smartCropApplyImmediately;
        // Default: "lastDragOffset".
        std::function<double()> loadDragOffset;
        std::function<void(double)> storeDragOffset;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
    };

    explicit ClassicEditorModel(Dependencies dependencies, QObject* parent = nullptr);
    ~ClassicEditorModel() override;

    // ---- Decisions, kept apart for their tests -------------------------------
    static ClassicEditorTarget::LutExportSource lutExportSource(bool currentIsVideo, bool hasVideoPlayer,
                                                                bool hasOriginalImage);
    // The mask chip: "Original Image" without a selected mask, else the kind's name.
    static QString chipLabel(std::optional<MaskType::Kind> kind);
    // "Media" directly followed by the position from 1, " of " and the count.
    static QString counterText(int currentIndex, std::size_t count);

    int layoutState() const { return static_cast<int>(m_toolArea.layout()); }
    bool ready() const { return m_toolArea.ready(); }
    bool isVideo() const;
    bool hideUIForAutoRun() const { return m_deps.target->hideUIForAutoRun(); }
    bool isBatch() const;
    bool showsMediaStrip() const;
    QString chipLabel() const;
    QString counterText() const;
    bool isHistoryMenuDisabled() const;
    bool canUndoDisabled() const;
    bool canRedoDisabled() const;
    bool canResetDisabled() const;
    bool isCropActive() const;
    const ClassicToolArea& toolArea() const { return m_toolArea; }
    double screenHeight() const { return m_toolArea.screenHeight(); }
    void setScreenHeight(double height);
    double dragOffset() const { return m_toolArea.dragOffset(); }
    double bottomHeight() const { return m_toolArea.bottomHeight(); }
    double displayedBottomHeight() const { return m_toolArea.displayedBottomHeight(); }
    double cachedBottomHeight() const { return m_toolArea.cachedBottomHeight(); }
    double toolAreaHeight() const { return m_toolArea.frameHeight(); }
    bool handleVisible() const { return m_toolArea.handleVisible(); }
    bool isSavingProject() const { return m_isSavingProject; }
    QString exportSheet() const { return m_exportSheet; }
    ClassicEditorTarget::LutExportSource lutExportSource() const;
    QString lutExportSourceName() const;
    ConfirmationDialogModel* backConfirmation() const { return m_backConfirmation.get(); }

    // ---- Intents ----------------------------------------------------------------
    void handleTopMenuAction(TopFiltersMenuAction action);
    // A TopFiltersMenuModel::Action (the same order).
    Q_INVOKABLE void handleTopMenuActionValue(int action);
    // The only way this screen changes the layout: entering fullscreen first
    // turns the split off and forces a refresh.
    Q_INVOKABLE void setLayout(int layout);
    // The mask chip: masks, or back to regular from masks.
    Q_INVOKABLE void chipTapped();
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void handleDragBegan();
    // The drag's vertical translation since it began (down is positive).
    Q_INVOKABLE void handleDragChanged(double translation);
    Q_INVOKABLE void handleDragEnded();
    Q_INVOKABLE void handleDoubleTapped();
    Q_INVOKABLE void back();
    Q_INVOKABLE void exportTapped();
    Q_INVOKABLE void dismissExportSheet();

signals:
    void editorChanged();
    void toolAreaChanged();
    void isSavingProjectChanged();
    void exportSheetChanged();
    // The top menu asked for the full-screen player; the screen presents it
    // (only sent while there is a player).
    void presentFullScreenVideoRequested();

private:
    // What the editor side shows, compared so editorChanged fires only on a change.
    struct Shown {
        bool video = false;
        bool hideUI = false;
        std::size_t media = 0;
        int index = 0;
        QString chip;
        bool noEdits = true;
        std::size_t history = 0;
        bool undoEmpty = true;
        bool cropActive = false;
        ClassicEditorTarget::LutExportSource lutSource = ClassicEditorTarget::LutExportSource::white;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;
    void editorUpdated();
    void setExportSheet(const QString& sheet);
    void setSavingProject(bool saving);

    Dependencies m_deps;
    ClassicToolArea m_toolArea;
    bool m_isSavingProject = false;
    QString m_exportSheet;
    std::unique_ptr<ConfirmationDialogModel> m_backConfirmation;
    Shown m_shown;
    Subscription m_subscription;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
