#pragma once

// Filters with named inputs ("inputImage", "inputRadius", ...).
//
// - FilterValue is what an input holds: a number, a vector, a colour, an
//   image, a byte block, a colour space, an affine transform, a rectangle,
//   a string or another filter.
// - FilterInputs is an ordered key -> value list (a parameters dictionary).
// - Filter is an object holding its inputs (set by key, checked against its
//   description) whose output() builds a new recipe from them. output() is
//   const and touches no shared mutable state, so a filter whose inputs are
//   not being changed may be read from many threads. Built-in filters are
//   made by FilterRegistry; app filters derive from Filter and override
//   output().
// - A filter without its "inputImage" yields nullptr (no image), not an error;
//   a neutral setting yields the input image itself.

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Geometry.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/Kernel.h"
#include "TuCommon/Error.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velisto {

class Filter;
using FilterPtr = std::shared_ptr<Filter>;

using FilterValue = std::variant<double, Vec2, Vec3, Vec4, Color, ImagePtr, ByteBlock, ColorSpaceId,
                                 AffineTransform, Rect, std::string, FilterPtr>;

// Kept in the order of FilterValue's alternatives.
enum class FilterValueType {
    Number,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Image,
    Data,
    ColorSpace,
    Transform,
    Rect,
    String,
    Filter
};
std::string_view filterValueTypeName(FilterValueType type);
FilterValueType filterValueType(const FilterValue& value);

// The ordered inputs of one filter application, with typed reads that fall
// back to a default when a key is missing or holds another type.
class FilterInputs {
public:
    FilterInputs() = default;
    FilterInputs(std::initializer_list<std::pair<std::string, FilterValue>> values);

    void set(std::string key, FilterValue value);
    const FilterValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const std::vector<std::pair<std::string, FilterValue>>& entries() const { return m_values; }

    double number(std::string_view key, double fallback = 0) const;
    Vec2 vec2(std::string_view key, Vec2 fallback = {}) const;
    Vec3 vec3(std::string_view key, Vec3 fallback = {}) const;
    // A Vec4 input; a Color is read as its components (straight).
    Vec4 vec4(std::string_view key, Vec4 fallback = {}) const;
    Color color(std::string_view key, Color fallback = {}) const;
    ImagePtr image(std::string_view key) const;
    ByteBlock data(std::string_view key) const;
    std::optional<ColorSpaceId> colorSpace(std::string_view key) const;
    AffineTransform transform(std::string_view key, AffineTransform fallback = {}) const;
    std::optional<Rect> rect(std::string_view key) const;
    std::string string(std::string_view key, std::string fallback = {}) const;
    FilterPtr filter(std::string_view key) const;

    bool operator==(const FilterInputs&) const = default;

private:
    std::vector<std::pair<std::string, FilterValue>> m_values;
};

// One input of a filter's description (its attributes).
struct FilterInputSpec {
    std::string key;
    FilterValueType type = FilterValueType::Number;
    std::string displayName;
    // Default value (absent for images and filters).
    std::optional<FilterValue> defaultValue;
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::optional<double> sliderMinimum;
    std::optional<double> sliderMaximum;
    bool operator==(const FilterInputSpec&) const = default;
};

struct FilterDescription {
    std::string name;
    std::string displayName;
    std::vector<std::string> categories;
    std::vector<FilterInputSpec> inputs;
    const FilterInputSpec* input(std::string_view key) const;
    bool operator==(const FilterDescription&) const = default;
};

class Filter {
public:
    explicit Filter(FilterDescription description);
    virtual ~Filter();
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    const std::string& name() const { return m_description.name; }
    const FilterDescription& description() const { return m_description; }

    // Fails for a key the filter does not have or a value of the wrong type
    // (a number where an image belongs, ...). A null ImagePtr clears an image.
    Expected<void> setValue(std::string_view key, FilterValue value);
    Expected<void> setInputs(const FilterInputs& inputs);
    const FilterValue* value(std::string_view key) const { return m_inputs.find(key); }
    const FilterInputs& inputs() const { return m_inputs; }
    void setImage(ImagePtr image) { m_inputs.set("inputImage", std::move(image)); }
    ImagePtr inputImage() const { return m_inputs.image("inputImage"); }
    // Every input back to its default; images cleared.
    virtual void setDefaults();

    // Builds the output recipe. nullptr when the filter has no input image.
    virtual Expected<ImagePtr> output() const = 0;
    // output() with failures folded into "no image".
    ImagePtr outputImage() const;

protected:
    FilterDescription m_description;
    FilterInputs m_inputs;
};

} // namespace velisto
