#pragma once

#include "Presets/SavedEdit/GradingCoding.h"

#include "GradingTools/Values/FieldTable.h"

#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

namespace velisto {

// A number of a mirrored record whose key may be missing (or null): it then
// reads as `fallback`, or stays absent when there is none.
struct LenientNumber {
    std::string_view key;
    std::optional<double> fallback;
};

// A saved record whose numbers mirror the sliders of the live payload record
// `Live` one to one: the keys are the slider names of Live's field table and
// stand in its order; each number is the slider's filter value. Records with
// flags or choices besides the numbers list them as Key entries in
// `keysBefore()` or `keysAfter()`; keys that tolerate absence are listed in
// `lenientNumbers`. Every other number is required.
template <class Live>
struct MirroredSliders {
    using LiveRecord = Live;

    // One entry per slider field of Live's table, in table order.
    std::vector<std::optional<double>> numbers =
        std::vector<std::optional<double>>(Live::fields().sliders.size());

    std::optional<double> number(std::string_view key) const {
        const auto& sliders = Live::fields().sliders;
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            if (sliders[i].name == key) {
                return numbers[i];
            }
        }
        return std::nullopt;
    }

    // The filter value of every slider of `live`.
    void capture(const Live& live) {
        const auto& sliders = Live::fields().sliders;
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            numbers[i] = sliders[i].cref(live).filterValue();
        }
    }

    // Maps every present number back onto its slider of `into`.
    void applyTo(Live& into) const {
        const auto& sliders = Live::fields().sliders;
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            if (numbers[i]) {
                SliderConfig& slider = sliders[i].ref(into);
                slider.currentValue = slider.sliderValue(*numbers[i]);
            }
        }
    }
};

namespace json {

template <class T>
concept MirroredRecord = requires {
    typename T::LiveRecord;
}
&&std::derived_from<T, MirroredSliders<typename T::LiveRecord>>&& std::default_initializable<T>;

namespace mirror_detail {

template <class T>
constexpr auto keysBefore() {
    if constexpr (requires { T::keysBefore(); }) {
        return T::keysBefore();
    } else {
        return std::tuple{};
    }
}

template <class T>
constexpr auto keysAfter() {
    if constexpr (requires { T::keysAfter(); }) {
        return T::keysAfter();
    } else {
        return std::tuple{};
    }
}

template <class T>
std::optional<LenientNumber> lenientRule(std::string_view key) {
    if constexpr (requires { T::lenientNumbers; }) {
        for (const LenientNumber& rule : T::lenientNumbers) {
            if (rule.key == key) {
                return rule;
            }
        }
    }
    return std::nullopt;
}

} // namespace mirror_detail

template <MirroredRecord T>
struct Coding<T> {
    static Json encode(const T& value) {
        Json object = Json::object();
        writeKeys(object, value, mirror_detail::keysBefore<T>());
        const auto& sliders = T::LiveRecord::fields().sliders;
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            put(object, sliders[i].name, value.numbers[i]);
        }
        writeKeys(object, value, mirror_detail::keysAfter<T>());
        return object;
    }

    static Expected<T> decode(const Json& object) {
        if (auto isObject = expectObject(object); !isObject) {
            return std::unexpected(std::move(isObject.error()));
        }
        T value;
        if (auto status = readKeys(object, value, mirror_detail::keysBefore<T>()); !status) {
            return std::unexpected(std::move(status.error()));
        }
        const auto& sliders = T::LiveRecord::fields().sliders;
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            const std::string_view key = sliders[i].name;
            if (const auto rule = mirror_detail::lenientRule<T>(key)) {
                auto number = optional<double>(object, key);
                if (!number) {
                    return std::unexpected(std::move(number.error()));
                }
                value.numbers[i] = number->has_value() ? *number : rule->fallback;
            } else {
                auto number = required<double>(object, key);
                if (!number) {
                    return std::unexpected(std::move(number.error()));
                }
                value.numbers[i] = *number;
            }
        }
        if (auto status = readKeys(object, value, mirror_detail::keysAfter<T>()); !status) {
            return std::unexpected(std::move(status.error()));
        }
        return value;
    }
};

} // namespace json
} // namespace velisto
