/*
 * Checks what goes into a staggered export: the staged copy of the grade and its mask layers, the
 * tag naming the chosen panels, and the decoded source photo. The staging test runs one fixed
 * grade through a table of selections and compares each result record by record with the original.
 * The photo tests write small images to a temporary folder and load them back, checking
 * orientation, alpha and the error for each kind of failure.
 */
#include "Features/DebugViews/AutoEdit/Staggered/StaggeredExportInputs.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "GradingTools/Store/FilterProperty.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/ImageIO/SyntheticDng.h"
#include "TuCommon/AppErrors.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

using Types = EditorFilterTypes;

// Looks at the value alone; whether the filter is switched off is compared separately through
// disabled().
bool isDefault(const EditorFilters& store, Types type) {
    return !store.config(type).value.isModified();
}

// A crop, a LUT, a colour grade colour and exposure; the LUT and exposure
// switched off.
std::shared_ptr<EditorFilters> makeGrade() {
    auto store = std::make_shared<EditorFilters>();
    store->modify(FilterProperty::crop, [](FilterSliderConfig& record) {
        record.value = payload::Crop{.normalizedRect = RectF{{0, 0}, {0.5, 1}}};
    });
    store->modify(FilterProperty::luts, [](FilterSliderConfig& record) {
        payload::Luts luts;
        luts.luts.push_back({});
        luts.luts.back().lut.path = "/nowhere/look.cube";
        record.value = luts;
    });
    store->modify(FilterProperty::colorGrade, [](FilterSliderConfig& record) {
        record.value.get<payload::ColorGrading>()->shadowColor.colorValue = RGB{0.2, 0.4, 1.0};
    });
    store->modify(FilterProperty::exposure,
                  [](FilterSliderConfig& record) { record.value.get<SliderConfig>()->currentValue = 1; });
    // Switched off with their values intact, so a dropped record can be told apart from one that
    // is merely disabled.
    store->setDisabled({Types::luts, Types::exposure});
    return store;
}

TEST(StaggeredInputsTest, StagingKeepsOrDropsTheChosenPanels) {
    const auto grade = makeGrade();
    struct Case {
        // The panels picked by the user, which includeOnly turns into either the ones to keep or
        // the ones to drop.
        std::set<SliderGroup> selection;
        bool includeOnly;
        // Which of crop, LUT, colour grade, exposure keep the grade's record.
        bool crop, lut, colorGrade, exposure;
        DisabledFilters disabled;
    };
    // The crop survives in each row, whatever is chosen. With {luts} and includeOnly, the LUT
    // stays and colour grade and exposure go; with {luts} and no includeOnly, it is the other way
    // round. An empty selection therefore keeps no panel in the first mode and all of them in the
    // second. A disabled flag stays only where its record does, so dropping exposure also removes
    // it from the disabled set.
    const Case cases[] = {
        {{}, true, true, false, false, false, {}},
        {{}, false, true, true, true, true, {Types::luts, Types::exposure}},
        {{SliderGroup::luts}, true, true, true, false, false, {Types::luts}},
        {{SliderGroup::luts}, false, true, false, true, true, {Types::exposure}},
        {{SliderGroup::colorGrade}, true, true, false, true, false, {}},
        {{SliderGroup::colorGrade}, false, true, true, false, true, {Types::luts, Types::exposure}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.includeOnly ? "include " : "exclude ") << c.selection.size()
                     << (c.selection.empty() ? "" : std::string(rawValue(*c.selection.begin()))));
        const auto staged = stagedFilters(*grade, c.selection, c.includeOnly);
        // Staging has to return a store of its own: the same grade serves the next rows, and edits
        // to it would carry over.
        ASSERT_NE(staged, grade);
        const auto kept = [&](Types type) { return staged->config(type) == grade->config(type); };
        EXPECT_EQ(kept(Types::crop), c.crop);
        EXPECT_EQ(kept(Types::luts), c.lut);
        EXPECT_EQ(kept(Types::colorGrade), c.colorGrade);
        EXPECT_EQ(kept(Types::exposure), c.exposure);
        for (Types type : {Types::luts, Types::colorGrade, Types::exposure})
            if (!kept(type))
                EXPECT_TRUE(isDefault(*staged, type));
        EXPECT_EQ(staged->disabled(), c.disabled);

        // Every mask layer is staged the same way from its own store.
        ImageLayers::Container layer;
        layer.id = "L";
        // A layer that is switched off must come out switched off, with its id unchanged.
        layer.isEnabled = false;
        layer.filter = makeGrade();
        const auto layers = stagedMaskLayers({layer}, c.selection, c.includeOnly);
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0].id, "L");
        EXPECT_FALSE(layers[0].isEnabled);
        // The layer's store is copied too, so staging leaves the live mask layer alone.
        EXPECT_NE(layers[0].filter, layer.filter);
        EXPECT_EQ(layers[0].filter->config(Types::luts) == layer.filter->config(Types::luts), c.lut);
        EXPECT_EQ(layers[0].filter->disabled(), c.disabled);
    }
    EXPECT_TRUE(stagedMaskLayers({}, {SliderGroup::luts}, true).empty());
}

