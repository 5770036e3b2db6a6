#include "Shell/LaunchOptions.h"

#include <gtest/gtest.h>

namespace velisto {

TEST(LaunchOptions, ParsesTheAppsOwnOptions) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::optional<LaunchOptions> expected;
        const char* error;
    };
    const Case cases[] = {
        {"none", {}, LaunchOptions{}, ""},
        {"Qt options and UI-test markers are left alone",
         {"-ui-testing", "--reverse", "-platform", "offscreen", "-uiTestResetState"},
         LaunchOptions{},
         ""},
        {"help", {"-h"}, LaunchOptions{.showHelp = true}, ""},
        {"unknown option",
         {"--frobnicate"},
         std::nullopt,
         "unknown option '--frobnicate'; see velisto --help"},
        {"Qt option without its value", {"-platform"}, std::nullopt, "-platform needs a value"},
        {"screenshot", {"--screenshot", "out/shot.png"}, LaunchOptions{"out/shot.png", std::nullopt}, ""},
        {"quit after",
         {"--quit-after", "1500"},
         LaunchOptions{std::nullopt, std::chrono::milliseconds(1500)},
         ""},
        {"both",
         {"--quit-after", "0", "--screenshot", "a.PNG"},
         LaunchOptions{"a.PNG", std::chrono::milliseconds(0)},
         ""},
        {"open", {"--open", "photos/coffee.jpg"}, LaunchOptions{.openMedia = "photos/coffee.jpg"}, ""},
        {"open without a value", {"--open"}, std::nullopt, "--open needs a value"},
        {"drive", {"--drive", "-platform", "offscreen"}, LaunchOptions{.drive = true}, ""},
        {"screenshot without a value", {"--screenshot"}, std::nullopt, "--screenshot needs a value"},
        {"value that is an option",
         {"--screenshot", "--quit-after", "5"},
         std::nullopt,
         "--screenshot needs a value"},
        {"screenshot not a png",
         {"--screenshot", "shot.jpg"},
         std::nullopt,
         "--screenshot needs a .png file"},
        {"negative delay",
         {"--quit-after", "-5"},
         std::nullopt,
         "--quit-after needs a number of milliseconds"},
        {"show", {"--show", "luts"}, LaunchOptions{.showScreen = "luts"}, ""},
        {"show the gallery", {"--show", "gallery"}, LaunchOptions{.showScreen = "gallery"}, ""},
        {"open and show together",
         {"--show", "gallery", "--open", "clip.mov"},
         LaunchOptions{.openMedia = "clip.mov", .showScreen = "gallery"},
         ""},
        {"show takes the screen's own spelling",
         {"--show", "LUTs"},
         std::nullopt,
         "--show takes luts or gallery"},
        {"show an unknown screen", {"--show", "editor"}, std::nullopt, "--show takes luts or gallery"},
        {"show without a value", {"--show"}, std::nullopt, "--show needs a value"},
        {"delay not a number",
         {"--quit-after", "soon"},
         std::nullopt,
         "--quit-after needs a number of milliseconds"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseLaunchOptions(c.arguments);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.name;
        if (parsed)
            EXPECT_EQ(*parsed, *c.expected) << c.name;
        else
            EXPECT_EQ(parsed.error().description, c.error) << c.name;
    }
}

// Each screen opens the home screen that holds it; without --show the
// stored choice decides.
TEST(LaunchOptions, TheShownScreenPicksItsHomeScreen) {
    EXPECT_EQ(showScreenOnNewDashboard(LaunchOptions{}), std::nullopt);
    EXPECT_EQ(showScreenOnNewDashboard(LaunchOptions{.showScreen = "luts"}), true);
    EXPECT_EQ(showScreenOnNewDashboard(LaunchOptions{.showScreen = "gallery"}), false);
}

} // namespace velisto
