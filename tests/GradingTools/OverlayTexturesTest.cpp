#include "GradingTools/Values/OverlayTextures.h"
#include "GradingTools/Values/EnumCoding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace velisto {
namespace {

using Texture = GrainOverlayFiltersOptions;

TEST(OverlayTextures, CatalogueTitlesImagesAndBlendModes) {
    ASSERT_EQ(allCases<Texture>().size(), 14u);
    EXPECT_EQ(rawValue(Texture::mm32), "mm32");
    EXPECT_EQ(title(Texture::mm32), "35mm");
    EXPECT_EQ(imageName(Texture::mm32), "35mm");
    EXPECT_EQ(title(Texture::scractedL), "Scratched L");
    EXPECT_EQ(imageName(Texture::ripped), "ripped");
    EXPECT_EQ(title(Texture::ripped), "Ripped");
    EXPECT_EQ(imageName(Texture::dustAndHoles), "dustAndHoles");
    EXPECT_FALSE(fromRawValue<Texture>("mm35"));
    EXPECT_FALSE(fromRawValue<Texture>("Ex"));

    std::set<Texture> added;
    for (const Texture texture : allCases<Texture>()) {
        if (blendMode(texture) == "Add") {
            added.insert(texture);
        } else {
            EXPECT_EQ(blendMode(texture), "Overlay");
        }
    }
    EXPECT_EQ(added, (std::set<Texture>{Texture::ripped, Texture::dustAndHoles, Texture::scractedL,
                                        Texture::prismy}));
}

TEST(OverlayTextures, ChoiceEncodingHasNoFallbacks) {
    GrainOverlayFilter none;
    none.intensity = 0.3;
    EXPECT_EQ(none.id.size(), 36u);
    EXPECT_NE(none.id, GrainOverlayFilter{}.id);
    const nlohmann::json json = toJson(none);
    EXPECT_EQ(json.size(), 2u);

    GrainOverlayFilter chosen = none;
    chosen.selected = Texture::kodakTMax;
    const auto decoded = fromJson<GrainOverlayFilter>(toJson(chosen));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->id, chosen.id);
    EXPECT_EQ(decoded->selected, Texture::kodakTMax);
    EXPECT_EQ(decoded->intensity, 0.3);

    EXPECT_FALSE(
        fromJson<GrainOverlayFilter>(nlohmann::json::parse(R"({"id": "A", "intensity": 1})"))->selected);
    for (const char* text : {R"({"id": "A", "intensity": 1, "selected": "mm35"})", R"({"intensity": 1})",
                             R"({"id": "A"})", R"({"id": "A", "intensity": "full"})"}) {
        EXPECT_FALSE(fromJson<GrainOverlayFilter>(nlohmann::json::parse(text))) << text;
    }
}

// As the saved records code it.
TEST(PrintPaperType, StoredAsItsSignedRawValue) {
    using Coding = json::Coding<PrintPaperType>;
    EXPECT_EQ(Coding::encode(PrintPaperType::neutral), 1);
    EXPECT_EQ(Coding::encode(PrintPaperType::none), -1);
    EXPECT_EQ(Coding::decode(nlohmann::json(0)), PrintPaperType::matte);
    EXPECT_EQ(Coding::decode(nlohmann::json(-1)), PrintPaperType::none);
    for (const nlohmann::json& bad :
         {nlohmann::json(3), nlohmann::json(-2), nlohmann::json("1"), nlohmann::json(1.5)}) {
        EXPECT_FALSE(Coding::decode(bad)) << bad.dump();
    }
    EXPECT_EQ(allCases<PrintPaperType>()[1], PrintPaperType::matte);
    EXPECT_EQ(printPaperPickerOrder()[1], PrintPaperType::neutral);
}

} // namespace
} // namespace velisto
