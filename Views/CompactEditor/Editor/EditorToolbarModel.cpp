/*
 * Backs the editor's navigation bar: it turns inputs from the creator and the player into a
 * layout, and user intents into actions. Item and layout-state setters, as well as relevant player
 * changes, lead to one relayout step that signals only if the result differs. The editing flags
 * bypass that step, because they affect the history menu, which is computed afresh on each read.
 * Intents check their conditions again, then run the supplied callbacks or act on the player's
 * render controller. The player is held weakly, so each use locks it first and copes with its
 * absence.
 */
#include "Views/CompactEditor/Editor/EditorToolbarModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Localization.h"
#include "TuCommon/MainDispatcher.h"

#include <algorithm>
#include <chrono>

namespace velisto {

namespace {

constexpr std::chrono::milliseconds kLongPressDuration{500};
constexpr double kLongPressMovement = 10;

QString text(const char* key) {
    return QString::fromStdString(localized(key));
}

std::unique_ptr<ConfirmationDialogModel> makeCancelDialog(const EditorToolbarActions::CancelDialog& dialog) {
    using Role = ConfirmationDialogModel::Role;
    std::vector<ConfirmationDialogModel::Action> actions{
        {text("Save"), Role::Default, dialog.onSaveAndExit},
        {text("Exit"), Role::Destructive, dialog.onDiscardChanges},
        {text("Cancel"), Role::Cancel, dialog.onCancel},
    };
    return std::make_unique<ConfirmationDialogModel>(
        text("Do you want to keep your edits?"), true,
        text("You can choose to save your edits, or discard them immediately. You can't undo this action."),
        std::move(actions));
}

void run(const std::function<void()>& action) {
    // Calling an empty std::function throws, so an absent action is skipped here.
    if (action)
        action();
}

} // namespace

EditorToolbarModel::EditorToolbarModel(const std::shared_ptr<VideoControllerViewModel>& player,
                                       EditorToolbarActions actions, QObject* parent)
    : QObject(parent), m_player(player), m_actions(std::move(actions)),
      m_split(SplitMaskConfigModel::of(player->renderController(), this)),
      m_splitTap({}, [this](GesturePoint) { toggleSplit(); }),
      m_splitLongPress(kLongPressDuration, kLongPressMovement,
                       [this](GesturePhase phase, GesturePoint) {
                           if (phase == GesturePhase::began)
                               emit orientationMenuRequested();
                       }),
      m_dispatcher(mainDispatcher()), m_self(std::make_shared<EditorToolbarModel*>(this)) {
    // Built once at construction, which is what lets the dialog properties be CONSTANT in QML.
    if (m_actions.cancelDialog)
        m_dialog = makeCancelDialog(*m_actions.cancelDialog);
    // The tap waits for the long press to fail, so holding the button for 500 ms opens the
    // orientation choice without also toggling the split.
    m_splitTap.requireToFail(m_splitLongPress);
    m_splitGestures.set().add(m_splitTap);
    m_splitGestures.set().add(m_splitLongPress);
    m_playerChanges = player->onChange([this](VideoControllerProperty property) {
        // These properties feed the layout or the playback options; others are ignored. An index
        // or input change can swap a photo for a video without touching the HDR flag.
        if (property == VideoControllerProperty::runningBeforeAfterVideo ||
            property == VideoControllerProperty::isHDR || property == VideoControllerProperty::currentIndex ||
            property == VideoControllerProperty::inputs)
            relayout();
    });
    // Picks up the player's current state, since the subscription reports only later changes.
    relayout();
}

EditorToolbarModel::~EditorToolbarModel() = default;

// ---- Inputs ---------------------------------------------------------------------

QStringList EditorToolbarModel::items() const {
    QStringList names;
    // The length is passed explicitly because a string_view need not end in a null character.
    for (EditorToolbarItem item : m_items)
        names << QString::fromUtf8(rawValue(item).data(), static_cast<int>(rawValue(item).size()));
    return names;
}

void EditorToolbarModel::setItems(const QStringList& names) {
    std::vector<EditorToolbarItem> items;
    // Unknown names are dropped before the comparison, so a list that differs only in those counts
    // as unchanged.
    for (const QString& name : names)
        if (const auto item = editorToolbarItem(name.toStdString()))
            items.push_back(*item);
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit inputsChanged();
    // Reordering the same items emits inputsChanged, but the layout comes out equal and
    // layoutChanged stays silent.
    relayout();
}

int EditorToolbarModel::layoutState() const {
    return m_layoutState ? static_cast<int>(*m_layoutState) : -1;
}

void EditorToolbarModel::setLayoutState(int layout) {
    // The range check comes before the cast, so no out-of-range number becomes an enum value. For
    // example, 7 is stored as none and reads back as -1.
    const std::optional<EditorLayoutType> value =
        layout >= 0 && layout <= 3 ? std::optional(static_cast<EditorLayoutType>(layout)) : std::nullopt;
    if (value == m_layoutState)
        return;
    m_layoutState = value;
    emit inputsChanged();
    relayout();
}

// Takes the member by reference so that the editing flags share one compare, store and notify
// path. No relayout is needed, as the toolbar layout reads none of them.
void EditorToolbarModel::setFlag(bool& member, bool value) {
    if (value == member)
        return;
    member = value;
    emit inputsChanged();
}

void EditorToolbarModel::setIsSavingProject(bool saving) {
    setFlag(m_isSavingProject, saving);
}
void EditorToolbarModel::setCanUndo(bool can) {
    setFlag(m_canUndo, can);
}
void EditorToolbarModel::setCanRedo(bool can) {
    setFlag(m_canRedo, can);
}
void EditorToolbarModel::setCanReset(bool can) {
    setFlag(m_canReset, can);
}
void EditorToolbarModel::setIsSliderFocusActive(bool active) {
    setFlag(m_isSliderFocusActive, active);
}

void EditorToolbarModel::setTips(TipsStore* tips) {
    if (tips == m_tips)
        return;
    m_tips = tips;
    emit tipsChanged();
}

QStringList EditorToolbarModel::trailingEntries() const {
    QStringList names;
    for (EditorToolbarEntry entry : m_layout.trailing)
        names << QString::fromUtf8(rawValue(entry).data(), static_cast<int>(rawValue(entry).size()));
    return names;
}

HistoryMenuState EditorToolbarModel::historyMenu() const {
    return historyMenuState(m_canUndo, m_canRedo, m_canReset, m_isSliderFocusActive);
}

// An expired player counts as no before/after video, no HDR and no video medium, so the bar still
// gets a layout from the items alone.
void EditorToolbarModel::relayout() {
    const auto player = m_player.lock();
    EditorToolbarInputs inputs{m_items, m_layoutState, player && player->runningBeforeAfterVideo(),
                               player && player->isHDR()};
    EditorToolbarLayout next = editorToolbarLayout(inputs);
    const bool video = player && player->currentIsVideo();
    // The video flag is compared separately because it is not part of the layout, yet shares its
    // signal.
    if (next == m_layout && video == m_showsPlaybackOptions)
        return;
    m_layout = std::move(next);
    m_showsPlaybackOptions = video;
    emit layoutChanged();
}

// ---- Intents --------------------------------------------------------------------

void EditorToolbarModel::back() {
    // A supplied cancel wins even when a dialog was also built, in which case back never presents
    // the dialog.
    if (m_actions.cancel) {
        m_actions.cancel();
    } else if (m_dialog) {
        m_dialog->present();
    } else {
        defaultBackAction();
    }
}

void EditorToolbarModel::defaultBackAction() {
    exitEditor(m_actions.exitTarget, m_actions.dismiss, m_actions.exitServices);
}

void EditorToolbarModel::undo() {
    // The flag is tested here too, because this is invokable from QML whatever state the button
    // shows.
    if (m_canUndo)
        run(m_actions.undo);
}

void EditorToolbarModel::redo() {
    if (m_canRedo)
        run(m_actions.redo);
}

void EditorToolbarModel::reset() {
    // Repeats the menu's rule: Reset must be both usable and visible, so slider focus blocks it
    // even with canReset true.
    if (m_canReset && !m_isSliderFocusActive)
        run(m_actions.reset);
}

void EditorToolbarModel::toggleSplit() {
    const auto player = m_player.lock();
    if (!player)
        return;
    // Starts from the renderer's current configuration and changes only `enabled`, so its other
    // fields are written back as they were.
    SplitMaskConfiguration config = player->renderController().splitMaskConfig();
    config.enabled = !m_split->enabled();
    player->renderController().setSplitMaskConfig(config);
    player->refreshPreview(true);
}

void EditorToolbarModel::selectSplitOrientation(bool vertical) {
    const auto player = m_player.lock();
    if (!player)
        return;
    m_split->setOrientation(vertical ? SplitMaskConfigModel::Orientation::Vertical
                                     : SplitMaskConfigModel::Orientation::Horizontal);
    AppSettings::splitMaskOrientationIsVertical().setValue(vertical);
    m_split->setPosition(0.5);
    SplitMaskConfiguration config = player->renderController().splitMaskConfig();
    // Set rather than flipped: choosing an orientation while the split is already on keeps it on.
    config.enabled = true;
    player->renderController().setSplitMaskConfig(config);
    player->refreshPreview(true);
}

void EditorToolbarModel::savePreset() {
    run(m_actions.savePreset);
    // Captures a weak pointer to `m_self` instead of `this`. Since the model holds the owning
    // pointer, the lock fails once the model is destroyed, and the posted work then does nothing.
    // The tips store is checked when the work runs, as it may have gone or been replaced by then.
    m_dispatcher.post([weak = std::weak_ptr<EditorToolbarModel*>(m_self)] {
        if (const auto self = weak.lock(); self && (*self)->m_tips)
            (*self)->m_tips->donate(tipkey::exportAsLUTTip);
    });
}

void EditorToolbarModel::exportMedia() {
    run(m_actions.exportMedia);
}

void EditorToolbarModel::showAutoFilterMaker() {
    run(m_actions.showAutoFilterMaker);
}

void EditorToolbarModel::splitTipActed() {
    if (m_tips)
        m_tips->setParameter(TipId::splitMaskOrientation, tipkey::hasBeenShown, true);
}

} // namespace velisto
