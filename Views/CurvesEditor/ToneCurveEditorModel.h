#pragma once

#include "GradingTools/Values/ToneCurves.h"
#include "TuCommon/MainDispatcher.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velisto {

// The editor of one tone-curve channel without its UI: five vertical
// controls, control i the output level of point i of `curveData`. Editing
// never adds, removes or moves a point sideways.
//
// A control's value change or double tap (its reset to the default level)
// that really changes `points` stores the data, refreshes every control and
// redraws at once, and reports the data (then, for a reset, the index) in a
// task posted to the main dispatcher after the current event. The task
// holds the editor weakly: once the editor is gone, it reports nothing.
// Indices outside `points` (or `defaultPoints` for a reset) change nothing.
// Made through make(), as the posted reports need a weak reference. Main
// thread only.
class ToneCurveEditorModel : public std::enable_shared_from_this<ToneCurveEditorModel> {
public:
    using Data = payload::ToneCurves::Data;
    using CurveType = payload::ToneCurves::CurveType;

    static constexpr int controlCount = 5;
    static constexpr double curveLineWidth = 1.5;

    struct Rgba {
        double r = 1;
        double g = 1;
        double b = 1;
        double a = 1;
        bool operator==(const Rgba&) const = default;
    };
    // The bottom-to-top track colours of every control for a channel.
    struct ChannelColors {
        Rgba first;
        Rgba second;
        bool operator==(const ChannelColors&) const = default;
    };
    static ChannelColors channelColors(CurveType type);
    // The curve line is white on every channel.
    static constexpr Rgba curveLineColor{1, 1, 1, 1};

    // The two colour stops of a control's track, as fractions of its length.
    struct TrackWindow {
        double first = 0;
        double second = 1;
        bool operator==(const TrackWindow&) const = default;
    };
    static TrackWindow trackWindow(int controlIndex);

    // Control i at x = (i * W) / n, width W / n, the full height, in whole
    // points (integer division of the truncated size). Sizes that are not
    // finite or do not fit whole points give no frames.
    struct Frame {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Frame&) const = default;
    };
    static std::vector<Frame> layout(double width, double height, int count = controlCount);

    // The level label of a control: "%.0f%%" of level x 100 ("50%").
    static std::string levelLabel(double level);

    static std::shared_ptr<ToneCurveEditorModel> make(MainDispatcher& dispatcher = mainDispatcher());
    explicit ToneCurveEditorModel(MainDispatcher& dispatcher);

    // The owner's callbacks (each may be empty).
    std::function<void(const Data&)> onCurveDataChanged;
    std::function<void(int)> onPointDoubleTapped;
    std::function<void(bool)> onEdit;
    // The view's: a control shows a level set from code; tracks or curve need drawing again.
    std::function<void(int, double)> onControlRefreshed;
    std::function<void()> onAppearanceChanged;

    const Data& curveData() const { return m_curveData; }
    // Stores and shows the data; never compared with the last one.
    void setCurveData(Data data);
    ChannelColors currentColors() const { return channelColors(m_curveData.type); }

    // The level and label a control shows.
    double controlLevel(int index) const;
    std::string controlLabel(int index) const;

    // A control reports a new level, a double tap, a start or end of its drag.
    void valueChanged(int index, double level);
    void resetPoint(int index);
    void editingChanged(bool editing);

private:
    struct Control {
        double lastValue = 0;
        std::string label = "0%";
    };

    void refreshControls();
    void store(Data data);
    void postReport(std::function<void(ToneCurveEditorModel&)> extra);

    MainDispatcher& m_dispatcher;
    // Until the owner sets it, a green curve without points.
    Data m_curveData{CurveType::green, {}, {}};
    std::array<Control, controlCount> m_controls;
};

} // namespace velisto
