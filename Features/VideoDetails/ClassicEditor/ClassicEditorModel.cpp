/*
 * Sits between the classic editor's view and the editor it controls: it turns taps, menu actions
 * and drags into calls on the target, and the target's changes into signals. Changes come back
 * through one subscription; editorUpdated compares a fresh snapshot with the last one and emits
 * only on a difference. Panel height and drag state live in the tool area object, with the drag
 * offset kept in the settings between sessions. Leaving passes through a confirmation when the
 * history has moved from its baseline. Callbacks that may arrive late hold a weak reference to
 * m_alive.
 */
#include "Features/VideoDetails/ClassicEditor/ClassicEditorModel.h"

#include "TuCommon/AppSettings.h"
#include "TuCommon/Localization.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/CompactEditor/Editor/MediaSelectionBar.h"

namespace velisto {

namespace {

QString tr(std::string_view key) {
    return QString::fromStdString(localized(key));
}

} // namespace

// Dependencies left empty here get defaults from the app settings or the main dispatcher. target,
// saveAndExit and exit have no default and are used without a check, so the caller has to supply
// them.
ClassicEditorModel::ClassicEditorModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)) {
    // The default reads the setting each time it is called, so a change made while the editor is
    // open takes effect at the next tap.
    if (!m_deps.smartCropApplyImmediately)
        m_deps.smartCropApplyImmediately = [] { return AppSettings::smartCropApplyImmediately().value(); };
    if (!m_deps.loadDragOffset)
        m_deps.loadDragOffset = [] { return AppSettings::lastDragOffset().value(); };
    if (!m_deps.storeDragOffset)
        m_deps.storeDragOffset = [](double offset) { AppSettings::lastDragOffset().setValue(offset); };
    if (!m_deps.dispatcher)
        m_deps.dispatcher = &mainDispatcher();
    // Comes after the defaults are filled in, because it calls loadDragOffset straight away.
    m_toolArea = ClassicToolArea(m_deps.loadDragOffset());

    m_backConfirmation = std::make_unique<ConfirmationDialogModel>(
        tr("Do you want to keep your edits?"), true, QString(),
        std::vector<ConfirmationDialogModel::Action>{
            {tr("Save"), ConfirmationDialogModel::Role::Default,
             [this] {
                 // Set before the save starts, so back() is already blocked while it runs.
                 setSavingProject(true);
                 // The save may finish after this model is gone; the weak reference then fails to
                 // lock and the result is dropped.
                 m_deps.saveAndExit([this, alive = std::weak_ptr<bool>(m_alive)](bool saving) {
                     if (alive.lock())
                         setSavingProject(saving);
                 });
             }},
            {tr("Exit"), ConfirmationDialogModel::Role::Destructive, [this] { m_deps.exit(); }},
            {tr("Cancel"), ConfirmationDialogModel::Role::Cancel,
             [this] {
                 if (m_deps.stayed)
                     m_deps.stayed();
             }},
        });

    // The lines after this take in the target's present state, so the first notification is
    // compared with what is really shown and not with default values.
    m_subscription = m_deps.target->onChange([this] { editorUpdated(); });
    m_toolArea.setLayout(m_deps.target->layoutState());
    m_toolArea.setReady(m_deps.target->ready());
    m_shown = shown();
}

ClassicEditorModel::~ClassicEditorModel() {
    // The subscription's callback captures this, so it must not fire once destruction begins.
    m_subscription.cancel();
}

// A video with a player wins, then the original image, then white. A video without a player but
// with an original image gives originalImage.
ClassicEditorTarget::LutExportSource
ClassicEditorModel::lutExportSource(bool currentIsVideo, bool hasVideoPlayer, bool hasOriginalImage) {
    using Source = ClassicEditorTarget::LutExportSource;
    if (currentIsVideo && hasVideoPlayer)
        return Source::videoPlayer;
    return hasOriginalImage ? Source::originalImage : Source::white;
}

QString ClassicEditorModel::chipLabel(std::optional<MaskType::Kind> kind) {
    if (!kind)
        return tr("Original Image");
    switch (*kind) {
    case MaskType::Kind::radial:
        return tr("Radial Mask");
    case MaskType::Kind::linear:
        return tr("Linear Mask");
    case MaskType::Kind::draw:
        return tr("Draw Mask");
    case MaskType::Kind::luminanceRange:
        return tr("HSL Qualifier");
    case MaskType::Kind::image:
        return tr("Image");
    }
    // Reached only by a value outside the listed kinds; it falls back to the label used when no
    // mask is selected.
    return tr("Original Image");
}

QString ClassicEditorModel::counterText(int currentIndex, std::size_t count) {
    return QString::fromStdString(
        mediaCounterText(tr("Media").toStdString(), currentIndex, static_cast<int>(count)));
}

