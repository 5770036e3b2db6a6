#include "Platform/ImageCore/Filter.h"

#include <algorithm>

namespace velisto {

namespace {
constexpr const char* kDomain = "ImageCore.Filter";
}

std::string_view filterValueTypeName(FilterValueType type) {
    switch (type) {
    case FilterValueType::Number:
        return "number";
    case FilterValueType::Vec2:
        return "vector of 2";
    case FilterValueType::Vec3:
        return "vector of 3";
    case FilterValueType::Vec4:
        return "vector of 4";
    case FilterValueType::Color:
        return "colour";
    case FilterValueType::Image:
        return "image";
    case FilterValueType::Data:
        return "data";
    case FilterValueType::ColorSpace:
        return "colour space";
    case FilterValueType::Transform:
        return "affine transform";
    case FilterValueType::Rect:
        return "rectangle";
    case FilterValueType::String:
        return "string";
    case FilterValueType::Filter:
        return "filter";
    }
    return "unknown";
}

FilterValueType filterValueType(const FilterValue& value) {
    return static_cast<FilterValueType>(value.index());
}

FilterInputs::FilterInputs(std::initializer_list<std::pair<std::string, FilterValue>> values) {
    for (const auto& [key, value] : values)
        set(key, value);
}

void FilterInputs::set(std::string key, FilterValue value) {
    for (auto& [k, v] : m_values)
        if (k == key) {
            v = std::move(value);
            return;
        }
    m_values.emplace_back(std::move(key), std::move(value));
}

const FilterValue* FilterInputs::find(std::string_view key) const {
    for (const auto& [k, v] : m_values)
        if (k == key)
            return &v;
    return nullptr;
}

namespace {
template <class T>
const T* findAs(const FilterInputs& inputs, std::string_view key) {
    const FilterValue* v = inputs.find(key);
    return v ? std::get_if<T>(v) : nullptr;
}
} // namespace

double FilterInputs::number(std::string_view key, double fallback) const {
    const double* v = findAs<double>(*this, key);
    return v ? *v : fallback;
}
Vec2 FilterInputs::vec2(std::string_view key, Vec2 fallback) const {
    if (const Vec2* v = findAs<Vec2>(*this, key))
        return *v;
    if (const double* n = findAs<double>(*this, key))
        return {static_cast<float>(*n), 0};
    return fallback;
}
Vec3 FilterInputs::vec3(std::string_view key, Vec3 fallback) const {
    const Vec3* v = findAs<Vec3>(*this, key);
    return v ? *v : fallback;
}
Vec4 FilterInputs::vec4(std::string_view key, Vec4 fallback) const {
    if (const Vec4* v = findAs<Vec4>(*this, key))
        return *v;
    if (const Color* c = findAs<Color>(*this, key))
        return {c->red, c->green, c->blue, c->alpha};
    return fallback;
}
Color FilterInputs::color(std::string_view key, Color fallback) const {
    if (const Color* c = findAs<Color>(*this, key))
        return *c;
    if (const Vec4* v = findAs<Vec4>(*this, key))
        return {v->x, v->y, v->z, v->w};
    return fallback;
}
ImagePtr FilterInputs::image(std::string_view key) const {
    const ImagePtr* v = findAs<ImagePtr>(*this, key);
    return v ? *v : nullptr;
}
ByteBlock FilterInputs::data(std::string_view key) const {
    const ByteBlock* v = findAs<ByteBlock>(*this, key);
    return v ? *v : nullptr;
}
std::optional<ColorSpaceId> FilterInputs::colorSpace(std::string_view key) const {
    const ColorSpaceId* v = findAs<ColorSpaceId>(*this, key);
    return v ? std::optional(*v) : std::nullopt;
}
AffineTransform FilterInputs::transform(std::string_view key, AffineTransform fallback) const {
    const AffineTransform* v = findAs<AffineTransform>(*this, key);
    return v ? *v : fallback;
}
std::optional<Rect> FilterInputs::rect(std::string_view key) const {
    if (const Rect* r = findAs<Rect>(*this, key))
        return *r;
    if (const Vec4* v = findAs<Vec4>(*this, key)) // the platform passes rectangles as (x, y, w, h) vectors
        return Rect{v->x, v->y, v->z, v->w};
    return std::nullopt;
}
std::string FilterInputs::string(std::string_view key, std::string fallback) const {
    const std::string* v = findAs<std::string>(*this, key);
    return v ? *v : fallback;
}
FilterPtr FilterInputs::filter(std::string_view key) const {
    const FilterPtr* v = findAs<FilterPtr>(*this, key);
    return v ? *v : nullptr;
}

const FilterInputSpec* FilterDescription::input(std::string_view key) const {
    for (const FilterInputSpec& spec : inputs)
        if (spec.key == key)
            return &spec;
    return nullptr;
}

Filter::Filter(FilterDescription description) : m_description(std::move(description)) {
    Filter::setDefaults();
}

Filter::~Filter() = default;

namespace {
// Colours and 4-vectors stand for each other, as on the platform.
bool compatible(FilterValueType expected, FilterValueType given) {
    if (expected == given)
        return true;
    if ((expected == FilterValueType::Color && given == FilterValueType::Vec4) ||
        (expected == FilterValueType::Vec4 && given == FilterValueType::Color))
        return true;
    // A one-component vector (a number) stands for (x, 0).
    if (expected == FilterValueType::Vec2 && given == FilterValueType::Number)
        return true;
    return expected == FilterValueType::Rect && given == FilterValueType::Vec4;
}
} // namespace

Expected<void> Filter::setValue(std::string_view key, FilterValue value) {
    const FilterInputSpec* spec = m_description.input(key);
    if (!spec)
        return makeError(kDomain, 1, "The filter setting is not supported.",
                         "filter \"" + name() + "\" has no input \"" + std::string(key) + "\"");
    const FilterValueType given = filterValueType(value);
    if (!compatible(spec->type, given))
        return makeError(kDomain, 2, "The filter setting is not supported.",
                         "filter \"" + name() + "\" input \"" + std::string(key) + "\" takes " +
                             std::string(filterValueTypeName(spec->type)) + ", given " +
                             std::string(filterValueTypeName(given)));
    m_inputs.set(std::string(key), std::move(value));
    return {};
}

Expected<void> Filter::setInputs(const FilterInputs& inputs) {
    for (const auto& [key, value] : inputs.entries())
        if (auto ok = setValue(key, value); !ok)
            return ok;
    return {};
}

void Filter::setDefaults() {
    m_inputs = {};
    for (const FilterInputSpec& spec : m_description.inputs)
        if (spec.defaultValue)
            m_inputs.set(spec.key, *spec.defaultValue);
}

ImagePtr Filter::outputImage() const {
    auto out = output();
    return out ? *out : nullptr;
}

} // namespace velisto
