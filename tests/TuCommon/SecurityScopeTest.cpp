#include "TuCommon/SecurityScope.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

TEST(SecurityScope, AccessIsBalancedAroundEveryUse) {
    const auto file = test::makeTempDir("scope") / "clip.mov";
    std::ofstream(file) << "bytes";
    EXPECT_EQ(securityScopeBalance(file), 0);

    int calls = 0;
    withSecurityScopedAccess(file, [&](const std::filesystem::path& path) {
        ++calls;
        EXPECT_EQ(path, file);
        EXPECT_EQ(securityScopeBalance(file), 1);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(securityScopeBalance(file), 0);

    toggleSecurityScopedAccess(file, false);
    EXPECT_EQ(securityScopeBalance(file), 1);
    toggleSecurityScopedAccess(file, true);
    EXPECT_EQ(securityScopeBalance(file), 0);

    EXPECT_EQ(data(file), "bytes");
    auto missing = data(file.parent_path() / "missing");
    EXPECT_FALSE(missing);
    EXPECT_EQ(securityScopeBalance(file), 0);
    EXPECT_EQ(securityScopeBalance(file.parent_path() / "missing"), 0);
}

} // namespace
} // namespace velisto