bool ClassicEditorModel::isVideo() const {
    return m_deps.target->currentIsVideo();
}
bool ClassicEditorModel::isBatch() const {
    return m_deps.target->mediaCount() >= 2;
}
bool ClassicEditorModel::showsMediaStrip() const {
    return isBatch() && m_toolArea.layout() != EditorLayoutType::fullscreen;
}
QString ClassicEditorModel::chipLabel() const {
    return chipLabel(m_deps.target->selectedMaskKind());
}
QString ClassicEditorModel::counterText() const {
    return counterText(m_deps.target->currentIndex(), m_deps.target->mediaCount());
}
bool ClassicEditorModel::isHistoryMenuDisabled() const {
    return m_deps.target->hasNoEdits();
}
bool ClassicEditorModel::canUndoDisabled() const {
    // Undo needs an earlier entry to go back to, so one entry alone is not enough: a count of 1
    // disables it, 2 enables it.
    return m_deps.target->historyCount() < 2;
}
bool ClassicEditorModel::canRedoDisabled() const {
    return m_deps.target->undoStackEmpty();
}
bool ClassicEditorModel::canResetDisabled() const {
    return m_deps.target->historyCount() < 2;
}
bool ClassicEditorModel::isCropActive() const {
    return m_deps.target->isCropActive();
}

ClassicEditorTarget::LutExportSource ClassicEditorModel::lutExportSource() const {
    return lutExportSource(isVideo(), m_deps.target->hasVideoPlayer(), m_deps.target->hasOriginalImage());
}

QString ClassicEditorModel::lutExportSourceName() const {
    switch (lutExportSource()) {
    case ClassicEditorTarget::LutExportSource::videoPlayer:
        return QStringLiteral("videoPlayer");
    case ClassicEditorTarget::LutExportSource::originalImage:
        return QStringLiteral("originalImage");
    case ClassicEditorTarget::LutExportSource::white:
        return QStringLiteral("white");
    }
    return QStringLiteral("white");
}

void ClassicEditorModel::setScreenHeight(double height) {
    if (m_toolArea.setScreenHeight(height))
        emit toolAreaChanged();
}

// Everything the view reads from the target belongs in this snapshot. A new property missing here
// would change without editorChanged being emitted. Layout and readiness are absent because the
// tool area reports their changes itself.
ClassicEditorModel::Shown ClassicEditorModel::shown() const {
    const ClassicEditorTarget& target = *m_deps.target;
    return {target.currentIsVideo(),
            target.hideUIForAutoRun(),
            target.mediaCount(),
            target.currentIndex(),
            chipLabel(),
            target.hasNoEdits(),
            target.historyCount(),
            target.undoStackEmpty(),
            target.isCropActive(),
            lutExportSource()};
}

void ClassicEditorModel::editorUpdated() {
    // Both setters run as separate statements; joined in one || expression, a changed layout would
    // skip the readiness update.
    const bool layoutChanged = m_toolArea.setLayout(m_deps.target->layoutState());
    const bool readyChanged = m_toolArea.setReady(m_deps.target->ready());
    Shown now = shown();
    if (layoutChanged || readyChanged || now != m_shown) {
        // Stored before the signal, so a slot that triggers another update compares against the
        // new state.
        m_shown = std::move(now);
        emit editorChanged();
    }
    if (layoutChanged || readyChanged)
        emit toolAreaChanged();
}

void ClassicEditorModel::handleTopMenuAction(TopFiltersMenuAction action) {
    ClassicEditorTarget& target = *m_deps.target;
    // Choosing the layout that is already active returns to regular: in masks, toggleMasks gives
    // regular and toggleFilters gives filters. Going through setLayout also applies its fullscreen
    // handling.
    const auto toggle = [this, &target](EditorLayoutType layout) {
        setLayout(static_cast<int>(target.layoutState() == layout ? EditorLayoutType::regular : layout));
    };
    switch (action) {
    case TopFiltersMenuAction::undo:
        target.undo();
        break;
    case TopFiltersMenuAction::redo:
        target.redo();
        break;
    case TopFiltersMenuAction::reset:
        // Kept as designed: one tap empties undo and redo.
        target.reset();
        target.applyEdits();
        break;
    case TopFiltersMenuAction::toggleFilters:
        toggle(EditorLayoutType::filters);
        break;
    case TopFiltersMenuAction::toggleMasks:
        toggle(EditorLayoutType::masks);
        break;
    case TopFiltersMenuAction::toggleFullscreen:
        toggle(EditorLayoutType::fullscreen);
        break;
    case TopFiltersMenuAction::toggleSplitMask:
        target.setSplitEnabled(!target.splitEnabled());
        target.refreshPreview(true);
        break;
    case TopFiltersMenuAction::crop:
        target.openCrop();
        break;
    case TopFiltersMenuAction::smartCrop:
        // The setting is read at the tap.
        target.smartCrop(m_deps.smartCropApplyImmediately());
        break;
    case TopFiltersMenuAction::presentFullScreenVideo:
        if (target.hasVideoPlayer())
            emit presentFullScreenVideoRequested();
        break;
    case TopFiltersMenuAction::saveAsPreset:
        // Captures the target and not this, so a late result does not touch the model.
        target.saveAsPreset([target = m_deps.target](Expected<void> result) {
            if (!result)
                target->showError(result.error());
        });
        break;
    case TopFiltersMenuAction::exportLUT:
        // Display modes are reset before the sheet opens; here the sheet follows in the same turn,
        // whereas exportTapped defers it for a photo.
        target.resetColorToolDisplayModes();
        setExportSheet(QStringLiteral("exportLUT"));
        break;
    }
}

