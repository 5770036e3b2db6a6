/*
 * Checks the new-feature sheet at two levels. The plain tests build a model from a page list, a
 * dismissal callback and a picture-ratio lookup, then check heights, the seen-version rule and the
 * paging without any QML. The fixture tests load the real sheet in a small host screen around a
 * view model, click its buttons by object name and read the outcome from both sides. Closing is a
 * round trip there: the view model emits a request, the host counts it and clears its own flag,
 * and the sheet follows that flag. Because layout and animation take time, those tests poll before
 * they assert.
 */
#include "Views/NewFeatures/NewFeatureItem.h"
#include "Views/NewFeatures/NewFeatureSheetModel.h"
#include "Views/NewFeatures/NewFeatureSheetViewModel.h"
#include "support/QmlHarness.h"
#include "support/QtMessageLog.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velisto {

namespace {

// The texts are fixed, so the picture is the one thing that can make the heights differ between
// cases.
NewFeatureItem page(std::optional<NewFeatureImageContent> image) {
    return NewFeatureItem("Page", "Text", std::move(image), "Next");
}

NewFeatureImageContent still(std::string name) {
    return {NewFeatureImageContent::Kind::regularNamed, std::move(name), {}};
}

} // namespace

// A known ratio gives (width - 32) / ratio, held between 150 and 350. At width 392 that is 360 /
// 1.6 = 225; 360 / 0.8 = 450 is cut to 350, and 360 / 4 = 90 is lifted to 150. The page area is
// 142 without a picture and the picture height plus 154 with one, as in 225 + 154 = 379.
TEST(NewFeatureSheetModel, PictureHeightAndPageArea) {
    const std::map<std::string, double> ratios{{"wide", 1.6}, {"tall", 0.8}, {"panorama", 4.0}};
    // A name outside the map gives no ratio, which is how the "missing" case reaches the fixed
    // height of 200 instead of a computed one.
    const auto ratioOf = [&](const std::string& name) -> std::optional<double> {
        const auto it = ratios.find(name);
        return it == ratios.end() ? std::nullopt : std::optional<double>(it->second);
    };
    struct Case {
        const char* name;
        std::optional<NewFeatureImageContent> image;
        double width;
        double imageHeight;
        double pageArea;
    };
    const Case cases[] = {
        {"ratio 1.6", still("wide"), 392, 225, 379},
        {"ratio 0.8 is capped", still("tall"), 392, 350, 504},
        {"ratio 4 is raised", still("panorama"), 392, 150, 304},
        {"width not known yet", still("wide"), 0, 150, 304},
        {"missing asset", still("missing"), 392, 200, 354},
        {"no picture", std::nullopt, 392, 0, 142},
    };
    for (const Case& c : cases) {
        // A new model for each case, so no width or page carries over from the case before.
        NewFeatureSheetModel model({page(c.image)}, {}, ratioOf);
        model.setAvailableWidth(c.width);
        EXPECT_DOUBLE_EQ(model.currentImageHeight(), c.imageHeight) << c.name;
        EXPECT_DOUBLE_EQ(model.pageAreaHeight(), c.pageArea) << c.name;
    }
}

// Only the exact text "5" counts as seen. "50" still shows the sheet, which rules out both a
// prefix match and a numeric "at least 5" comparison.
TEST(NewFeatureSheetModel, TheSeenVersionGate) {
    EXPECT_TRUE(shouldShowNewFeatureSheet(""));
    EXPECT_TRUE(shouldShowNewFeatureSheet("4"));
    EXPECT_TRUE(shouldShowNewFeatureSheet("50"));
    EXPECT_FALSE(shouldShowNewFeatureSheet("5"));
}

