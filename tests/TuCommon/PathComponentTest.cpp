/*
 * Checks the functions that turn outside text into a single file name and those that keep
 * deletions within one folder. The name tests compare texts alone, while the containment test
 * builds real folders and a symbolic link, since its answers depend on what is on disk.
 */
#include "TuCommon/PathComponent.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {

// An expected value of nullopt means that the name is refused, not repaired.
struct SanitizeCase {
    std::string input;
    std::optional<std::string> expected;
};

TEST(PathComponent, SanitizerTable) {
    // Separators, control characters and invalid UTF-8 bytes become underscores, while spaces at
    // the ends are cut. A newline at the end counts as a control character and so leaves an
    // underscore. Names of nothing but dots and spaces are refused. The text with a NUL gives its
    // length of 8, because the constructor would otherwise stop at that byte.
    const std::vector<SanitizeCase> cases = {
        {"My LUT", "My LUT"},
        {"Café Noir.cube", "Café Noir.cube"},
        {"../../etc", ".._.._etc"},
        {"a/b\\c", "a_b_c"},
        {"..", std::nullopt},
        {".", std::nullopt},
        {" . . ", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"  padded  ", "padded"},
        {std::string("nul\0byte", 8), "nul_byte"},
        {"tab\there\n", "tab_here_"},
        {"del\x7f", "del_"},
        {"bad\xff utf8", "bad_ utf8"},
        {".staging", ".staging"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitizedPathComponent(c.input), c.expected) << "input: " << c.input;
}

TEST(PathComponent, LongNamesAreCutAtACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 150; ++i)
        name += "é"; // two bytes each
    const auto sanitized = sanitizedPathComponent(name);
    ASSERT_TRUE(sanitized);
    EXPECT_LE(sanitized->size(), kMaxPathComponentBytes);
    // Each character takes two bytes, so an odd size would mean that one was cut in half.
    EXPECT_EQ(sanitized->size() % 2, 0u);
    // Cleaning a cleaned name must change nothing, or a stored name would fail a later check.
    EXPECT_EQ(sanitizedPathComponent(*sanitized), sanitized);
}

TEST(PathComponent, CheckedRejectsAnythingTheSanitizerWouldChange) {
    EXPECT_EQ(checkedPathComponent("UserProjects").value(), "UserProjects");
    for (const std::string bad : {"..", "a/b", "", " x", "x\n"})
        EXPECT_FALSE(checkedPathComponent(bad).has_value()) << bad;
}

TEST(PathComponent, ContainmentAndGuardedDelete) {
    const auto folder = test::makeTempDir("contain");
    const auto outside = test::makeTempDir("outside");
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(folder / "sub" / "file.txt") << "x";
    std::ofstream(outside / "keep.txt") << "x";
    // The link lies inside the folder but leads out of it, which separates the place of an item
    // from the place it points to.
    std::filesystem::create_directory_symlink(outside, folder / "link");

    EXPECT_TRUE(isInsideFolder(folder / "sub" / "file.txt", folder));
    EXPECT_TRUE(isInsideFolder(folder / "missing" / "x", folder));
    EXPECT_FALSE(isInsideFolder(folder, folder));
    // Going up twice from "sub" ends at the folder's parent, so the path has to be resolved before
    // it is compared: its text still begins with the folder.
    EXPECT_FALSE(isInsideFolder(folder / "sub" / ".." / "..", folder));
    EXPECT_FALSE(isInsideFolder(folder / ".." / "outside-1" / "keep.txt", folder));
    EXPECT_FALSE(isInsideFolder(folder / "link" / "keep.txt", folder)) << "through a link to outside";
    EXPECT_TRUE(isInsideFolder(folder / "link", folder)) << "the link itself lies inside";

    EXPECT_FALSE(removeItemInside(outside / "keep.txt", folder).has_value());
    EXPECT_FALSE(removeItemInside(folder / "link" / "keep.txt", folder).has_value());
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));

    // The link is removed as an item of its own. Following it here would delete the other folder's
    // content.
    EXPECT_TRUE(removeItemInside(folder / "link", folder).has_value());
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt")) << "deleting the link keeps its target";
    EXPECT_TRUE(removeItemInside(folder / "sub", folder).has_value());
    EXPECT_FALSE(std::filesystem::exists(folder / "sub"));
    EXPECT_TRUE(removeItemInside(folder / "sub", folder).has_value()) << "a missing target is no error";
}

} // namespace velisto
