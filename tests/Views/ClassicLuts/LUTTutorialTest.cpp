/*
 * Checks that the folder name decides which tutorial is due and that a tutorial is due only once
 * per defaults store. Asking writes the flag at the same moment, so a second question about the
 * same tutorial gets nothing.
 */
#include "Views/ClassicLuts/LUTTutorial.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Type = LUTTutorialView::TutorialType;

TEST(LUTTutorial, EachTutorialOnceByExactFolderName) {
    DefaultsStore defaults{std::filesystem::path()};
    const auto cineon = [&] { return LUTTutorialView::hasShownCineonTutorial(defaults); };
    const auto rec709 = [&] { return LUTTutorialView::hasShownRec709Tutorial(defaults); };

    for (const char* mismatch :
         {"cineon luts", "CINEON LUTS", "Cineon LUTs", "Color space transform to Rec709", ""}) {
        // Names that differ only in upper or lower case do not match, nor does an empty one. A
        // miss must leave both keys absent, not stored as false.
        EXPECT_FALSE(LUTTutorialView::firstTimeTutorial(mismatch, defaults)) << mismatch;
        EXPECT_FALSE(defaults.contains(LUTTutorialView::kHasShownCineonTutorialKey)) << "no setting written";
        EXPECT_FALSE(defaults.contains(LUTTutorialView::kHasShownRec709TutorialKey));
    }

    EXPECT_EQ(LUTTutorialView::firstTimeTutorial("Cinenon Film Transform", defaults), Type::cinenon);
    EXPECT_TRUE(cineon().value()) << "written when decided, before any sheet shows";
    EXPECT_FALSE(LUTTutorialView::firstTimeTutorial("Cineon LUTS", defaults))
        << "the two names share one flag";
    EXPECT_FALSE(LUTTutorialView::firstTimeTutorial("Cinenon Film Transform", defaults));
    // The cineon calls must not touch the other flag, or the Rec709 tutorial below would no longer
    // be due.
    EXPECT_FALSE(rec709().value());

    EXPECT_EQ(LUTTutorialView::firstTimeTutorial("Color Space Transform To Rec709", defaults), Type::rec709);
    EXPECT_FALSE(LUTTutorialView::firstTimeTutorial("Color Space Transform To Rec709", defaults));
    EXPECT_TRUE(rec709().value());
}

TEST(LUTTutorial, TheOtherCineonNameAlsoShowsItFirst) {
    DefaultsStore defaults{std::filesystem::path()};
    EXPECT_EQ(LUTTutorialView::firstTimeTutorial("Cineon LUTS", defaults), Type::cinenon);
    EXPECT_FALSE(LUTTutorialView::firstTimeTutorial("Cinenon Film Transform", defaults));
}

} // namespace
} // namespace velisto
