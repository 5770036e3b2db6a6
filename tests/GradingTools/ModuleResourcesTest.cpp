#include "GradingTools/Values/ModuleResources.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

std::filesystem::path withBundle(const std::string& name) {
    const auto folder = test::makeTempDir(name);
    std::filesystem::create_directories(folder / "GradingTools_GradingTools.bundle" / "ColorSlice");
    std::ofstream(folder / "GradingTools_GradingTools.bundle" / "ColorSlice" / "depth.f16") << "data";
    return folder;
}

TEST(ModuleResources, TheFirstFolderHoldingTheBundleWins) {
    const auto empty = test::makeTempDir("empty");
    const auto first = withBundle("first");
    const auto second = withBundle("second");
    const std::vector<std::filesystem::path> candidates{{}, empty, first, second};
    const auto bundle = findModuleBundle(candidates);
    ASSERT_TRUE(bundle) << bundle.error().description;
    EXPECT_EQ(bundle->root, (first / "GradingTools_GradingTools.bundle").lexically_normal());
    EXPECT_TRUE(bundle->url("depth", "f16", "ColorSlice"));
    EXPECT_FALSE(bundle->url("saturation", "f16", "ColorSlice"));
}

TEST(ModuleResources, AMissingBundleIsAnError) {
    const std::vector<std::filesystem::path> candidates{test::makeTempDir("nothing")};
    const auto bundle = findModuleBundle(candidates);
    ASSERT_FALSE(bundle);
    EXPECT_EQ(bundle.error().description, "unable to find bundle named GradingTools_GradingTools");
}

TEST(ModuleResources, TheOverrideIsSearchedFirstAndTheBuildTreeFindsTheBundle) {
    const auto candidates = moduleBundleCandidates();
    ASSERT_FALSE(candidates.empty());
    if (const char* override = std::getenv("VELISTO_RESOURCES_DIR")) {
        EXPECT_EQ(candidates.front(), std::filesystem::path(override));
    }
    const auto& bundle = moduleResourceBundle();
    ASSERT_TRUE(bundle) << bundle.error().description;
    EXPECT_EQ(&bundle, &moduleResourceBundle());
}

} // namespace
} // namespace velisto
