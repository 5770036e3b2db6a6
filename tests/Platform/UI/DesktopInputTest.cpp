#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Platform/UI/ToastCenter.h"
#include "support/QmlHarness.h"

#include <QFont>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace velisto {

// The screen in the app's own window, which keeps the stack of what is
// presented.
class DesktopInputUi : public test::QmlHarness {
protected:
    QObject* loadScreen(const char* qml) {
        return load(qml, {{"toastCenter", QVariant::fromValue(&toasts)},
                          {"deviceTraits", QVariant::fromValue(&traits)}});
    }
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
};

namespace {

// A panel that scrolls up and down, holding a strip that scrolls sideways
// and a short strip with nothing to scroll; a sheet, a cover and a
// popover, each bound to a flag its dismissal clears.
constexpr const char* kScreen = R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
AppWindow {
    id: screen
    visible: true
    property var showing: ({})
    property var dismissals: []
    function reset() { showing = ({}); dismissals = [] }
    function show(name) { const s = Object.assign({}, showing); s[name] = true; showing = s }
    function dismiss(name) {
        const s = Object.assign({}, showing); s[name] = false; showing = s
        dismissals = dismissals.concat([name])
    }
    Flickable {
        id: panel
        objectName: "panel"
        anchors.fill: parent
        contentHeight: column.height
        Column {
            id: column
            width: panel.width
            ListView {
                objectName: "strip"
                width: parent.width; height: 80
                orientation: ListView.Horizontal
                model: 30
                delegate: Rectangle { width: 70; height: 80; color: index % 2 ? "#444" : "#888" }
            }
            ListView {
                objectName: "shortStrip"
                width: parent.width; height: 80
                orientation: ListView.Horizontal
                model: 2
                delegate: Rectangle { width: 70; height: 80; color: "#666" }
            }
            Repeater {
                model: 20
                Rectangle { width: column.width; height: 60; color: index % 2 ? "#222" : "#333" }
            }
        }
    }
    Item { id: anchorItem; x: 20; y: 20; width: 40; height: 40 }
    BottomSheet {
        objectName: "sheet"
        presented: screen.showing.sheet === true
        onDismissRequested: screen.dismiss("sheet")
        Label { text: "Sheet"; padding: 16 }
    }
    FullScreenCover {
        objectName: "cover"
        interactiveDismissDisabled: false
        presented: screen.showing.cover === true
        onDismissRequested: screen.dismiss("cover")
    }
    Popover {
        objectName: "popover"
        anchorItem: anchorItem
        presented: screen.showing.popover === true
        onDismissRequested: screen.dismiss("popover")
        Label { text: "Popover" }
    }
    BottomSheet {
        objectName: "topSheet"
        presented: screen.showing.topSheet === true
        detents: [0.3]
        onDismissRequested: screen.dismiss("topSheet")
        Label { text: "Top sheet"; padding: 16 }
    }
    Menu {
        objectName: "menu"
        MenuItem { text: "Item" }
    }
}
)";

} // namespace

// Escape is a user's dismissal of a presentation: it reaches the screen as
// dismissRequested, as a swipe or a tap outside does.
TEST_F(DesktopInputUi, EscapeDismissesTheTopPresentation) {
    QObject* screen = loadScreen(kScreen);
    ASSERT_TRUE(screen);
    auto dismissals = [&] { return screen->property("dismissals").toStringList(); };
    auto opened = [&](const char* name) { return findObject(name)->property("opened").toBool(); };

    for (const char* name : {"cover", "popover", "sheet"}) {
        QMetaObject::invokeMethod(screen, "show", Q_ARG(QVariant, QString(name)));
        ASSERT_TRUE(waitFor([&] { return opened(name); })) << name;
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return dismissals().endsWith(name) && !opened(name); })) << name;
    }

    EXPECT_EQ(dismissals(), (QStringList{"cover", "popover", "sheet"}));
}