TEST(StaggeredInputsTest, SelectionTagFollowsTheDisplayOrder) {
    EXPECT_EQ(selectionFileTag({}), "");
    // Balance is written first but comes out last, because the tag follows the display order.
    // Spaces in the titles become underscores.
    EXPECT_EQ(selectionFileTag({SliderGroup::balance, SliderGroup::colorSpaceTransform}),
              "Color_Space_Transform_Balance");
    const auto ordered = orderedSelection({SliderGroup::tetra, SliderGroup::colorSpaceTransform});
    EXPECT_EQ(ordered.front(), SliderGroup::colorSpaceTransform);
}

TEST(StaggeredInputsTest, RawDecodesAtFullScaleTurnedUprightOnce) {
    const auto path = test::makeTempDir() / "turned.dng";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the photo is loaded.
    std::ofstream(path, std::ios::binary) << test::syntheticDng({.orientation = 6});
    auto image = loadSourcePhoto(path, ColorSpaceType::sRGB, false);
    ASSERT_TRUE(image) << image.error().detail;
    // Orientation 6 swaps the axes, so the stored height becomes the width.
    EXPECT_EQ((*image)->extent(), (Rect{0, 0, test::kDngHeight, test::kDngWidth}));
    // A quarter turn clockwise puts the stored top-left red patch top right
    // (turned twice it would sit bottom right).
    const PixelBuffer pixels = test::renderRGBA8(*image);
    // Samples four pixels in from the right edge on row 4, inside the patch and clear of the
    // border. Four bytes make one pixel, hence the factor.
    const auto* topRight = pixels.row<std::uint8_t>(4) + 4 * (pixels.width() - 4);
    EXPECT_GT(topRight[0], topRight[1] + 40);
    EXPECT_GT(topRight[0], topRight[2] + 40);
}

TEST(StaggeredInputsTest, PhotosDecodeUprightWithTheirAlpha) {
    const auto folder = test::makeTempDir();
    // Stored 4 x 2, shown turned a quarter clockwise (EXIF 6): upright 2 x 4.
    ImageWriteOptions rotated;
    rotated.format = ImageFileFormat::JPEG;
    rotated.metadata = ImageMetadata{.orientation = 6, .make = std::string("Velisto")};
    const auto jpeg = folder / "turned.jpg";
    ASSERT_TRUE(writeImage(test::solidBuffer(4, 2, 200, 100, 50), jpeg, rotated));
    auto upright = loadSourcePhoto(jpeg, ColorSpaceType::sRGB, false);
    ASSERT_TRUE(upright) << upright.error().detail;
    EXPECT_EQ((*upright)->extent(), (Rect{0, 0, 2, 4}));
    const auto metadata = imageMetadata(jpeg);
    ASSERT_TRUE(metadata);
    // The pixels are already turned, so the metadata has to say upright too, or a file written
    // with it would be turned a second time. The make passes through unchanged.
    EXPECT_EQ(metadata->orientation, 1);
    EXPECT_EQ(metadata->make, "Velisto");

    const auto png = test::writePhoto(folder / "glass.png", test::solidBuffer(3, 3, 255, 0, 0, 128));
    for (bool keepsAlpha : {true, false}) {
        auto loaded = loadSourcePhoto(png, ColorSpaceType::sRGB, keepsAlpha);
        ASSERT_TRUE(loaded);
        const PixelBuffer pixels = test::renderRGBA8(*loaded);
        // Byte 7 is the alpha of pixel 1 (4 * 1 + 3), which on row 1 is the centre of the 3 x 3
        // image. Dropping alpha makes it opaque, 255.
        EXPECT_NEAR(pixels.row<std::uint8_t>(1)[7], keepsAlpha ? 128 : 255, 2) << keepsAlpha;
    }

    // Having no URL and having a URL with no file behind it are different errors.
    auto noURL = loadSourcePhoto(std::nullopt, ColorSpaceType::sRGB, false);
    ASSERT_FALSE(noURL);
    EXPECT_EQ(noURL.error(), VelistoError(VelistoError::Kind::RenderImageFailed).toError());
    auto missing = loadSourcePhoto(folder / "gone.jpg", ColorSpaceType::sRGB, false);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), VelistoError(VelistoError::Kind::CannotLoadImage).toError());
    std::ofstream(folder / "broken.jpg") << "not an image";
    auto broken = loadSourcePhoto(folder / "broken.jpg", ColorSpaceType::sRGB, false);
    ASSERT_FALSE(broken);
    // Only the code is compared, so the detail text of a decoding failure is free to differ.
    EXPECT_EQ(broken.error().code, VelistoError(VelistoError::Kind::CannotLoadImage).toError().code);
    EXPECT_FALSE(imageMetadata(std::nullopt));
    EXPECT_FALSE(imageMetadata(folder / "broken.jpg"));
}

} // namespace
} // namespace velisto
