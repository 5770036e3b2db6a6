#pragma once

// A tool panel written as data: an ordered list of elements (a chip strip,
// a switch row, a slider row), each reading the filter's record and writing
// it through the panel's binding. ToolPanelModel shows any descriptor; the
// helpers below build elements from member pointers of a payload record, so
// a panel's rows are one table. Plain C++ (no Qt), main thread only.
//
// Edit rules the elements follow (the panel model applies them):
// - a slider row writes its field through the binding and passes the row's
//   editing flag to the panel's onEdit unchanged;
// - a chip or a switch writes the whole record once, then reports onEdit(false),
//   without comparing with the value before (a re-tap reports too; the
//   owner's history skips a step equal to the newest one).

#include "GradingTools/Values/AutoEditSliderType.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace velisto {

using RecordTest = std::function<bool(const FilterSliderConfig&)>;

struct SliderRowSpec {
    std::string field; // the record's field the row edits
    AutoEditSliderType key;
    std::function<Binding<SliderConfig>(const FilterBinding&)> bind;
    RecordTest shown;   // empty: always shown; a hidden row's field keeps its value
    RecordTest enabled; // empty: always enabled
    double disabledOpacity = 0.45;
};

struct ChipOption {
    std::string id;    // the option's raw value, the chip's identity
    std::string title; // shown as it stands (the table localises where asked)
};

struct ChipStripSpec {
    std::string field;
    std::string heading; // localised text, or empty for none
    std::vector<ChipOption> options;
    std::function<int(const FilterSliderConfig&)> selected; // index into options, -1 for none
    std::function<void(const FilterBinding&, int)> choose;  // one whole-record write
};

struct SwitchRowSpec {
    std::string field;
    std::string title; // localised
    std::function<bool(const FilterSliderConfig&)> isOn;
    std::function<void(const FilterBinding&, bool)> set;
    // A switch of the record reports onEdit(false) after its write; a switch
    // of view state (the three-strip link) reports nothing.
    bool reportsEdit = true;
};

using PanelElementSpec = std::variant<ChipStripSpec, SwitchRowSpec, SliderRowSpec>;

struct ToolPanelDescriptor {
    std::string kind; // the registered panel kind
    std::vector<PanelElementSpec> elements;
};

// An enum case's stored raw value as text (the chip's identity).
template <class E>
std::string rawValueText(E value) {
    const auto raw = rawValue(value);
    if constexpr (std::is_integral_v<decltype(raw)>)
        return std::to_string(raw);
    else
        return std::string(raw);
}

namespace panel_detail {
template <class M>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Class = C;
    using Type = M;
};
} // namespace panel_detail

// The payload record a member pointer belongs to.
template <auto Member>
using RecordOf = typename panel_detail::MemberOf<decltype(Member)>::Class;

// A test on the payload of case P.
template <class P, class Test>
RecordTest whenPayload(Test test) {
    return [test](const FilterSliderConfig& record) { return test(payloadOrFallback<P>(record)); };
}

// The slider row of field `Member`.
template <auto Member>
SliderRowSpec sliderRow(std::string field, AutoEditSliderType key, RecordTest shown = {},
                        RecordTest enabled = {}) {
    using P = RecordOf<Member>;
    return SliderRowSpec{std::move(field), key,
                         [](const FilterBinding& filter) { return lens(caseAdapter<P>(filter), Member); },
                         std::move(shown), std::move(enabled)};
}

// The chip strip of the enum field `Member`, one chip per option in order.
template <auto Member, class Option>
ChipStripSpec chipStrip(std::string field, std::string heading, std::vector<Option> options,
                        std::function<std::string(Option)> title) {
    using P = RecordOf<Member>;
    std::vector<ChipOption> chips;
    for (Option option : options)
        chips.push_back({std::string(rawValueText(option)), title(option)});
    return ChipStripSpec{
        std::move(field), std::move(heading), std::move(chips),
        [options](const FilterSliderConfig& record) {
            const Option current = payloadOrFallback<P>(record).*Member;
            for (std::size_t i = 0; i < options.size(); ++i)
                if (options[i] == current)
                    return static_cast<int>(i);
            return -1;
        },
        [options](const FilterBinding& filter, int index) {
            if (index < 0 || index >= static_cast<int>(options.size()))
                return;
            lens(caseAdapter<P>(filter), Member).set(options[static_cast<std::size_t>(index)]);
        }};
}

// The switch row of the Bool field `Member`.
template <auto Member>
SwitchRowSpec switchRow(std::string field, std::string title) {
    using P = RecordOf<Member>;
    return SwitchRowSpec{
        std::move(field), std::move(title),
        [](const FilterSliderConfig& record) { return payloadOrFallback<P>(record).*Member; },
        [](const FilterBinding& filter, bool on) { lens(caseAdapter<P>(filter), Member).set(on); }};
}

} // namespace velisto
