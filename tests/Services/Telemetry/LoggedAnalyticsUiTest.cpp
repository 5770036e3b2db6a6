#include "Services/Telemetry/Views/TelemetryObject.h"
#include "TelemetryTestSupport.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using LoggedAnalyticsUi = test::QmlHarness;

// A screen whose sheet carries the screen-view element, as the settings
// sheet does.
constexpr const char* kScreen = R"(
import QtQuick
import Velisto.UI
import Velisto.Telemetry
Rectangle {
    id: screen
    required property TelemetryObject telemetry
    property bool showingSheet: false
    color: Theme.background
    BottomSheet {
        objectName: "sheet"
        presented: screen.showingSheet
        onDismissRequested: screen.showingSheet = false
        Item {
            implicitHeight: 200
            LoggedAnalytics { telemetry: screen.telemetry; screenName: "Settings" }
        }
    }
}
)";

// Opening the sheet twice records two screen views, straight in the
// analytics file: the service (and so every other provider) sees nothing.
TEST_F(LoggedAnalyticsUi, EachAppearanceRecordsOneScreenView) {
    auto recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService service({recorder}, {recorder}, {recorder});
    const auto folder = test::makeTempDir("screen-views");
    auto analytics = std::make_shared<AppAnalyticsProvider>(folder);
    TelemetryObject telemetry(service, analytics);

    QObject* screen = load(kScreen, {{"telemetry", QVariant::fromValue(&telemetry)}});
    ASSERT_TRUE(screen);
    QObject* sheet = findObject("sheet");
    ASSERT_TRUE(sheet);
    // No view is to be recorded, and there is no signal for an absence: a short fixed window.
    settle();
    EXPECT_EQ(test::countLines(analytics->filePath()), 0u) << "a closed sheet recorded a view";

    const auto screenViews = [&] { return test::readJsonLines(analytics->filePath()); };
    screen->setProperty("showingSheet", true);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    ASSERT_TRUE(waitFor([&] { return screenViews().size() == 1; }));

    screen->setProperty("showingSheet", false);
    ASSERT_TRUE(waitFor([&] { return !sheet->property("visible").toBool(); }));
    settle(); // as above: proving that no view is recorded
    EXPECT_EQ(screenViews().size(), 1u);

    screen->setProperty("showingSheet", true);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    ASSERT_TRUE(waitFor([&] { return screenViews().size() == 2; }));
    settle(200); // as above: proving that no third view is recorded

    const auto lines = screenViews();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.at("name"), "screen_view");
        EXPECT_EQ(line.at("parameters"),
                  (nlohmann::json{{"screen_name", "Settings"}, {"screen_class", "View"}}));
    }
    EXPECT_TRUE(recorder->events().empty());
}

// A screen that is on screen before its telemetry object is handed to it
// records its view once that object arrives, and only once.
TEST_F(LoggedAnalyticsUi, AShownScreenWhoseTelemetryArrivesLateRecordsOneView) {
    auto recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService service({recorder}, {recorder}, {recorder});
    const auto folder = test::makeTempDir("late-screen-views");
    auto analytics = std::make_shared<AppAnalyticsProvider>(folder);
    TelemetryObject telemetry(service, analytics);

    QObject* screen = load(R"(
import QtQuick
import Velisto.Telemetry
Item {
    property TelemetryObject telemetry: null
    width: 100
    height: 100
    LoggedAnalytics { telemetry: parent.telemetry; screenName: "Late" }
}
)");
    ASSERT_TRUE(screen);
    settle();
    screen->setProperty("telemetry", QVariant::fromValue(&telemetry));
    const auto screenViews = [&] { return test::readJsonLines(analytics->filePath()); };
    ASSERT_TRUE(waitFor([&] { return screenViews().size() == 1; }));
    settle(); // proving that no second view is recorded
    const auto lines = screenViews();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("parameters"), (nlohmann::json{{"screen_name", "Late"}, {"screen_class", "View"}}));
}

// Events from QML reach the service; undefined and {} stay apart.
TEST_F(LoggedAnalyticsUi, EventsFromQmlKeepTheirParameters) {
    auto recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService service({recorder}, {}, {});
    TelemetryObject telemetry(service, std::make_shared<AppAnalyticsProvider>(test::makeTempDir("events")));
    QObject* root = load(R"(
import QtQuick
import Velisto.Telemetry
Item {
    required property TelemetryObject telemetry
    Component.onCompleted: {
        telemetry.logEvent("bare")
        telemetry.logEvent("empty", {})
        telemetry.logEvent("kinds", {flag: true, count: 3, ratio: 0.5, text: "cube"})
    }
}
)",
                         {{"telemetry", QVariant::fromValue(&telemetry)}});
    ASSERT_TRUE(root);
    const auto events = recorder->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].parameters, std::nullopt);
    EXPECT_EQ(events[1].parameters, TelemetryParameters{});
    EXPECT_EQ(
        events[2].parameters,
        (TelemetryParameters{
            {"flag", true}, {"count", std::int64_t{3}}, {"ratio", 0.5}, {"text", std::string("cube")}}));
}

} // namespace
} // namespace velisto