// Over a stack, each Escape dismisses the top-most presentation, the one
// below it next, whatever kinds they are.
TEST_F(DesktopInputUi, EachEscapeDismissesTheNextPresentationDown) {
    QObject* screen = loadScreen(kScreen);
    ASSERT_TRUE(screen);
    auto dismissals = [&] { return screen->property("dismissals").toStringList(); };
    auto opened = [&](const QString& name) { return findObject(name)->property("opened").toBool(); };
    const std::vector<QStringList> stacks = {
        {"sheet", "topSheet"},          {"cover", "sheet"}, {"sheet", "popover"},
        {"cover", "sheet", "topSheet"}, {"sheet", "menu"},
    };

    for (const QStringList& stack : stacks) {
        const std::string label = stack.join(" < ").toStdString();
        QMetaObject::invokeMethod(screen, "reset");
        ASSERT_TRUE(waitFor([&] { return std::ranges::none_of(stack, opened); })) << label;
        for (const QString& name : stack) {
            if (name == "menu")
                QMetaObject::invokeMethod(findObject(name), "open");
            else
                QMetaObject::invokeMethod(screen, "show", Q_ARG(QVariant, name));
            ASSERT_TRUE(waitFor([&] { return opened(name); })) << label << ": " << name.toStdString();
        }
        if (stack.size() == 3)
            screenshot("escape-stack");
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            pressKey(Qt::Key_Escape);
            EXPECT_TRUE(waitFor([&] { return !opened(*it); })) << label << ": " << it->toStdString();
            for (auto below = it + 1; below != stack.rend(); ++below)
                EXPECT_TRUE(opened(*below)) << label << ": " << below->toStdString() << " stays";
        }
        // Each dismissal reaches its screen once (in the order the exits
        // end, which the shortest exit may lead).
        QStringList expected = stack;
        expected.removeAll("menu");
        expected.sort();
        auto dismissed = [&] {
            QStringList sorted = dismissals();
            sorted.sort();
            return sorted;
        };
        EXPECT_TRUE(waitFor([&] { return dismissed() == expected; }))
            << label << ": " << dismissals().join(", ").toStdString();
    }
}

namespace {

// Presentations that only their buttons close: a sheet with a close button,
// one whose close button is hidden (an export running), one without any,
// and an alert over a sheet. Each button counts its presses.
constexpr const char* kButtonsScreen = R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
AppWindow {
    id: screen
    visible: true
    property var showing: ({})
    property var presses: []
    property bool running: false
    property string message: ""
    function show(name) { const s = Object.assign({}, showing); s[name] = true; showing = s }
    function press(name) {
        const s = Object.assign({}, showing); s[name] = false; showing = s
        presses = presses.concat([name])
    }
    required property ErrorAlertViewModel alertModel
    BottomSheet {
        objectName: "closable"
        presented: screen.showing.closable === true
        interactiveDismissDisabled: true
        Column {
            Label { text: "Closable"; padding: 16 }
            Button {
                property bool closesOnEscape: true
                visible: !screen.running
                text: "Close"
                onClicked: screen.press("closable")
            }
            TextField { objectName: "closableField"; width: 200 }
        }
    }
    BottomSheet {
        objectName: "buttonless"
        presented: screen.showing.buttonless === true
        interactiveDismissDisabled: true
        Label { text: "No way out but the app's"; padding: 16 }
    }
    ErrorAlert { objectName: "alert"; model: screen.alertModel }
}
)";

} // namespace

// Escape presses the close or cancel button of the top presentation (once,
// not also as a dismissal), even where no swipe or tap outside may close
// it; with that button hidden, or without one, the presentation stays.
TEST_F(DesktopInputUi, EscapePressesTheTopPresentationsCloseButton) {
    ErrorAlertViewModel alertModel;
    QObject* screen = load(kButtonsScreen, {{"toastCenter", QVariant::fromValue(&toasts)},
                                            {"deviceTraits", QVariant::fromValue(&traits)},
                                            {"alertModel", QVariant::fromValue(&alertModel)}});
    ASSERT_TRUE(screen);
    auto presses = [&] { return screen->property("presses").toStringList(); };
    auto opened = [&](const char* name) { return findObject(name)->property("opened").toBool(); };

    QMetaObject::invokeMethod(screen, "show", Q_ARG(QVariant, QString("closable")));
    ASSERT_TRUE(waitFor([&] { return opened("closable"); }));
    screen->setProperty("running", true);
    pressKey(Qt::Key_Escape);
    settle(200); // nothing to wait for: the sheet must stay
    EXPECT_TRUE(opened("closable")) << "its button hidden, the sheet stays";
    screen->setProperty("running", false);
    // From a text field inside it too.
    findItem("closableField")->forceActiveFocus();
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !opened("closable"); }));
    EXPECT_EQ(presses(), QStringList{"closable"});

    QMetaObject::invokeMethod(screen, "show", Q_ARG(QVariant, QString("buttonless")));
    ASSERT_TRUE(waitFor([&] { return opened("buttonless"); }));
    pressKey(Qt::Key_Escape);
    // Fixed: it stays, and there is no signal for a sheet that does not close.
    settle(200);
    EXPECT_TRUE(opened("buttonless")) << "no close button: it stays";

    // The alert over it goes first, through its button.
    alertModel.setError(Error{"Test", 1, "It broke"});
    ASSERT_TRUE(waitFor([&] { return opened("alert"); }));
    screenshot("escape-alert-over-sheet");
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !opened("alert"); }));
    EXPECT_TRUE(opened("buttonless"));
    EXPECT_EQ(presses(), QStringList{"closable"});
}

