/*
 * Checks how an error becomes an alert, first on ErrorAlertViewModel alone and then through the
 * QML ErrorAlert bound to it. An error comes in by setError or from an ErrorAlertModel, sets the
 * title, message and presented state, and leaves through acknowledge, which the OK button also
 * triggers. The last two tests load a small screen, hand it a pointer to the view model and poll,
 * because a popup opens and closes over time. The final one also reads the Qt message log to see
 * that no window warning is printed.
 */
#include "Platform/UI/ErrorAlertViewModel.h"
#include "support/QmlHarness.h"
#include "support/QtMessageLog.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velisto {

using ErrorAlertUi = test::QmlHarness;

namespace {
// Each call builds a new Error with the same fields, so setting or sending it twice tests
// comparison by value, not by identity.
Error exportFailed() {
    return Error{"Velisto.Export", 4, "Export failed",
                 "Please try again. If the problem persists, try a different export format.", "encoder: -22"};
}
} // namespace

TEST(ErrorAlertViewModel, ShowsDescriptionAsTitleAndSuggestionAsMessage) {
    ErrorAlertViewModel model;
    // Attached before the first setError, so that the count of 1 at the end covers both calls.
    QSignalSpy spy(&model, &ErrorAlertViewModel::errorChanged);
    EXPECT_FALSE(model.presented());
    model.setError(exportFailed());
    EXPECT_TRUE(model.presented());
    EXPECT_EQ(model.title(), "Export failed");
    EXPECT_EQ(model.message(), "Please try again. If the problem persists, try a different export format.");
    EXPECT_EQ(model.buttonTitle(), "OK");
    model.setError(exportFailed());
    EXPECT_EQ(spy.count(), 1) << "setting the same error again is no change";
}

TEST(ErrorAlertViewModel, WithoutSuggestionTheMessageIsEmpty) {
    ErrorAlertViewModel model;
    model.setError(Error{"Velisto", 1, "Failed to load image", "", ""});
    EXPECT_TRUE(model.presented());
    EXPECT_TRUE(model.message().isEmpty());
}

TEST(ErrorAlertViewModel, FollowsTheEngineSideModel) {
    ErrorAlertModel engineModel;
    ErrorAlertViewModel model(engineModel);
    QSignalSpy spy(&model, &ErrorAlertViewModel::errorChanged);
    // No event loop runs between the send and the checks, so the view model has to follow the
    // engine model within the call itself.
    engineModel.error.send(exportFailed());
    EXPECT_TRUE(model.presented());
    EXPECT_EQ(model.title(), "Export failed");
    engineModel.error.send(exportFailed());
    EXPECT_EQ(spy.count(), 1);
    model.acknowledge();
    // Acknowledging clears the error at its source as well, not just in the view model. The count
    // then goes from 1 to 2: one change for the error arriving, one for it going, and none for the
    // repeated send.
    EXPECT_FALSE(engineModel.error.value().has_value());
    EXPECT_EQ(spy.count(), 2);
}

TEST(ErrorAlertViewModel, AcknowledgeClearsTheBoundError) {
    ErrorAlertViewModel model;
    model.setError(exportFailed());
    model.acknowledge();
    EXPECT_FALSE(model.error().has_value());
    EXPECT_FALSE(model.presented());
}

// The alert pattern: a screen binds an ErrorAlert to its view model's
// ErrorAlertViewModel; the error shows the alert, "OK" clears it.
TEST_F(ErrorAlertUi, AlertShowsTheBoundErrorAndOkClearsIt) {
    ErrorAlertViewModel model;
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.UI
Rectangle {
    required property ErrorAlertViewModel alertModel
    color: Theme.background
    ErrorAlert { model: alertModel }
}
)",
                     {{"alertModel", QVariant::fromValue(&model)}}));
    QObject* alert = findObject("errorAlert");
    ASSERT_TRUE(alert);
    // The alert object exists from the start and stays hidden while there is no error.
    EXPECT_FALSE(alert->property("visible").toBool());

    model.setError(exportFailed());
    // A popup's "opened" turns true when its enter transition has finished, so the texts and the
    // screenshot below see the alert at rest.
    ASSERT_TRUE(waitFor([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("title").toString(), "Export failed");
    EXPECT_EQ(findItem("errorAlertMessage")->property("text").toString(), model.message());
    screenshot("alert-shown");

    click("errorAlertButton");
    // The model is cleared by the click itself, while the popup may still run its exit transition;
    // hence a plain check here and a wait on the next line.
    EXPECT_FALSE(model.error().has_value());
    EXPECT_TRUE(waitFor([&] { return !alert->property("visible").toBool(); }));
}

// An error that comes while its screen sits in a sheet not open yet (the
// settings sheet's, on a read-only app folder): the alert waits for a
// window instead of failing to open, and shows with the sheet.
TEST_F(ErrorAlertUi, AnAlertInAClosedSheetOpensWithTheSheet) {
    ErrorAlertViewModel model;
    // Created before the load, so that warnings printed while the screen is being built count too.
    test::QtMessageLog log;
    QObject* screen = load(R"(
import QtQuick
import Velisto.UI
Rectangle {
    id: screen
    required property ErrorAlertViewModel alertModel
    property bool showingSheet: false
    color: Theme.background
    BottomSheet {
        objectName: "sheet"
        presented: screen.showingSheet
        onDismissRequested: screen.showingSheet = false
        Item {
            width: 390; height: 300
            ErrorAlert { model: screen.alertModel }
        }
    }
}
)",
                           {{"alertModel", QVariant::fromValue(&model)}});
    ASSERT_TRUE(screen);
    model.setError(exportFailed());
    // Fixed: no warning comes, and there is no signal for a warning not logged.
    settle(200);
    EXPECT_EQ(log.matching({"cannot find any window"}), std::vector<std::string>{});
    screen->setProperty("showingSheet", true);
    // Looked up anew on each poll, since the alert may not be there until the sheet builds its
    // content. The && stops at a null result before the property is read.
    QObject* alert = nullptr;
    EXPECT_TRUE(waitFor(
        [&] { return (alert = findObject("errorAlert", false)) && alert->property("opened").toBool(); }));
    screenshot("alert-in-sheet");
    // Checked a second time because opening the sheet is another moment at which the warning could
    // appear.
    EXPECT_EQ(log.matching({"cannot find any window"}), std::vector<std::string>{});
}

} // namespace velisto
