/*
 * Turns slider moves and double taps into edits of one channel's point levels, and works out the
 * colours, labels and frames the sliders are drawn with. An edit changes a copy of the data and,
 * if its points then differ from the stored ones, stores it, so the controls and the drawing
 * update before the call returns. The report to the owner is posted and reads the data only when
 * it runs. Data set through setCurveData takes the same refresh path but posts no report.
 */
#include "Views/CurvesEditor/ToneCurveEditorModel.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace velisto {

ToneCurveEditorModel::ChannelColors ToneCurveEditorModel::channelColors(CurveType type) {
    switch (type) {
    case CurveType::rgb:
        return {{1, 1, 1, 0.7}, {1, 1, 1, 1}};
    case CurveType::red:
        return {{0.196, 0.678, 0.902, 1}, {1.0, 0.2, 0.341, 1}}; // system cyan to red
    case CurveType::green:
        return {{1, 0, 1, 1}, {0.204, 0.780, 0.349, 1}}; // system magenta to green
    case CurveType::blue:
        return {{0.906, 0.845, 0.043, 1}, {0.039, 0.518, 1.0, 1}};
    }
    return {};
}

ToneCurveEditorModel::TrackWindow ToneCurveEditorModel::trackWindow(int controlIndex) {
    static constexpr TrackWindow windows[] = {
        {0.0, 0.3}, {0.15, 0.45}, {0.35, 0.65}, {0.55, 0.85}, {0.7, 1.0}};
    if (controlIndex >= 0 && controlIndex < static_cast<int>(std::size(windows)))
        return windows[controlIndex];
    return {0.0, 1.0};
}

std::vector<ToneCurveEditorModel::Frame> ToneCurveEditorModel::layout(double width, double height,
                                                                      int count) {
    // Six times this limit still fits an int, so i * w in the loop cannot overflow for the five
    // controls, where i is at most 4.
    constexpr double largest = std::numeric_limits<int>::max() / (controlCount + 1);
    // Checked before the casts below, since converting a NaN or a double too large for int is
    // undefined behaviour.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0 || width > largest ||
        height > largest)
        return {};
    const int n = std::max(count, 1);
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    std::vector<Frame> frames;
    // Each x is rounded down on its own, so small gaps can open: width 103 with 5 controls gives x
    // = 0, 20, 41, 61, 82, each 20 wide, with one point left over at the right end.
    for (int i = 0; i < n; ++i)
        frames.push_back({(i * w) / n, 0, w / n, h});
    return frames;
}

std::string ToneCurveEditorModel::levelLabel(double level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", level * 100);
    return text;
}

std::shared_ptr<ToneCurveEditorModel> ToneCurveEditorModel::make(MainDispatcher& dispatcher) {
    return std::make_shared<ToneCurveEditorModel>(dispatcher);
}

ToneCurveEditorModel::ToneCurveEditorModel(MainDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

void ToneCurveEditorModel::setCurveData(Data data) {
    m_curveData = std::move(data);
    refreshControls();
    if (onAppearanceChanged)
        onAppearanceChanged();
}

double ToneCurveEditorModel::controlLevel(int index) const {
    return index >= 0 && index < controlCount ? m_controls[static_cast<std::size_t>(index)].lastValue : 0;
}

std::string ToneCurveEditorModel::controlLabel(int index) const {
    return index >= 0 && index < controlCount ? m_controls[static_cast<std::size_t>(index)].label
                                              : std::string();
}

void ToneCurveEditorModel::refreshControls() {
    // Controls past the last point keep their previous level and label; points past the fifth have
    // no control.
    const std::size_t shown = std::min<std::size_t>(m_curveData.points.size(), controlCount);
    for (std::size_t i = 0; i < shown; ++i) {
        const double level = m_curveData.points[i];
        m_controls[i] = {level, levelLabel(level)};
        if (onControlRefreshed)
            onControlRefreshed(static_cast<int>(i), level);
    }
}

void ToneCurveEditorModel::store(Data data) {
    m_curveData = std::move(data);
    refreshControls();
    if (onAppearanceChanged)
        onAppearanceChanged();
}

void ToneCurveEditorModel::postReport(std::function<void(ToneCurveEditorModel&)> extra) {
    m_dispatcher.post([weak = weak_from_this(), extra = std::move(extra)] {
        const auto editor = weak.lock();
        if (!editor)
            return;
        // Two edits made before the first task runs give two reports, both with the newer data.
        if (editor->onCurveDataChanged)
            editor->onCurveDataChanged(editor->m_curveData);
        if (extra)
            extra(*editor);
    });
}

void ToneCurveEditorModel::valueChanged(int index, double level) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_curveData.points.size())
        return;
    Data edited = m_curveData;
    edited.points[static_cast<std::size_t>(index)] = level;
    // A level equal to the stored one ends here, so a slider that reports back a value just set
    // from code starts no new round.
    if (edited.points == m_curveData.points)
        return;
    store(std::move(edited));
    postReport(nullptr);
}

void ToneCurveEditorModel::resetPoint(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_curveData.points.size() ||
        static_cast<std::size_t>(index) >= m_curveData.defaultPoints.size())
        return;
    Data edited = m_curveData;
    edited.points[static_cast<std::size_t>(index)] = edited.defaultPoints[static_cast<std::size_t>(index)];
    // A point already at its default ends here, so onPointDoubleTapped is not called for that
    // double tap.
    if (edited.points == m_curveData.points)
        return;
    store(std::move(edited));
    postReport([index](ToneCurveEditorModel& editor) {
        if (editor.onPointDoubleTapped)
            editor.onPointDoubleTapped(index);
    });
}

void ToneCurveEditorModel::editingChanged(bool editing) {
    if (onEdit)
        onEdit(editing);
}

} // namespace velisto
