#pragma once

// The primaries wheels panel's rules in plain C++: which records each wheel
// edits, the knob position, the luma-neutral wheel drag, ring, dial and
// field drags, readouts and resets. Main thread only.

#include "GradingTools/Values/PrimariesPrint.h"
#include "TuCommon/Binding.h"
#include "TuCommon/Subject.h"
#include "Views/GradingPanels/ResolveControlGestures.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

enum class PrimariesWheelKind { lift, gamma, gain, offset };
inline constexpr std::array<PrimariesWheelKind, 4> kPrimariesWheelKinds{
    PrimariesWheelKind::lift, PrimariesWheelKind::gamma, PrimariesWheelKind::gain,
    PrimariesWheelKind::offset};

std::string_view rawValue(PrimariesWheelKind kind);
std::optional<PrimariesWheelKind> primariesWheelKind(std::string_view raw);
std::string primariesWheelTitle(PrimariesWheelKind kind);

// Sensitivities of one wheel (one table for all four).
struct PrimariesWheelConstants {
    double knobDivisorX;
    double knobDivisorY;
    double wheelDragScale;
    double ringAndDialScale;
    double channelFieldScale;
    double masterFieldScale;
    int readoutDecimals;
};
const PrimariesWheelConstants& primariesWheelConstants(PrimariesWheelKind kind);

using PrimariesRecord = SliderConfig payload::PrimariesWheels::*;
std::array<PrimariesRecord, 3> primariesChannels(PrimariesWheelKind kind);
// The master record; none for offset, whose master is its channels' mean.
PrimariesRecord primariesMaster(PrimariesWheelKind kind);
// The wheel's records, R, G, B then the master (when it has one).
std::vector<PrimariesRecord> channelKeyPaths(PrimariesWheelKind kind);
bool isModified(const payload::PrimariesWheels& value, PrimariesWheelKind kind);

// Where the knob sits on the unit disc (x right, y down): blue against the
// luma to the right, red against it upwards.
struct KnobPosition {
    double x = 0;
    double y = 0;
    bool operator==(const KnobPosition&) const = default;
};
KnobPosition knobPosition(const payload::PrimariesWheels& value, PrimariesWheelKind kind);
// R, G, B after a wheel drag of (dx, dy) inner radii from `start`, before
// clamping: green balances red and blue so that the Rec. 709 luma stays.
std::array<double, 3> wheelDragChannels(const std::array<double, 3>& start, double dx, double dy,
                                        PrimariesWheelKind kind);

double masterDisplayValue(const payload::PrimariesWheels& value, PrimariesWheelKind kind);
double ringProgress(const payload::PrimariesWheels& value, PrimariesWheelKind kind);
double dialPatternOffset(const payload::PrimariesWheels& value, PrimariesWheelKind kind);
// Master, R, G, B with the wheel's decimals.
std::array<std::string, 4> fieldTexts(const payload::PrimariesWheels& value, PrimariesWheelKind kind);

// Sending a wheel makes every shown primaries panel select it.
PassthroughSubject<PrimariesWheelKind>& primariesWheelSubject();

// The panel's editing: the shown wheel and the drags in progress, each
// keyed by its control and remembering the wheel it began on. Every event
// is one write of the record; a drag reports true after each write and
// false at its end; a reset writes once and reports false once.
class PrimariesWheelsEditor {
public:
    enum class Control { wheel, ring, dial, masterField, redField, greenField, blueField };

    PrimariesWheelsEditor(Binding<payload::PrimariesWheels> value, std::function<void(bool)> onEdit);
    void setBindings(Binding<payload::PrimariesWheels> value, std::function<void(bool)> onEdit);

    PrimariesWheelKind selectedWheel() const { return m_selected; }
    // Ends the drags in progress (one false report), so none writes its old
    // wheel's start values into the new one; their later events are ignored.
    // Returns whether the wheel changed.
    bool selectWheel(PrimariesWheelKind kind);

    void wheelDrag(double dx, double dy, ResolveWheelDragPhase phase);
    void ringDrag(double distance, ResolveWheelDragPhase phase) {
        masterDrag(Control::ring, distance, phase);
    }
    void dialDrag(double dx, ResolveWheelDragPhase phase) { masterDrag(Control::dial, dx, phase); }
    void masterFieldDrag(double dx, ResolveWheelDragPhase phase);
    // `channel` 0, 1, 2 for R, G, B.
    void channelFieldDrag(int channel, double dx, ResolveWheelDragPhase phase);
    void wheelReset();
    void fullReset();
    bool isDragging() const { return !m_drags.empty(); }

private:
    struct Drag {
        PrimariesWheelKind wheel;
        std::vector<double> start;
    };
    // The drag's start values (taken by `take` at its first event), or none
    // when the event is to be ignored or has ended it.
    const std::vector<double>* begin(Control control, ResolveWheelDragPhase phase,
                                     const std::function<std::vector<double>()>& take);
    void masterDrag(Control control, double distance, ResolveWheelDragPhase phase, double scale = 0);
    void write(const payload::PrimariesWheels& value, std::optional<bool> report);

    Binding<payload::PrimariesWheels> m_value;
    std::function<void(bool)> m_onEdit;
    PrimariesWheelKind m_selected = PrimariesWheelKind::lift;
    std::map<Control, Drag> m_drags;
    std::set<Control> m_abandoned;
};

} // namespace velisto
