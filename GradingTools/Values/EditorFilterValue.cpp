/*
 * Builds default filter values by case and passes questions about a value on to whichever payload
 * it holds. Defaults come from a table of builder functions generated from the payload variant,
 * while the modified and render checks visit the variant. Reading a value as the wrong case is
 * logged and then answered with a default.
 */
#include "GradingTools/Values/EditorFilterValue.h"

#include "TuCommon/Logger.h"

#include <array>
#include <cassert>

namespace velisto {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Makes one captureless function per payload alternative, in variant order, so the case index
// picks the builder. Other payload types must be default-constructible, while the slider is given
// an adjustment.
template <std::size_t... I>
constexpr auto makeDefaultBuilders(std::index_sequence<I...>) {
    using Builder = EditorFilterValue (*)();
    return std::array<Builder, sizeof...(I)>{[]() -> EditorFilterValue {
        using T = std::variant_alternative_t<I, EditorFilterValue::Payload>;
        if constexpr (std::is_same_v<T, SliderConfig>) {
            return SliderConfig(AdjustmentType::exposure);
        } else {
            return T{};
        }
    }...};
}

constexpr auto defaultBuilders =
    makeDefaultBuilders(std::make_index_sequence<EditorFilterValue::caseCount>());

} // namespace

EditorFilterValue EditorFilterValue::defaultOf(Case kind) {
    return defaultBuilders[caseIndex(kind)]();
}

void EditorFilterValue::reportWrongCase(Case expected, Case held) {
    VELISTO_LOG_WARNING("Filter value of case ", caseIndex(held), " read as case ", caseIndex(expected),
                        "; using that case's default");
    // Stops builds with assertions enabled; with NDEBUG defined, the caller goes on with the
    // default.
    assert(false && "a filter value was read as another case");
}

SliderConfig EditorFilterValue::sliderValue() const {
    if (const SliderConfig* held = get<SliderConfig>()) {
        return *held;
    }
    reportWrongCase(Case::slider, kind());
    return SliderConfig(AdjustmentType::exposure);
}

bool EditorFilterValue::isModified() const {
    // The exact slider overload wins over the generic one, so each other payload type must provide
    // isModified() itself.
    return std::visit(Overloaded{[](const SliderConfig& slider) { return !slider.isDefault(); },
                                 [](const auto& record) { return record.isModified(); }},
                      m_payload);
}

bool EditorFilterValue::needsRender() const {
    return std::visit(Overloaded{[](const SliderConfig& slider) { return !slider.isDefault(); },
                                 [](const auto& record) { return record.needsRender(); }},
                      m_payload);
}

} // namespace velisto
