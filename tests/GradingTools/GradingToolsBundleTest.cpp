/*
 * Checks how the two kernel libraries are found in a resource bundle: first in a temporary folder
 * without and then with the files, then through the overloads without arguments that serve the
 * whole process.
 */
#include "GradingTools/Values/GradingToolsBundle.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

TEST(GradingToolsBundle, LibrariesAreLookedUpInTheShadersFolder) {
    const ResourceBundle bundle{test::makeTempDir("bundle")};
    // A missing Shaders folder gives an empty result rather than an error.
    EXPECT_FALSE(GradingToolsBundle::filtersLibraryURL(bundle));
    EXPECT_FALSE(GradingToolsBundle::defaultLibraryURL(bundle));

    std::filesystem::create_directories(bundle.root / "Shaders");
    // One byte of content is enough, because the lookup does not read the library.
    std::ofstream(bundle.root / "Shaders" / "GradingFilters.kernellib") << "x";
    std::ofstream(bundle.root / "Shaders" / "ImageEngineDefault.kernellib") << "x";
    const auto filters = GradingToolsBundle::filtersLibraryURL(bundle);
    const auto engine = GradingToolsBundle::defaultLibraryURL(bundle);
    ASSERT_TRUE(filters && engine);
    EXPECT_NE(*filters, *engine);
    EXPECT_EQ(filters->parent_path(), bundle.root / "Shaders");
}

TEST(GradingToolsBundle, ProcessValuesAreResolvedOnce) {
    EXPECT_EQ(&GradingToolsBundle::bundle(), &moduleResourceBundle());
    // Comparing addresses shows that both calls return the same stored object, not two equal
    // results.
    EXPECT_EQ(&GradingToolsBundle::filtersLibraryURL(), &GradingToolsBundle::filtersLibraryURL());
    EXPECT_EQ(GradingToolsBundle::defaultLibraryURL(), GradingToolsBundle::defaultLibraryURL());
}

} // namespace
} // namespace velisto
