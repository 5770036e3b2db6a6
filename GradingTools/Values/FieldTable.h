#pragma once

#include "GradingTools/Values/SliderConfig.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velisto {

// The field table of a payload record: every SliderConfig field and every
// discrete (non-slider) field, listed once, in declaration order. The tables
// drive the modified and needs-render tests, the key-path lists and
// interpolation (sliders blend, discrete fields step), and the saved model's
// keys; member initialisers give the defaults and `= default` the equality.
//
// A record T provides `static const FieldTable<T>& fields();`.

// Which of the two tests a slider field takes part in.
enum SliderRole : std::uint8_t {
    noTest = 0,
    countsForModified = 1,
    countsForRender = 2,
    countsForBoth = countsForModified | countsForRender,
};

// How a record decides that a slider stands at its default.
enum class DefaultTest : std::uint8_t {
    filterNeutral, // SliderConfig::isDefault
    position,      // SliderConfig::isAtDefaultValue
};

// How a discrete field behaves when two values are blended.
enum class DiscreteBlend : std::uint8_t {
    fromTargetAtEnd, // the start's value below a fraction of 1, the target's from 1
    keptFromStart,   // the start's value at every fraction
};

template <class T>
struct SliderField {
    std::string_view name;  // the field name; the saved model's key
    std::string_view group; // the array member holding it ("slices"), or empty
    int index = -1;         // position in that array, or -1
    std::uint8_t roles = noTest;
    SliderConfig& (*ref)(T&);
    const SliderConfig& (*cref)(const T&);

    // "name", or "group[index].name" for a field inside an array member.
    std::string keyPath() const;
};

template <class T>
struct DiscreteField {
    std::string_view name;
    DiscreteBlend blend = DiscreteBlend::fromTargetAtEnd;
    void (*copy)(T& into, const T& from);
};

template <class T>
struct FieldTable {
    std::span<const SliderField<T>> sliders;
    std::span<const DiscreteField<T>> discretes;
    DefaultTest defaultTest = DefaultTest::filterNeutral;
};

namespace field_detail {

template <class M>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Class = C;
    using Type = M;
};

} // namespace field_detail

// A slider field of a record, from its member pointer.
template <auto Member>
constexpr auto sliderField(std::string_view name, std::uint8_t roles) {
    using T = typename field_detail::MemberOf<decltype(Member)>::Class;
    return SliderField<T>{name,
                          {},
                          -1,
                          roles,
                          [](T& value) -> SliderConfig& { return value.*Member; },
                          [](const T& value) -> const SliderConfig& { return value.*Member; }};
}

// A slider field inside element `Index` of an array member of a record.
template <auto Array, std::size_t Index, auto Member>
constexpr auto indexedSliderField(std::string_view group, std::string_view name, std::uint8_t roles) {
    using T = typename field_detail::MemberOf<decltype(Array)>::Class;
    return SliderField<T>{
        name,
        group,
        static_cast<int>(Index),
        roles,
        [](T& value) -> SliderConfig& { return std::get<Index>(value.*Array).*Member; },
        [](const T& value) -> const SliderConfig& { return std::get<Index>(value.*Array).*Member; }};
}

template <auto Member>
constexpr auto discreteField(std::string_view name, DiscreteBlend blend) {
    using T = typename field_detail::MemberOf<decltype(Member)>::Class;
    return DiscreteField<T>{name, blend, [](T& into, const T& from) { into.*Member = from.*Member; }};
}

template <class T>
std::string SliderField<T>::keyPath() const {
    if (index < 0) {
        return std::string(name);
    }
    return std::string(group) + "[" + std::to_string(index) + "]." + std::string(name);
}

// Whether `slider` is at its default by the record's test.
inline bool atDefault(const SliderConfig& slider, DefaultTest test) {
    return test == DefaultTest::position ? slider.isAtDefaultValue() : slider.isDefault();
}

// True when any slider field with `role` is not at its default, tested in
// table order.
template <class T>
bool anySliderMoved(const T& value, SliderRole role) {
    const FieldTable<T>& table = T::fields();
    for (const SliderField<T>& field : table.sliders) {
        if ((field.roles & role) != 0 && !atDefault(field.cref(value), table.defaultTest)) {
            return true;
        }
    }
    return false;
}

} // namespace velisto
