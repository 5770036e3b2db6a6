/*
 * Turns histogram modes into chip sizes and menu titles, and runs the chip's menu. Choosing a mode
 * does not change the chip itself: chooseMode() reports the mode through the actions, the render
 * controller stores it, and the chip takes it when followEditor() reads it back. Showing the chip
 * and choosing a mode both end in requestData().
 */
#include "Views/CompactEditor/Editor/CompactHistogramMenu.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Localization.h"

#include <array>

namespace velisto {

namespace {

// modes() makes one row per entry, in this order. A mode left out here would have no row, though
// the editor could still set it.
constexpr std::array kModes{HistogramViewMode::hue,    HistogramViewMode::rgb,
                            HistogramViewMode::luma,   HistogramViewMode::rgbWaveform,
                            HistogramViewMode::parade, HistogramViewMode::vectorscope};

// The length is passed along because a string_view need not end in a null character.
QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

HistogramChipFrame histogramChipFrame(HistogramViewMode mode, const HistogramChipSizes& sizes) {
    // Must come before the scope test, since the vectorscope is a scope too: with the default
    // sizes it gets 150 x 150, and in the other order it would get 120 x 120.
    if (mode == HistogramViewMode::vectorscope)
        return {sizes.vectorscopeSize, sizes.vectorscopeSize};
    if (isScopeMode(mode))
        return {sizes.expandedWidth, sizes.expandedWidth};
    return {sizes.expandedWidth, sizes.expandedHeight};
}

bool isScopeMode(HistogramViewMode mode) {
    // Defined by exclusion, so a mode added to the enum counts as a scope until it is named here.
    return mode != HistogramViewMode::hue && mode != HistogramViewMode::rgb;
}

std::string_view histogramModeTitle(HistogramViewMode mode) {
    switch (mode) {
    case HistogramViewMode::hue:
        return "Hue";
    case HistogramViewMode::rgb:
        return "RGB";
    case HistogramViewMode::luma:
        return "Luma";
    case HistogramViewMode::rgbWaveform:
        return "RGB Waveform";
    case HistogramViewMode::parade:
        return "Parade";
    case HistogramViewMode::vectorscope:
        return "Vectorscope";
    }
    // Reached for a value outside the listed modes; the title is then empty.
    return {};
}

HistogramChipActions compactEditorHistogramActions(std::weak_ptr<VideoControllerViewModel> player,
                                                   Binding<bool> isVisible) {
    HistogramChipActions actions;
    actions.isVisible = std::move(isVisible);
    actions.onModeChange = [player](HistogramViewMode mode) {
        if (const auto live = player.lock()) {
            // Works on a copy of the whole state and puts it back, so everything but the mode is
            // kept.
            HistogramState state = live->renderController().hueHistogram();
            state.mode = mode;
            live->renderController().setHueHistogram(std::move(state));
        }
        // Outside the check on purpose of order: the choice is saved even when the player has
        // gone.
        AppSettings::compactEditorHistogramMode().setValue(std::string(rawValue(mode)));
    };
    actions.onHistogramReload = [player] {
        if (const auto live = player.lock())
            live->reloadHistogram();
    };
    actions.onVideoHistogramRefresh = [player] {
        if (const auto live = player.lock())
            live->scheduleHistogramReload();
    };
    return actions;
}

CompactHistogramMenuModel::CompactHistogramMenuModel(TelemetryService& telemetry,
                                                     HistogramChipActions actions, HistogramChipSizes sizes,
                                                     QObject* parent)
    : QObject(parent), m_telemetry(telemetry), m_actions(std::move(actions)), m_sizes(sizes) {}

CompactHistogramMenuModel::~CompactHistogramMenuModel() = default;

QString CompactHistogramMenuModel::modeName() const {
    return qstring(rawValue(m_mode));
}

// The frame size and isScope are computed from the mode and share its signal, so setting m_mode
// without emitting would leave the chip at its old size.
void CompactHistogramMenuModel::setMode(HistogramViewMode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

bool CompactHistogramMenuModel::isVisible() const {
    // An unset binding counts as hidden.
    return m_actions.isVisible.get && m_actions.isVisible.get();
}

void CompactHistogramMenuModel::setIsVideo(bool video) {
    if (video == m_isVideo)
        return;
    m_isVideo = video;
    emit isVideoChanged();
}

void CompactHistogramMenuModel::setShowingFilters(bool showing) {
    if (showing == m_showingFilters)
        return;
    m_showingFilters = showing;
    emit showingFiltersChanged();
}

QVariantList CompactHistogramMenuModel::modes() const {
    QVariantList rows;
    for (HistogramViewMode mode : kModes)
        rows.append(QVariantMap{{"mode", qstring(rawValue(mode))},
                                {"title", QString::fromStdString(localized(histogramModeTitle(mode)))}});
    return rows;
}

void CompactHistogramMenuModel::followEditor(const std::shared_ptr<VideoControllerViewModel>& player) {
    const std::weak_ptr<VideoControllerViewModel> weak = player;
    // Holds the player weakly, so the subscription doesn't keep it alive. It captures this, which
    // holds because m_editorChanges is a member and ends with the model.
    const auto read = [this, weak] {
        if (const auto live = weak.lock()) {
            setMode(live->renderController().hueHistogram().mode);
            setIsVideo(live->currentIsVideo());
        }
    };
    m_editorChanges = player->onChange([read](VideoControllerProperty property) {
        // The mode lives in the render controller; whether the medium is a video can change with
        // the index or the inputs. Other properties are ignored.
        if (property == VideoControllerProperty::renderController ||
            property == VideoControllerProperty::currentIndex || property == VideoControllerProperty::inputs)
            read();
    });
    // The subscription reports later changes only, so the first values are read by hand.
    read();
}

void CompactHistogramMenuModel::toggleVisibility() {
    // Taken before the flag is written, because isVisible() reads the owner's value and would give
    // the new one afterwards.
    const bool shown = !isVisible();
    if (m_actions.isVisible.set)
        m_actions.isVisible.set(shown);
    emit isVisibleChanged();
    if (!shown)
        return;
    m_telemetry.logEvent("edit_menu_show");
    requestData();
}

void CompactHistogramMenuModel::chooseMode(const QString& raw) {
    const auto chosen = histogramViewModeFromRawValue(raw.toStdString());
    // Compared with the mode last handed in. In rgb, choosing rgb ends here, while choosing luma
    // logs, reports and reloads.
    if (!chosen || *chosen == m_mode)
        return;
    m_telemetry.logEvent("edit_menu_" + std::string(rawValue(*chosen)));
    // Reported before the data is requested, so the reload already runs with the new mode in the
    // editor's state.
    if (m_actions.onModeChange)
        m_actions.onModeChange(*chosen);
    requestData();
}

// A photo gets the reload alone; a video gets the reload and then the refresh. An action that
// isn't set is skipped.
void CompactHistogramMenuModel::requestData() {
    if (m_actions.onHistogramReload)
        m_actions.onHistogramReload();
    if (m_isVideo && m_actions.onVideoHistogramRefresh)
        m_actions.onVideoHistogramRefresh();
}

} // namespace velisto
