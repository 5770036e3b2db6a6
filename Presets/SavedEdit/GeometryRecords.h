#pragma once

#include "Presets/SavedEdit/FilterValues.h"
#include "Presets/SavedEdit/MirroredSliders.h"

#include "GradingTools/Values/EditorFilterValue.h"

#include <optional>
#include <tuple>

// The saved records of the geometry and display filters, the colour space
// transform and the crop. Slider numbers hold filter values; crop geometry is
// stored as it is, neither clamped nor checked. Unless a record says
// otherwise, a missing key or a value of the wrong type fails the record.
namespace velisto {

// "k1", "k2", "caStrength", "scale", then "edgeTransparent" (false when missing).
struct FilterValues::LensDistortion : MirroredSliders<payload::LensDistortion> {
    bool edgeTransparent = false;

    static constexpr auto keysAfter() {
        return std::tuple{json::keyOr("edgeTransparent", &LensDistortion::edgeTransparent)};
    }
};

// Seven numbers; "interlace" 0.5 and "rollBar" 0.0 when missing.
struct FilterValues::CRTEmulation : MirroredSliders<payload::CRTEmulation> {
    static constexpr LenientNumber lenientNumbers[] = {{"interlace", 0.5}, {"rollBar", 0.0}};
};

// The preset's raw name, then "customRatio", "scale", "panX", "panY".
struct FilterValues::Blanking : MirroredSliders<payload::Blanking> {
    AspectRatioPreset preset = AspectRatioPreset::off;

    static constexpr auto keysBefore() { return std::tuple{json::key("preset", &Blanking::preset)}; }
};

// Input and output spaces and curves by raw name; the working space, curve
// and tone-mapping choice are optional and stay absent when missing.
struct FilterValues::ColorSpaceTransform {
    using ColorSpace = payload::ColorSpaceTransform::ColorSpace;
    using Gamma = payload::ColorSpaceTransform::Gamma;

    ColorSpace inputColorSpace = ColorSpace::timeline;
    Gamma inputGamma = Gamma::timeline;
    ColorSpace outputColorSpace = ColorSpace::timeline;
    Gamma outputGamma = Gamma::timeline;
    std::optional<ColorSpace> timelineColorSpace;
    std::optional<Gamma> timelineGamma;
    std::optional<bool> toneMapping;

    static constexpr auto jsonKeys() {
        using C = ColorSpaceTransform;
        return std::tuple{json::key("inputColorSpace", &C::inputColorSpace),
                          json::key("inputGamma", &C::inputGamma),
                          json::key("outputColorSpace", &C::outputColorSpace),
                          json::key("outputGamma", &C::outputGamma),
                          json::key("timelineColorSpace", &C::timelineColorSpace),
                          json::key("timelineGamma", &C::timelineGamma),
                          json::key("toneMapping", &C::toneMapping)};
    }
};

// The crop rectangle (fractions of the image, y from the top) and the crop
// editor's state.
struct FilterValues::Crop {
    struct CropTransform {
        double offsetX = 0;
        double offsetY = 0;
        double rotation = 0;
        double scale = 0;
        double maskX = 0;
        double maskY = 0;
        double maskWidth = 0;
        double maskHeight = 0;
        bool horizontallyFlipped = false;
        bool verticallyFlipped = false;

        static constexpr auto jsonKeys() {
            using T = CropTransform;
            return std::tuple{json::key("offsetX", &T::offsetX),
                              json::key("offsetY", &T::offsetY),
                              json::key("rotation", &T::rotation),
                              json::key("scale", &T::scale),
                              json::key("maskX", &T::maskX),
                              json::key("maskY", &T::maskY),
                              json::key("maskWidth", &T::maskWidth),
                              json::key("maskHeight", &T::maskHeight),
                              json::key("horizontallyFlipped", &T::horizontallyFlipped),
                              json::key("verticallyFlipped", &T::verticallyFlipped)};
        }
    };

    // Corners top-left, top-right, bottom-left, bottom-right, normalised.
    struct CropRegion {
        double topLeftX = 0;
        double topLeftY = 0;
        double topRightX = 0;
        double topRightY = 0;
        double bottomLeftX = 0;
        double bottomLeftY = 0;
        double bottomRightX = 0;
        double bottomRightY = 0;

        static constexpr auto jsonKeys() {
            using R = CropRegion;
            return std::tuple{
                json::key("topLeftX", &R::topLeftX),         json::key("topLeftY", &R::topLeftY),
                json::key("topRightX", &R::topRightX),       json::key("topRightY", &R::topRightY),
                json::key("bottomLeftX", &R::bottomLeftX),   json::key("bottomLeftY", &R::bottomLeftY),
                json::key("bottomRightX", &R::bottomRightX), json::key("bottomRightY", &R::bottomRightY)};
        }
    };

    struct CropInfo {
        double translationX = 0;
        double translationY = 0;
        double rotation = 0;
        double scaleX = 0;
        double scaleY = 0;
        double cropWidth = 0;
        double cropHeight = 0;
        double imageViewWidth = 0;
        double imageViewHeight = 0;
        std::optional<CropRegion> cropRegion;

        static constexpr auto jsonKeys() {
            using I = CropInfo;
            return std::tuple{json::key("translationX", &I::translationX),
                              json::key("translationY", &I::translationY),
                              json::key("rotation", &I::rotation),
                              json::key("scaleX", &I::scaleX),
                              json::key("scaleY", &I::scaleY),
                              json::key("cropWidth", &I::cropWidth),
                              json::key("cropHeight", &I::cropHeight),
                              json::key("imageViewWidth", &I::imageViewWidth),
                              json::key("imageViewHeight", &I::imageViewHeight),
                              json::key("cropRegion", &I::cropRegion)};
        }
    };

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::optional<CropTransform> transform;
    std::optional<CropInfo> cropInfo;

    static constexpr auto jsonKeys() {
        using C = Crop;
        return std::tuple{json::key("x", &C::x),
                          json::key("y", &C::y),
                          json::key("width", &C::width),
                          json::key("height", &C::height),
                          json::key("transform", &C::transform),
                          json::key("cropInfo", &C::cropInfo)};
    }

    // The crop of the live store, when it has a rectangle.
    static std::optional<Crop> from(const payload::Crop& live);
    // The live crop: always the rectangle, the editor's state when stored.
    payload::Crop liveCrop() const;
};

} // namespace velisto
