/*
 * Checks that makeError, which takes the detail before the suggestion, fills an Error whose
 * initializer has them the other way round.
 */
#include "TuCommon/Error.h"

#include <gtest/gtest.h>

namespace velisto {

TEST(Error, MakeErrorCarriesEveryField) {
    Expected<int> result = makeError("Test", 7, "Failed", "file.cube:3", "Try again.");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), (Error{"Test", 7, "Failed", "Try again.", "file.cube:3"}));
}

} // namespace velisto
