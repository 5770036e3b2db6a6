#pragma once

// The face of the editor's navigation bar (EditorToolbarView.qml). The
// creator hands it the editor, the actions and the list of items it may
// show, and keeps the editing state (layout, saving, undo/redo/reset,
// slider focus) current; the bar follows the editor's before/after video,
// HDR flag and current medium itself. Which items show and how the history
// menu is enabled are the pure rules of EditorToolbarItems.h.
//
// Back: the creator's `cancel` when given; else, with a keep-your-edits
// dialog, the dialog ("Save", "Exit", "Cancel"); else the built-in back,
// which leaves through exitEditor (back event, dismiss, the guarded
// session clean-up after the save chain).
//
// The split button toggles the render controller's split and re-renders;
// a long press offers the orientations, and choosing one writes, in order,
// the orientation, the remembered setting, the centred position and
// enabled, then re-renders. "Save As Preset" calls its action, then donates
// "ExportAsLUTTip" (posted, not awaited).
//
// Threads: main thread. Holds the editor weakly.

#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/GestureArea.h"
#include "Platform/UI/TipsStore.h"
#include "Views/CompactEditor/Editor/EditorExit.h"
#include "Views/CompactEditor/Editor/EditorToolbarItems.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velisto {

class MainDispatcher;
class VideoControllerViewModel;

struct EditorToolbarActions {
    struct CancelDialog {
        std::function<void()> onSaveAndExit;
        std::function<void()> onDiscardChanges;
        // Optional: the question was cancelled.
        std::function<void()> onCancel;
    };

    // Closes the editing screen (the built-in back only).
    std::function<void()> dismiss;
    std::function<void()> exportMedia;
    std::function<void()> savePreset;
    // The auto edit button; without it the button does nothing.
    std::function<void()> showAutoFilterMaker;
    // Optional: each absent one makes its control do nothing.
    std::function<void()> cancel;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> reset;
    // When given, the back button carries the keep-your-edits dialog.
    std::optional<CancelDialog> cancelDialog;
    // What the built-in back leaves through.
    EditorExitTarget exitTarget;
    EditorExitServices exitServices;
};

class EditorToolbarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor screen")
    // Inputs of the creator.
    Q_PROPERTY(QStringList items READ items WRITE setItems NOTIFY inputsChanged)
    // A MyLayout layout raw value, or -1 for none.
    Q_PROPERTY(int layoutState READ layoutState WRITE setLayoutState NOTIFY inputsChanged)
    Q_PROPERTY(bool isSavingProject READ isSavingProject WRITE setIsSavingProject NOTIFY inputsChanged)
    Q_PROPERTY(bool canUndo READ canUndo WRITE setCanUndo NOTIFY inputsChanged)
    Q_PROPERTY(bool canRedo READ canRedo WRITE setCanRedo NOTIFY inputsChanged)
    Q_PROPERTY(bool canReset READ canReset WRITE setCanReset NOTIFY inputsChanged)
    Q_PROPERTY(
        bool isSliderFocusActive READ isSliderFocusActive WRITE setIsSliderFocusActive NOTIFY inputsChanged)
    Q_PROPERTY(velisto::TipsStore* tips READ tips WRITE setTips NOTIFY tipsChanged)
    // What the bar shows.
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY layoutChanged)
    Q_PROPERTY(bool showsAutoFilterMaker READ showsAutoFilterMaker NOTIFY layoutChanged)
    // Entry names in row order: "divider", "historyMenu", "splitMask", ...
    Q_PROPERTY(QStringList trailingEntries READ trailingEntries NOTIFY layoutChanged)
    Q_PROPERTY(bool showsExport READ showsExport NOTIFY layoutChanged)
    Q_PROPERTY(bool historyMenuEnabled READ historyMenuEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool undoEnabled READ undoEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool redoEnabled READ redoEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool resetVisible READ resetVisible NOTIFY inputsChanged)
    Q_PROPERTY(bool resetEnabled READ resetEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool hasCancelDialog READ hasCancelDialog CONSTANT)
    Q_PROPERTY(velisto::ConfirmationDialogModel* cancelDialog READ cancelDialog CONSTANT)
    Q_PROPERTY(velisto::SplitMaskConfigModel* splitMaskConfig READ splitMaskConfig CONSTANT)
    Q_PROPERTY(velisto::GestureSetModel* splitGestures READ splitGestures CONSTANT)
    // The current medium is a video (the options menu's playback toggle).
    Q_PROPERTY(bool showsPlaybackOptions READ showsPlaybackOptions NOTIFY layoutChanged)