// A mouse's vertical wheel scrolls a sideways strip along; over a strip with
// nothing to scroll it scrolls the panel around it, as it does elsewhere.
// Button texts show as the app writes them: the style's upper case is
// not applied.
TEST_F(DesktopInputUi, AButtonShowsItsTextAsWritten) {
    ASSERT_TRUE(load(R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
AppWindow {
    visible: true
    Button { objectName: "button"; text: "Cube 33" }
}
)",
                     {{"toastCenter", QVariant::fromValue(&toasts)},
                      {"deviceTraits", QVariant::fromValue(&traits)}}));
    const QFont font = findObject("button")->property("font").value<QFont>();
    EXPECT_EQ(font.capitalization(), QFont::MixedCase);
}

TEST_F(DesktopInputUi, TheWheelScrollsStripsAndPanels) {
    ASSERT_TRUE(loadScreen(kScreen));
    QQuickItem* panel = findItem("panel");
    QQuickItem* strip = findItem("strip");
    auto x = [&] { return strip->property("contentX").toReal(); };
    auto y = [&] { return panel->property("contentY").toReal(); };

    wheel(strip, {0, -120});
    ASSERT_TRUE(waitFor([&] { return x() > 0; })) << "down goes along";
    EXPECT_EQ(y(), 0) << "the panel stays";
    const qreal along = x();
    wheel(strip, {0, 120});
    EXPECT_TRUE(waitFor([&] { return x() < along; })) << "up goes back";
    ASSERT_TRUE(waitFor([&] { return !strip->property("moving").toBool(); }));
    const qreal back = x();
    wheel(strip, {-120, 0});
    EXPECT_TRUE(waitFor([&] { return x() > back; })) << "a sideways turn still works";

    wheel(findItem("shortStrip"), {0, -120});
    EXPECT_TRUE(waitFor([&] { return y() > 0; })) << "nothing to scroll: the panel scrolls";
    const qreal down = y();
    wheel(panel, {0, -120}, QPointF(panel->width() / 2, panel->height() - 20));
    EXPECT_TRUE(waitFor([&] { return y() > down; }));
    screenshot("wheel-scrolled");
}

// A long notice (the read-only warning names the folder and the cause)
// wraps inside the window instead of running off both sides.
TEST_F(DesktopInputUi, ALongToastWrapsInsideTheWindow) {
    ASSERT_TRUE(loadScreen(kScreen));
    toasts.show("Settings and projects will not be saved (/home/someone/.local/share/velisto/Documents: "
                "Read-only file system)",
                "exclamationmark.triangle.fill", 8000);
    QQuickItem* toast = findItem("toast");
    ASSERT_TRUE(waitFor([&] { return toast->isVisible() && toast->opacity() == 1; }));
    const QRectF frame = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
    EXPECT_GE(frame.left(), 0);
    EXPECT_LE(frame.right(), window()->width());
    QQuickItem* text = findItem("toastText");
    EXPECT_GT(text->property("lineCount").toInt(), 1);
    const QRectF textFrame = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    EXPECT_TRUE(frame.contains(textFrame));
    screenshot("long-toast");
}

} // namespace velisto
