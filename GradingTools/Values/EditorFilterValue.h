#pragma once

#include "GradingTools/Values/ColorSeparationSlice.h"
#include "GradingTools/Values/ColorSpaceTransform.h"
#include "GradingTools/Values/CropValue.h"
#include "GradingTools/Values/FilterCatalogue.h"
#include "GradingTools/Values/FilterRecords.h"
#include "GradingTools/Values/HSLFilterCore.h"
#include "GradingTools/Values/PrimariesPrint.h"
#include "GradingTools/Values/RGBMixer.h"
#include "GradingTools/Values/ResolveCurves.h"
#include "GradingTools/Values/SliderConfig.h"
#include "GradingTools/Values/ToneCurves.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

namespace velisto {

// The value of one filter of the grade: one of 31 payload records, the
// slider and the cases of VELISTO_FILTER_VALUE_CASES. The case index is the
// variant index and stays in this order (stored and compared kinds rely on
// it). Equality: same case and equal payloads, slider ids
// included.
class EditorFilterValue {
public:
#define VELISTO_ALIAS(kind, Name, Type) using Name = Type;
    VELISTO_FILTER_VALUE_CASES(VELISTO_ALIAS)
#undef VELISTO_ALIAS

    enum class Case : std::uint8_t {
        slider,
#define VELISTO_CASE(kind, Name, Type) kind,
        VELISTO_FILTER_VALUE_CASES(VELISTO_CASE)
#undef VELISTO_CASE
    };
    static constexpr std::size_t caseCount = 1 VELISTO_FILTER_VALUE_CASES(VELISTO_COUNT_ROW);

#define VELISTO_PAYLOAD(kind, Name, Type) , Name
    using Payload = std::variant<SliderConfig VELISTO_FILTER_VALUE_CASES(VELISTO_PAYLOAD)>;
#undef VELISTO_PAYLOAD
    static_assert(std::variant_size_v<Payload> == caseCount);

    template <class T>
    requires std::is_constructible_v<Payload, T&&> EditorFilterValue(T&& value)
        : m_payload(std::forward<T>(value)) {}

    // The neutral value of a case: its payload's default (an exposure slider
    // for `slider`), with fresh ids.
    static EditorFilterValue defaultOf(Case kind);

    bool operator==(const EditorFilterValue&) const = default;

    // The case that carries payload type T.
    template <class T>
    static constexpr Case caseOf() {
        return []<std::size_t... I>(std::index_sequence<I...>) {
            std::size_t index = 0;
            ((std::is_same_v<T, std::variant_alternative_t<I, Payload>> ? (index = I, true) : false) || ...);
            return static_cast<Case>(index);
        }
        (std::make_index_sequence<caseCount>());
    }

    Case kind() const {
        return static_cast<Case>(m_payload.index());
    }
    const Payload& payload() const {
        return m_payload;
    }
    Payload& payload() {
        return m_payload;
    }

    template <class T>
    const T* get() const {
        return std::get_if<T>(&m_payload);
    }
    template <class T>
    T* get() {
        return std::get_if<T>(&m_payload);
    }

    // The payload when the value holds that case, else the payload's default,
    // built anew (fresh ids). In debug builds a wrong case asserts: a record
    // whose identifier and value disagree is a programming error.
    template <class T>
    T valueOr() const;

    bool isModified() const;
    bool needsRender() const;

    SliderConfig sliderValue() const;
    // One reader per case, named after it: colorGradeValue(), hsvValue(), ...
#define VELISTO_READER(kind, Name, Type)                                                                     \
    Name kind##Value() const {                                                                               \
        return valueOr<Name>();                                                                              \
    }
    VELISTO_FILTER_VALUE_CASES(VELISTO_READER)
#undef VELISTO_READER

private:
    static void reportWrongCase(Case expected, Case held);

    Payload m_payload;
};

template <class T>
T EditorFilterValue::valueOr() const {
    if (const T* held = get<T>()) {
        return *held;
    }
    reportWrongCase(caseOf<T>(), kind());
    return T{};
}

template <>
inline SliderConfig EditorFilterValue::valueOr<SliderConfig>() const {
    return sliderValue();
}

} // namespace velisto