public:
    // `player` must be alive when the bar is made.
    EditorToolbarModel(const std::shared_ptr<VideoControllerViewModel>& player, EditorToolbarActions actions,
                       QObject* parent = nullptr);
    ~EditorToolbarModel() override;

    QStringList items() const;
    void setItems(const QStringList& items);
    int layoutState() const;
    void setLayoutState(int layout);
    bool isSavingProject() const { return m_isSavingProject; }
    void setIsSavingProject(bool saving);
    bool canUndo() const { return m_canUndo; }
    void setCanUndo(bool can);
    bool canRedo() const { return m_canRedo; }
    void setCanRedo(bool can);
    bool canReset() const { return m_canReset; }
    void setCanReset(bool can);
    bool isSliderFocusActive() const { return m_isSliderFocusActive; }
    void setIsSliderFocusActive(bool active);
    TipsStore* tips() const { return m_tips; }
    void setTips(TipsStore* tips);

    const EditorToolbarLayout& layout() const { return m_layout; }
    bool showsCancel() const { return m_layout.showsCancel; }
    bool showsAutoFilterMaker() const { return m_layout.showsAutoFilterMaker; }
    QStringList trailingEntries() const;
    bool showsExport() const { return m_layout.showsExport; }
    HistoryMenuState historyMenu() const;
    bool historyMenuEnabled() const { return historyMenu().menuEnabled; }
    bool undoEnabled() const { return historyMenu().undoEnabled; }
    bool redoEnabled() const { return historyMenu().redoEnabled; }
    bool resetVisible() const { return historyMenu().resetVisible; }
    bool resetEnabled() const { return historyMenu().resetEnabled; }
    bool hasCancelDialog() const { return m_dialog != nullptr; }
    ConfirmationDialogModel* cancelDialog() const { return m_dialog.get(); }
    SplitMaskConfigModel* splitMaskConfig() const { return m_split; }
    GestureSetModel* splitGestures() { return &m_splitGestures; }
    bool showsPlaybackOptions() const { return m_showsPlaybackOptions; }

    // ---- Intents ---------------------------------------------------------------
    Q_INVOKABLE void back();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void toggleSplit();
    Q_INVOKABLE void selectSplitOrientation(bool vertical);
    Q_INVOKABLE void savePreset();
    Q_INVOKABLE void exportMedia();
    Q_INVOKABLE void showAutoFilterMaker();
    // The split tip's action: it is not offered again.
    Q_INVOKABLE void splitTipActed();

signals:
    void inputsChanged();
    void layoutChanged();
    void tipsChanged();
    // The split button was held: the view offers the two orientations.
    void orientationMenuRequested();

private:
    void defaultBackAction();
    void setFlag(bool& member, bool value);
    void relayout();

    std::weak_ptr<VideoControllerViewModel> m_player;
    EditorToolbarActions m_actions;
    std::vector<EditorToolbarItem> m_items;
    std::optional<EditorLayoutType> m_layoutState;
    bool m_isSavingProject = false;
    bool m_canUndo = false;
    bool m_canRedo = false;
    bool m_canReset = false;
    bool m_isSliderFocusActive = false;
    bool m_showsPlaybackOptions = false;
    EditorToolbarLayout m_layout;
    QPointer<TipsStore> m_tips;
    std::unique_ptr<ConfirmationDialogModel> m_dialog;
    SplitMaskConfigModel* m_split = nullptr;
    GestureSetModel m_splitGestures;
    TapRecognizer m_splitTap;
    LongPressRecognizer m_splitLongPress;
    Subscription m_playerChanges;
    MainDispatcher& m_dispatcher;
    // Posted work holds this weakly.
    std::shared_ptr<EditorToolbarModel*> m_self;
};

} // namespace velisto