// Pages count from 0. The walk is 0, 1, 2, back to 1, close, then 2 and 3. forward() returns false
// while it only turns a page and true when it closes from the last one, so the two closings give
// exactly two dismissals.
TEST(NewFeatureSheetModel, PagingAndOneDismissalPerClosing) {
    int dismissals = 0;
    NewFeatureSheetModel model(NewFeatureItem::currentItems(), [&] { ++dismissals; }, {});
    ASSERT_EQ(model.items().size(), 4u);
    EXPECT_NE(model.items()[0].id, model.items()[1].id);
    EXPECT_FALSE(model.hasBackButton());
    EXPECT_TRUE(model.forwardShowsChevron());
    EXPECT_FALSE(model.forward());
    EXPECT_FALSE(model.forward());
    // Page 2 is the one with the split picture; the UI tests below click forward twice to reach
    // the same page.
    EXPECT_TRUE(model.currentItem()->image->isSplit());
    model.back();
    EXPECT_EQ(model.currentItem()->title, "Color Mixer");
    model.close();
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(model.currentPage(), 1) << "closing leaves the page";
    EXPECT_FALSE(model.forward());
    EXPECT_FALSE(model.forward());
    EXPECT_EQ(model.currentItem()->buttonTitle, "Get Started");
    EXPECT_FALSE(model.forwardShowsChevron());
    EXPECT_TRUE(model.forward());
    EXPECT_EQ(dismissals, 2);

    // No pages: nothing to show, both buttons only close.
    int emptyDismissals = 0;
    // The callback runs once for forward() and once for close(), which makes the two dismissals
    // expected below.
    NewFeatureSheetModel empty({}, [&] { ++emptyDismissals; }, {});
    EXPECT_EQ(empty.currentItem(), nullptr);
    EXPECT_DOUBLE_EQ(empty.currentImageHeight(), 0);
    EXPECT_TRUE(empty.forward());
    empty.close();
    EXPECT_EQ(emptyDismissals, 2);
}

class NewFeatureSheetUi : public test::QmlHarness {
protected:
    // The view model is handed over as a pointer, so the caller keeps ownership and must keep it
    // alive while the screen uses it.
    QObject* loadSheet(NewFeatureSheetViewModel& viewModel) {
        // The host owns the shown flag. The sheet goes away only because the handler clears that
        // flag, so "shown" tells whether a close request got all the way through, and
        // closeRequests tells how often.
        return load(R"(
import QtQuick
import Velisto.NewFeatures
Rectangle {
    id: screen
    required property NewFeatureSheetViewModel viewModel
    property bool shown: true
    property int closeRequests: 0
    color: "#202024"
    NewFeatureSheet {
        presented: screen.shown
        viewModel: screen.viewModel
    }
    Connections {
        target: screen.viewModel
        function onCloseRequested() { screen.closeRequests++; screen.shown = false }
    }
}
)",
                    {{"viewModel", QVariant::fromValue(&viewModel)}});
    }
};

