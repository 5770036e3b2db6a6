// Where a tip's bubble goes beside its anchor.
#include "Platform/UI/Tips.h"
#include "Platform/UI/TipsStore.h"
#include "support/QmlHarness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace velisto {
namespace {

// A button in a bar along the window's bottom, with a taller panel above
// the bar; the tip points at the button. The bar sits in a scrolled view
// (`scroll`) and can be slid by a transform (`slide`), as a rising sheet is.
constexpr const char* kScreen = R"(
import QtQuick
import Velisto.UI
Item {
    id: screen
    required property TipsStore tips
    property string clearOf
    property real slide: 0
    property real scroll: 0
    Rectangle {
        id: panel
        objectName: "panel"
        x: 16; width: parent.width - 32
        y: parent.height - 300; height: 220
        color: "#333"
    }
    Flickable {
        anchors.fill: parent
        interactive: false
        contentHeight: height + 400
        contentY: screen.scroll
        Rectangle {
            id: bar
            objectName: "bar"
            x: 16; width: screen.width - 32
            y: screen.height - 72; height: 64
            color: "#222"
            transform: Translate { y: screen.slide }
            Rectangle { id: button; objectName: "button"; x: parent.width - 60; y: 12; width: 40; height: 40; color: "#555" }
        }
    }
    TipPopover {
        objectName: "tip"
        tips: screen.tips
        tip: "ExportAsLUTTip"
        anchorItem: button
        arrowEdge: "bottom"
        clearOf: screen.clearOf === "bar" ? bar : screen.clearOf === "panel" ? panel : null
    }
}
)";

class TipPopoverUi : public test::QmlHarness {};

// Above its anchor, a bubble stays clear of the item it is told to keep
// off (the bar, or the panel open over it), the arrow still below it.
TEST_F(TipPopoverUi, ABubbleAboveItsAnchorStaysClearOfTheBar) {
    TipsStore tips(std::filesystem::path(qEnvironmentVariable("VELISTO_HOME").toStdString()) / "tips.json");
    tips.donate(tipkey::exportAsLUTTip);
    ASSERT_TRUE(tips.eligible("ExportAsLUTTip"));
    struct Case {
        const char* clearOf;
        const char* below; // the item the bubble's bottom must be above
    };
    // A tip shows once: the one bubble is moved from case to case.
    QObject* screen = load(kScreen, {{"tips", QVariant::fromValue(&tips)}});
    ASSERT_TRUE(screen);
    QObject* tip = findObject("tip");
    ASSERT_TRUE(waitFor([&] { return tip->property("opened").toBool(); }));
    for (const Case& c : {Case{"", "button"}, Case{"bar", "bar"}, Case{"panel", "panel"}}) {
        SCOPED_TRACE(c.clearOf);
        screen->setProperty("clearOf", QString(c.clearOf));
        waitForStill(); // the bubble has moved clear
        screenshot(std::string("tip-clear-of-") + (*c.clearOf ? c.clearOf : "nothing"));
        QQuickItem* below = findItem(c.below);
        const qreal top = below->mapToScene(QPointF(0, 0)).y();
        const qreal bubbleBottom = tip->property("y").toReal() + tip->property("height").toReal() +
                                   tip->property("arrowSize").toReal();
        EXPECT_LE(bubbleBottom, top);
        EXPECT_FALSE(tip->property("arrowOnTop").toBool()) << "the arrow points down at the anchor";
    }
}

// A bubble follows its anchor when something else moves it: its container
// (a panel that rises after the tip opened), a transform sliding it in, a
// scroll; each move is undone before the next.
TEST_F(TipPopoverUi, ABubbleFollowsAnAnchorMovedByItsContainer) {
    TipsStore tips(std::filesystem::path(qEnvironmentVariable("VELISTO_HOME").toStdString()) /
                   "tips-moved.json");
    tips.donate(tipkey::exportAsLUTTip);
    QObject* screen = load(kScreen, {{"tips", QVariant::fromValue(&tips)}});
    ASSERT_TRUE(screen);
    QObject* tip = findObject("tip");
    ASSERT_TRUE(waitFor([&] { return tip->property("opened").toBool(); }));
    QQuickItem* bar = findItem("bar");
    QQuickItem* button = findItem("button");
    const auto gap = [&] {
        const qreal bubbleBottom = tip->property("y").toReal() + tip->property("height").toReal() +
                                   tip->property("arrowSize").toReal();
        return button->mapToScene(QPointF(0, 0)).y() - bubbleBottom;
    };
    const qreal before = gap();
    ASSERT_GE(before, 0);
    struct Case {
        const char* name;
        std::function<void(qreal)> raise; // raises the button by the distance (lowers it when < 0)
    };
    const auto add = [&](const char* property, qreal by) {
        screen->setProperty(property, screen->property(property).toReal() + by);
    };
    const Case cases[] = {
        {"container", [&](qreal by) { bar->setY(bar->y() - by); }},
        {"transform", [&](qreal by) { add("slide", -by); }},
        {"scroll", [&](qreal by) { add("scroll", by); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qreal top = button->mapToScene(QPointF(0, 0)).y();
        c.raise(150);
        ASSERT_NEAR(button->mapToScene(QPointF(0, 0)).y(), top - 150, 0.5) << "the fixture raised the button";
        ASSERT_TRUE(waitFor([&] { return std::abs(gap() - before) < 0.5; })) << "the bubble rose with it";
        screenshot(std::string("tip-follows-its-") + c.name);
        c.raise(-150);
        ASSERT_TRUE(waitFor([&] { return std::abs(gap() - before) < 0.5; })) << "and came back down";
    }
}

// A click on the bubble itself dismisses the tip, and it does not come back.
TEST_F(TipPopoverUi, AClickOnTheBubbleDismissesTheTip) {
    TipsStore tips(std::filesystem::path(qEnvironmentVariable("VELISTO_HOME").toStdString()) /
                   "tips-clicked.json");
    tips.donate(tipkey::exportAsLUTTip);
    QObject* screen = load(kScreen, {{"tips", QVariant::fromValue(&tips)}});
    ASSERT_TRUE(screen);
    QObject* tip = findObject("tip");
    ASSERT_TRUE(waitFor([&] { return tip->property("opened").toBool(); }));
    waitForStill();
    auto* bubble = qobject_cast<QQuickItem*>(tip->property("contentItem").value<QObject*>());
    ASSERT_TRUE(bubble);
    click(bubble);
    EXPECT_TRUE(waitFor([&] { return !tip->property("visible").toBool(); })) << "the bubble closed";
    EXPECT_FALSE(tips.eligible("ExportAsLUTTip")) << "the tip is done";
}

} // namespace
} // namespace velisto
