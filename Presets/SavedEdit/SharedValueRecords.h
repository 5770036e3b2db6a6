#pragma once

#include "GradingTools/Values/LUTValue.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class Image;
class Filter;

// Small in-memory records shared across screens; none of them is stored.
// Images and filters are shared, immutable references.
namespace VSModels {

// A LUT as a list or gallery shows it. Identity, equality and hashing go by
// `id` alone.
struct LUTListValue {
    std::string id;
    std::optional<LUTValue> lut;
    std::shared_ptr<const Image> image;
    std::shared_ptr<const Image> lutImage; // the one field that changes after creation

    bool operator==(const LUTListValue& other) const { return id == other.id; }

    // "LUT" without a LUT; else its name when it has one (an empty name
    // included); else the file's name without its extension.
    std::string displayName() const;
};

// A LUT loaded for rendering: the entry it was loaded for and its filter.
struct UniqueLUTValue {
    LUTListValue lut;
    double intensity = 1.0;
    std::string id;
    std::shared_ptr<const Filter> filter; // none when no filter could be made
};

// A folder of LUTs with its subfolders. Equality compares every field, LUTs
// by their file names.
struct LUTFolder {
    std::string id;
    std::filesystem::path path;
    std::string name;
    std::vector<LUTValue> luts;
    std::vector<LUTFolder> folders;
    std::optional<std::string> sourceID;
    bool isLinkedSource = false;

    bool operator==(const LUTFolder& other) const;

    // The folder followed by all its descendants, depth first, in order.
    std::vector<LUTFolder> allFolders() const;
    // The LUTs of allFolders() in that order; duplicates kept.
    std::vector<LUTValue> allLuts() const;
};

// One imported medium.
struct PhotoPickerModel {
    enum class MediaType { photo, video };

    std::string id;
    std::shared_ptr<const Image> photo;
    std::filesystem::path url;
    MediaType mediaType = MediaType::photo;
    std::string ext;
    std::optional<std::chrono::system_clock::time_point> originalCreationDate;
    std::optional<std::string> originalAssetIdentifier;
    bool isExternalReference = false;

    // Every field, the image by identity.
    bool operator==(const PhotoPickerModel&) const = default;
};

// A request to render a LUT preview into a render cache.
struct RenderRequest {
    std::string prefix;
    std::filesystem::path lutPath;
    std::string id;
    LUTType resourceType = LUTType::cube;
    double compression = 0.3;
};

} // namespace VSModels
} // namespace velisto

template <>
struct std::hash<velisto::VSModels::LUTListValue> {
    std::size_t operator()(const velisto::VSModels::LUTListValue& value) const noexcept {
        return std::hash<std::string>{}(value.id);
    }
};

// By value, like equality. No set or map in the app holds folders or picker
// items yet: kept as the documented hashing of these values.
template <>
struct std::hash<velisto::VSModels::LUTFolder> {
    std::size_t operator()(const velisto::VSModels::LUTFolder& folder) const noexcept;
};

template <>
struct std::hash<velisto::VSModels::PhotoPickerModel> {
    std::size_t operator()(const velisto::VSModels::PhotoPickerModel& model) const noexcept;
};