void ClassicEditorModel::handleTopMenuActionValue(int action) {
    // Rejects integers that match no action before the cast. The upper bound relies on exportLUT
    // being the last enumerator, so an action added after it would be ignored.
    if (action < 0 || action > static_cast<int>(TopFiltersMenuAction::exportLUT))
        return;
    handleTopMenuAction(static_cast<TopFiltersMenuAction>(action));
}

void ClassicEditorModel::setLayout(int layout) {
    // The same kind of bound as for menu actions: masks has to stay the last layout.
    if (layout < 0 || layout > static_cast<int>(EditorLayoutType::masks))
        return;
    const auto next = static_cast<EditorLayoutType>(layout);
    // Fullscreen drops the split and refreshes the preview before the layout changes. Leaving
    // fullscreen does not switch the split back on here.
    if (next == EditorLayoutType::fullscreen) {
        m_deps.target->setSplitEnabled(false);
        m_deps.target->refreshPreview(true);
    }
    // The tool area is not updated here; it takes the new layout in editorUpdated when the target
    // reports the change.
    m_deps.target->setLayoutState(next);
}

void ClassicEditorModel::chipTapped() {
    setLayout(static_cast<int>(m_deps.target->layoutState() == EditorLayoutType::masks
                                   ? EditorLayoutType::regular
                                   : EditorLayoutType::masks));
}

void ClassicEditorModel::appeared() {
    if (m_toolArea.appeared())
        emit toolAreaChanged();
}

void ClassicEditorModel::handleDragBegan() {
    m_toolArea.dragBegan();
}

void ClassicEditorModel::handleDragChanged(double translation) {
    if (m_toolArea.dragChanged(translation))
        emit toolAreaChanged();
}

void ClassicEditorModel::handleDragEnded() {
    // The offset is stored once when the drag ends, not on every move.
    m_deps.storeDragOffset(m_toolArea.dragEnded());
}

void ClassicEditorModel::handleDoubleTapped() {
    // doubleTapped returns the offset to store, not whether it changed, so the old offset is kept
    // for the comparison.
    const double before = m_toolArea.dragOffset();
    m_deps.storeDragOffset(m_toolArea.doubleTapped());
    if (before != m_toolArea.dragOffset())
        emit toolAreaChanged();
}

void ClassicEditorModel::back() {
    // Ignored during a save, so the project cannot be left or the dialog opened a second time
    // halfway through.
    if (m_isSavingProject)
        return;
    // An equal count means nothing to ask about. With a baseline of 1, a count of 1 exits at once
    // and 3 opens the dialog; as the test is for equality, a count below the baseline asks too.
    if (m_deps.target->historyCount() == static_cast<std::size_t>(m_deps.target->baselineHistoryDepth())) {
        m_deps.exit();
        return;
    }
    m_backConfirmation->present();
}

void ClassicEditorModel::exportTapped() {
    m_deps.target->resetColorToolDisplayModes();
    if (isVideo()) {
        setExportSheet(QStringLiteral("exportMedia"));
        return;
    }
    // A photo's sheet opens on the next turn, after the reset has been seen.
    m_deps.dispatcher->post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            setExportSheet(QStringLiteral("exportMedia"));
    });
}

void ClassicEditorModel::dismissExportSheet() {
    setExportSheet(QString());
}

void ClassicEditorModel::setExportSheet(const QString& sheet) {
    // Asking for the sheet already set emits nothing, so a repeated export tap does not signal the
    // view again.
    if (sheet == m_exportSheet)
        return;
    m_exportSheet = sheet;
    emit exportSheetChanged();
}

void ClassicEditorModel::setSavingProject(bool saving) {
    // The save callback may report the same state again; only a real change is signalled. A false
    // from it lets back() work again.
    if (saving == m_isSavingProject)
        return;
    m_isSavingProject = saving;
    emit isSavingProjectChanged();
}

} // namespace velisto
