#include "Features/VideoDetails/Export/ExportConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velisto {
namespace {

using namespace ExportConfig;
using json::Json;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FitCase {
    std::optional<VideoResolution> resolution;
    std::optional<Size> source;
    Size expected;
};

TEST(ExportConfigTest, RenderSizeFitsTheSourceIntoTheBox) {
    const FitCase cases[] = {
        {VideoResolution::sd480p, Size{1920, 1080}, {854, 480}},
        {VideoResolution::hd720p, Size{1080, 1920}, {720, 1280}},
        {VideoResolution::hd720p, Size{1000, 1000}, {720, 720}},
        {VideoResolution::hd720p, Size{1440, 1080}, {960, 720}},
        {VideoResolution::sd480p, Size{1080, 1350}, {480, 600}},
        {VideoResolution::sd480p, Size{1920, 1088}, {848, 480}},
        {VideoResolution::uhd4K, Size{1280, 720}, {3840, 2160}},
        {VideoResolution::hd720p, std::nullopt, {1280, 720}},
        {VideoResolution::original, std::nullopt, {1920, 1080}},
        {VideoResolution::hd720p, Size{3, 1000}, {4, 1280}},
        {std::nullopt, Size{640, 360}, {640, 360}},
        {VideoResolution::original, Size{641, 361}, {641, 361}},
        {VideoResolution::hd720p, Size{0, 720}, {1280, 720}},
        {VideoResolution::hd720p, Size{-5, 720}, {1280, 720}},
        {VideoResolution::hd720p, Size{kNaN, 720}, {1280, 720}},
        {VideoResolution::hd720p, Size{1920, kNaN}, {1280, 720}},
        {VideoResolution::hd720p, Size{kInf, 720}, {1280, 720}},
        {VideoResolution::hd720p, Size{kInf, kInf}, {1280, 720}},
    };
    for (const FitCase& c : cases) {
        const Size size = renderSize(c.resolution, c.source);
        EXPECT_EQ(size, c.expected) << (c.resolution ? caseName(*c.resolution) : "none") << " from "
                                    << (c.source ? std::to_string(c.source->width) + "x" +
                                                       std::to_string(c.source->height)
                                                 : "none");
    }
}

TEST(ExportConfigTest, BitRatesAndIdentifiers) {
    struct Case {
        BitRate rate;
        std::optional<std::int64_t> bits;
        const char* id;
    };
    const Case cases[] = {
        {BitRate::low(), 8'000'000, "low"},
        {BitRate::medium(), 16'000'000, "medium"},
        {BitRate::high(), 35'000'000, "high"},
        {BitRate::maximum(), 100'000'000, "maximum"},
        {BitRate::custom(0), std::nullopt, "custom-0"},
        {BitRate::custom(-5), std::nullopt, "custom--5"},
        {BitRate::custom(1), 1'000'000, "custom-1"},
        {BitRate::custom(99), 99'000'000, "custom-99"},
        {BitRate::custom(100), 100'000'000, "custom-100"},
        {BitRate::custom(150), 100'000'000, "custom-150"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rate.bitsPerSecond(), c.bits) << c.id;
        EXPECT_EQ(c.rate.id(), c.id);
    }
    EXPECT_NE(BitRate::custom(100), BitRate::maximum());
    EXPECT_EQ(BitRate::custom(25), BitRate::custom(25));
    EXPECT_NE(BitRate::custom(25), BitRate::custom(26));
}

TEST(ExportConfigTest, BitRateStoredFormRoundTrips) {
    EXPECT_EQ(json::encode(BitRate::high()), Json::parse(R"({"high":{}})"));
    EXPECT_EQ(json::encode(BitRate::custom(25)), Json::parse(R"({"custom":{"_0":25}})"));
    EXPECT_EQ(json::encode(BitRate::custom(150)), Json::parse(R"({"custom":{"_0":150}})"));
    for (const BitRate rate : {BitRate::low(), BitRate::medium(), BitRate::high(), BitRate::maximum(),
                               BitRate::custom(25), BitRate::custom(150), BitRate::custom(-5)}) {
        const auto decoded = json::decode<BitRate>(json::encode(rate));
        ASSERT_TRUE(decoded) << rate.id();
        EXPECT_EQ(*decoded, rate);
    }
}

TEST(ExportConfigTest, MalformedBitRatesFail) {
    const char* oneKey = "Invalid number of keys found, expected one.";
    struct Case {
        const char* text;
        const char* description; // nullptr: any error
    };
    const Case cases[] = {
        {R"({})", oneKey},
        {R"({"low":{},"high":{}})", oneKey},
        {R"({"fast":{}})", oneKey},
        {R"({"custom":{}})", nullptr},
        {R"({"custom":{"_0":2.5}})", nullptr},
        {R"({"custom":{"_0":"25"}})", nullptr},
        {R"({"high":3})", nullptr},
        {R"("high")", nullptr},
    };
    for (const Case& c : cases) {
        const auto decoded = json::decode<BitRate>(Json::parse(c.text));
        ASSERT_FALSE(decoded) << c.text;
        if (c.description) {
            EXPECT_NE(json::describe(decoded.error()).find(c.description), std::string::npos)
                << json::describe(decoded.error());
        }
    }
}

TEST(ExportConfigTest, RawValuesAndStoredForms) {
    for (const Codec codec : kAllCodecs) {
        EXPECT_EQ(codecFromRaw(rawValue(codec)), codec);
        EXPECT_EQ(json::decode<Codec>(json::encode(codec)), codec);
    }
    EXPECT_EQ(json::encode(Codec::proRes4444), Json("proRes4444"));
    EXPECT_FALSE(codecFromRaw("HEVC"));
    EXPECT_FALSE(json::decode<Codec>(Json("av1")));

    EXPECT_EQ(json::decode<FileTypes>(Json("mp4")), FileTypes::mp4);
    EXPECT_EQ(json::decode<FileTypes>(Json("mov")), FileTypes::mov);
    EXPECT_FALSE(json::decode<FileTypes>(Json("MP4")));
    EXPECT_FALSE(json::decode<FileTypes>(Json("MOV")));
    EXPECT_EQ(id(FileTypes::mp4), ".mp4");
    EXPECT_EQ(id(FileTypes::mov), ".mov");

    for (const VideoResolution resolution : kAllResolutions) {
        EXPECT_EQ(json::decode<VideoResolution>(json::encode(resolution)), resolution);
    }
    EXPECT_EQ(json::encode(VideoResolution::fullHd), Json(3));
    EXPECT_FALSE(json::decode<VideoResolution>(Json(5)));
    EXPECT_FALSE(json::decode<VideoResolution>(Json(-1)));
    EXPECT_FALSE(json::decode<VideoResolution>(Json("1")));
    EXPECT_EQ(id(VideoResolution::hd720p), "2");
}

} // namespace
} // namespace velisto
