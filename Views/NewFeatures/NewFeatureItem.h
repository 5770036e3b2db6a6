#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velisto {

// The picture of a new-features page: a still image or two images that
// wipe into each other, by asset name (the bundled pictures of this module).
struct NewFeatureImageContent {
    enum class Kind { regular, regularNamed, split, splitNamed };
    Kind kind = Kind::regularNamed;
    // The still image, or the "before" image of a wipe.
    std::string name;
    // The "after" image of a wipe.
    std::string after;

    bool isSplit() const { return kind == Kind::split || kind == Kind::splitNamed; }
    bool operator==(const NewFeatureImageContent&) const = default;
};

// One page of the new-features sheet; `id` is new with each item.
struct NewFeatureItem {
    std::string id;
    std::string title;
    std::string description;
    std::optional<NewFeatureImageContent> image;
    std::string buttonTitle;

    NewFeatureItem(std::string title, std::string description, std::optional<NewFeatureImageContent> image,
                   std::string buttonTitle);

    // The four pages of this version, in order, each with a new id.
    static std::vector<NewFeatureItem> currentItems();
};

// The version of the pages: the sheet shows while "lastSeenFeatureVersion"
// holds anything else, and its presenter stores it when the sheet closes.
inline constexpr const char* kNewFeatureVersion = "5";
bool shouldShowNewFeatureSheet(const std::string& lastSeenFeatureVersion);

} // namespace velisto