TEST_F(NewFeatureSheetUi, PagesTheStillsAndTheWipeAndClosesOnce) {
    NewFeatureSheetViewModel viewModel;
    int dismissed = 0;
    QObject::connect(&viewModel, &NewFeatureSheetViewModel::dismissed, [&] { ++dismissed; });
    // Set up before the sheet is loaded, so that messages from loading can be checked at the end
    // as well.
    test::QtMessageLog log;
    QObject* screen = loadSheet(viewModel);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return findObject("newFeatureSheet")->property("opened").toBool(); }));
    // Until the layout has given a width, the height is the fallback of 150 and the formula below
    // does not hold. It also needs a width between 272 and 592, where the result stays within the
    // 150 to 350 limits.
    ASSERT_TRUE(waitFor([&] { return viewModel.availableWidth() > 0; }));
    // The bundled pictures are 1.6 wide: (width - 32) / 1.6.
    EXPECT_NEAR(viewModel.imageHeight(), (viewModel.availableWidth() - 32) / 1.6, 0.01);
    waitForStill();
    EXPECT_FALSE(findItem("newFeatureBack")->isVisible());
    screenshot("page-1-still");

    click("newFeatureForward");
    click("newFeatureForward");
    EXPECT_EQ(viewModel.title(), "Color Separation");
    ASSERT_TRUE(waitFor([&] { return findItem("newFeatureWipe", false) != nullptr; }));
    QObject* animation = findObject("newFeatureWipeAnimation");
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->property("running").toBool());
    // About half-way through the first wipe.
    const QVariantList steps = viewModel.wipeSteps();
    // The next lines index the first two steps, so a shorter list has to stop the test here.
    ASSERT_GE(steps.size(), 2);
    const double from = steps[0].toMap()["position"].toDouble();
    const double to = steps[1].toMap()["position"].toDouble();
    QObject* wipeConfig = findItem("newFeatureWipe")->property("config").value<QObject*>();
    ASSERT_TRUE(wipeConfig);
    // The distance from the start is compared, not the position itself, so the check works for a
    // wipe in either direction. Going from 0 to 1 it passes at 0.5, and going from 1 to 0 also at
    // 0.5.
    ASSERT_TRUE(waitFor([&] {
        return std::abs(wipeConfig->property("position").toDouble() - from) >= std::abs(to - from) / 2;
    }));
    screenshot("page-3-wipe");

    // Leaving the page ends its wipe.
    click("newFeatureBack");
    // The animation object has to be gone, not just stopped: leaving the page must take the wipe's
    // items down with it.
    EXPECT_TRUE(waitFor([&] { return findObject("newFeatureWipeAnimation", false) == nullptr; }));
    EXPECT_EQ(viewModel.title(), "Color Mixer");

    // Swiping or Escape does not close it; the close button does, once.
    pressKey(Qt::Key_Escape);
    waitForStill(); // a closing sheet would be sliding away
    EXPECT_TRUE(screen->property("shown").toBool());
    click("newFeatureClose");
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(screen->property("closeRequests").toInt(), 1);
    waitForStill(); // the sheet has slid away
    // The sheet's own files only: the wipe's split view (Velisto.Preview) can
    // report a binding loop of its divider's fade on a loaded machine.
    std::vector<std::string> sheetMessages;
    for (std::string& message : log.matching({"Binding loop", "TypeError"}))
        if (message.find("/NewFeatures/") != std::string::npos)
            sheetMessages.push_back(std::move(message));
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the messages themselves.
    EXPECT_EQ(sheetMessages, std::vector<std::string>{});
}

// With reduced motion the wipe is a cross-fade: the split stays put while
// the before picture fades out over the first step.
TEST_F(NewFeatureSheetUi, UnderReducedMotionTheWipeIsACrossFade) {
    NewFeatureSheetViewModel viewModel;
    ASSERT_TRUE(loadSheet(viewModel));
    QObject* sheet = findObject("newFeatureSheet");
    // Set before the clicks reach the wipe page, so the wipe starts out in its reduced form.
    sheet->setProperty("reduceMotion", true);
    ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
    click("newFeatureForward");
    click("newFeatureForward");
    ASSERT_TRUE(waitFor([&] { return findItem("newFeatureWipe", false) != nullptr; }));
    QObject* wipeConfig = findItem("newFeatureWipe")->property("config").value<QObject*>();
    ASSERT_TRUE(waitFor([&] {
        // The item may not exist at the first polls; a null result just means polling goes on.
        QQuickItem* before = findItem("newFeatureWipeBefore", false);
        return before && before->opacity() < 0.5;
    })) << "the before picture fades out";
    // Read after the fade is more than half done, when a moving split would already have left its
    // place.
    EXPECT_DOUBLE_EQ(wipeConfig->property("position").toDouble(), 1.0) << "the split does not move";
    EXPECT_FALSE(wipeConfig->property("showDivider").toBool());
    screenshot("page-3-cross-fade");
}

TEST_F(NewFeatureSheetUi, GetStartedOnTheLastPageClosesOnce) {
    NewFeatureSheetViewModel viewModel;
    int dismissed = 0;
    QObject::connect(&viewModel, &NewFeatureSheetViewModel::dismissed, [&] { ++dismissed; });
    QObject* screen = loadSheet(viewModel);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return findObject("newFeatureSheet")->property("opened").toBool(); }));
    // Three clicks lead from the first page to the fourth and last; the fourth click further down
    // is the one that closes.
    for (int i = 0; i < 3; ++i)
        click("newFeatureForward");
    EXPECT_EQ(viewModel.forwardTitle(), "Get Started");
    waitForStill();
    screenshot("page-4-last");
    click("newFeatureForward");
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(screen->property("shown").toBool());
}

} // namespace velisto
