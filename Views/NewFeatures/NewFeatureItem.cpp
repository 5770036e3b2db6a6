#include "Views/NewFeatures/NewFeatureItem.h"

#include "TuCommon/Uuid.h"

namespace velisto {

NewFeatureItem::NewFeatureItem(std::string title, std::string description,
                               std::optional<NewFeatureImageContent> image, std::string buttonTitle)
    : id(makeUUIDString()), title(std::move(title)), description(std::move(description)),
      image(std::move(image)), buttonTitle(std::move(buttonTitle)) {}

std::vector<NewFeatureItem> NewFeatureItem::currentItems() {
    using Kind = NewFeatureImageContent::Kind;
    return {
        NewFeatureItem(
            "Color Wheels",
            "Shape shadows, midtones, highlights, and overall color balance with Lift, Gamma, Gain, and "
            "Offset wheels.",
            NewFeatureImageContent{Kind::regularNamed, "newFeatureColorWheels", {}}, "Next"),
        NewFeatureItem(
            "Color Mixer",
            "Mix red, green, and blue channels, swap colors, or create custom black-and-white looks.",
            NewFeatureImageContent{Kind::regularNamed, "newFeatureColorMixer", {}}, "Next"),
        NewFeatureItem(
            "Color Separation",
            "Keep skin tones or another chosen color anchored while expanding the rest of the palette "
            "into complementary contrast.",
            NewFeatureImageContent{Kind::splitNamed, "newFeatureColorSeparationBefore",
                                   "newFeatureColorSeparationAfter"},
            "Next"),
        NewFeatureItem(
            "Color Slice",
            "Fine-tune hue, density, and saturation for each color family. Hold Show Mask to preview the "
            "area affected by the selected slice.",
            NewFeatureImageContent{Kind::regularNamed, "newFeatureColorSlice", {}}, "Get Started"),
    };
}

bool shouldShowNewFeatureSheet(const std::string& lastSeenFeatureVersion) {
    return lastSeenFeatureVersion != kNewFeatureVersion;
}

} // namespace velisto
