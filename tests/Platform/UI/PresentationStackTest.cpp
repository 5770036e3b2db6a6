/*
 * Tests the stack that knows which popup is on top, along with the mail composer that presents
 * through it, the confirmation dialog and the sheet that sizes itself to its content. The window
 * scene binds each popup to a flag: setting the flag opens the popup, and a dismissal request
 * clears it again, so state flows both ways between the screen and the stack. Opening and closing
 * are animated, so the tests wait for each change before they go on to the next. The models are
 * also tested alone, without a window.
 */
#include "Platform/UI/PresentationStack.h"
#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/MailComposer.h"
#include "Platform/UI/ToastCenter.h"
#include "support/QmlHarness.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace velisto {

namespace {

// An app window with one popup of each kind, each bound to a flag.
constexpr const char* kWindow = R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
AppWindow {
    id: window
    visible: true
    property bool sheetShown: false
    property bool coverShown: false
    property bool popoverShown: false
    Item { id: anchorItem; objectName: "anchorItem"; x: 100; y: 100; width: 40; height: 40 }
    BottomSheet {
        objectName: "sheet"
        presented: window.sheetShown
        onDismissRequested: window.sheetShown = false
        Label { text: "Sheet"; padding: 16 }
    }
    FullScreenCover {
        objectName: "cover"
        presented: window.coverShown
        onDismissRequested: window.coverShown = false
        Label { text: "Cover"; anchors.centerIn: parent }
    }
    Popover {
        objectName: "popoverItem"
        presented: window.popoverShown
        anchorItem: anchorItem
        onDismissRequested: window.popoverShown = false
        Label { text: "Popover"; padding: 8 }
    }
}
)";

class PresentationUi : public test::QmlHarness {
protected:
    // The window's two context objects are members of the fixture and are handed over as initial
    // properties.
    QObject* loadWindow() {
        return load(kWindow, {{"toastCenter", QVariant::fromValue(&toasts)},
                              {"deviceTraits", QVariant::fromValue(&traits)}});
    }
    // The stack belongs to the window and is read from its property, so loadWindow has to come
    // first.
    PresentationStack* stack() {
        return qvariant_cast<PresentationStack*>(window()->property("presentationStack"));
    }
    // A Qt Quick popup counts as opened only once its enter transition has ended, so waiting for
    // this also waits out the animation.
    bool opened(const QString& name) { return findObject(name)->property("opened").toBool(); }

    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
};

} // namespace

TEST_F(PresentationUi, TopMostIsTheNewestOpenPopupInAnyClosingOrder) {
    QObject* root = loadWindow();
    ASSERT_TRUE(root);
    EXPECT_EQ(stack()->topMost(), window()->contentItem());

    // Each popup is waited for before the next is shown, which fixes their age: sheet, cover,
    // popover.
    root->setProperty("sheetShown", true);
    ASSERT_TRUE(waitFor([&] { return opened("sheet"); }));
    root->setProperty("coverShown", true);
    ASSERT_TRUE(waitFor([&] { return opened("cover"); }));
    root->setProperty("popoverShown", true);
    ASSERT_TRUE(waitFor([&] { return opened("popoverItem"); }));
    EXPECT_EQ(stack()->count(), 3);
    EXPECT_EQ(stack()->topMost(), findObject("popoverItem"));

    // The cover closes while it is not the newest.
    root->setProperty("coverShown", false);
    ASSERT_TRUE(waitFor([&] { return stack()->count() == 2; }));
    EXPECT_EQ(stack()->topMost(), findObject("popoverItem"));
    // The newest popup goes, and the cover below it has already closed, so the top falls back two
    // places to the sheet.
    root->setProperty("popoverShown", false);
    ASSERT_TRUE(waitFor([&] { return stack()->count() == 1; }));
    EXPECT_EQ(stack()->topMost(), findObject("sheet"));

    // Presented above the top, and destroyed once it closes.
    QQmlComponent component(&engine());
    // No flag outside is bound to this sheet, so it answers a dismissal request by clearing its
    // own presented property.
    component.setData(R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
BottomSheet { objectName: "presentedSheet"; property string note; onDismissRequested: presented = false
    Label { text: "Presented"; padding: 16 } }
)",
                      QUrl("qrc:/test/Presented.qml"));
    // The stack destroys the object after it closes. A QPointer turns null when that happens,
    // where a plain pointer would dangle.
    QPointer<QObject> presented = stack()->present(&component, {{"note", "hello"}});
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->property("note").toString(), "hello");
    ASSERT_TRUE(waitFor([&] { return stack()->topMost() == presented.data(); }));
    screenshot("presented-above-sheet");

    bool done = false;
    // Closes the flag-bound sheet and the presented one together. The callback comes when the
    // stack is empty, and the sheet's flag must be cleared by then, or the screen would still
    // believe it is shown.
    stack()->dismissAll([&] { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_FALSE(root->property("sheetShown").toBool()) << "the screen heard of the dismissal";
    EXPECT_TRUE(waitFor([&] { return presented.isNull(); }));
    EXPECT_EQ(stack()->topMost(), window()->contentItem());
}

TEST_F(PresentationUi, TheMailSheetShowsOverTheTopMostPresentation) {
    QObject* root = loadWindow();
    ASSERT_TRUE(root);
    root->setProperty("sheetShown", true);
    ASSERT_TRUE(waitFor([&] { return opened("sheet"); }));
    // From here on this name hides the fixture's opened(), which is why the sheet is waited for
    // above.
    std::vector<QUrl> opened;
    // Records the URL instead of starting a program, and reports success.
    MailComposer composer([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    composer.setPresentationStack(stack());
    composer.present({{"support@velisto.app"},
                      "Bug Report",
                      "<p>Hi</p>",
                      MailAttachment{"logs.txt", "application/txt", "log"}});
    ASSERT_TRUE(waitFor([&] {
        // The composer's sheet may not exist during the first polls, so the lookup is tested
        // before it is compared with the top.
        return findObject("mailComposerSheet", false) &&
               stack()->topMost() == findObject("mailComposerSheet");
    }));
    waitForStill(); // the sheet has risen
    EXPECT_EQ(findObject("mailSubject")->property("text").toString(), "Bug Report");
    EXPECT_EQ(findObject("mailAttachment")->property("text").toString(), "logs.txt");
    screenshot("mail-composer-sheet");
    click("mailShowInFolder");
    ASSERT_EQ(opened.size(), 1u);
    // The first button opens the folder that holds the mail file, the second the file itself.
    EXPECT_EQ(opened.front().toLocalFile().toStdString(), composer.file().parent_path().string());
    click("mailOpenInMailProgram");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back().toLocalFile().toStdString(), composer.file().string());
    // Handing the mail over also closes the composer's sheet, which puts the sheet beneath it back
    // on top.
    EXPECT_TRUE(waitFor([&] { return stack()->topMost() == findObject("sheet"); }));
}

TEST(PresentationStack, NothingIsTopMostWithoutAWindow) {
    // Qt needs an application object before the QML engine is made and events are processed.
    test::uiApplication();
    PresentationStack stack;
    EXPECT_EQ(stack.topMost(), nullptr);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem {}", QUrl());
    EXPECT_EQ(stack.present(&component), nullptr);
    bool done = false;
    // With nothing to dismiss, the callback must still run, or a caller waiting for it would hang.
    // Events are processed once so that a posted callback counts too.
    stack.dismissAll([&] { done = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(done);
}

TEST_F(PresentationUi, EachConfirmationActionRunsOnceAndEscapeRunsCancel) {
    // Declared before the model because the actions capture it by reference.
    std::vector<std::string> ran;
    ConfirmationDialogModel model(
        "Delete all projects?", true, "This can't be undone.",
        {{"Delete", ConfirmationDialogModel::Role::Destructive, [&] { ran.push_back("delete"); }},
         {"Keep", ConfirmationDialogModel::Role::Default, [&] { ran.push_back("keep"); }},
         {"Cancel", ConfirmationDialogModel::Role::Cancel, [&] { ran.push_back("cancel"); }}});
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.UI
Item { id: screen; required property ConfirmationDialogModel model
    ConfirmationDialog { model: screen.model } }
)",
                     {{"model", QVariant::fromValue(&model)}}));
    // Waits for the dialog to be fully open, so that a click or key does not land during the enter
    // transition.
    const auto openAndWait = [&] {
        model.present();
        return waitFor([&] { return findObject("confirmationDialog")->property("opened").toBool(); });
    };
    // Checks visible and not opened: opened already turns false when the exit transition starts,
    // and the next round needs the dialog gone.
    const auto waitClosed = [&] {
        return waitFor([&] { return !findObject("confirmationDialog")->property("visible").toBool(); });
    };

    ASSERT_TRUE(openAndWait());
    screenshot("confirmation-three-actions");
    click("confirmationAction0");
    click("confirmationAction0"); // the closing dialog runs nothing more
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(ran, std::vector<std::string>{"delete"});

    // The number in the button's name is the action's place in the list, so 1 is Keep and 2 is
    // Cancel.
    for (const int index : {1, 2}) {
        ASSERT_TRUE(openAndWait());
        click(QString("confirmationAction%1").arg(index));
        ASSERT_TRUE(waitClosed());
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"delete", "keep", "cancel"}));

    ASSERT_TRUE(openAndWait());
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitClosed());
    EXPECT_FALSE(model.presented());
    EXPECT_EQ(ran.back(), "cancel");
    // Four runs for four openings: delete, keep, cancel, and cancel again through Escape. The
    // count matters because the last entry was already cancel before the key was pressed.
    EXPECT_EQ(ran.size(), 4u);
}

TEST(ConfirmationDialogModel, TitleHiddenAndNoCancelAction) {
    int runs = 0;
    ConfirmationDialogModel model("Title", false, "",
                                  {{"Go", ConfirmationDialogModel::Role::Default, [&] { ++runs; }}});
    EXPECT_FALSE(model.titleVisible());
    EXPECT_EQ(model.actionRoles(), QStringList{"default"});
    model.trigger(0);
    EXPECT_EQ(runs, 0) << "not presented";
    model.present();
    // Without an action in the Cancel role, cancelling only closes the dialog; it must not fall
    // back to running Go.
    model.cancel();
    EXPECT_FALSE(model.presented());
    EXPECT_EQ(runs, 0);
    model.present();
    // The only valid index is 0. An index past the end neither runs an action nor closes the
    // dialog.
    model.trigger(5);
    EXPECT_TRUE(model.presented()) << "out of range does nothing";
}

namespace {
// The aliases let the test change the content's height, the cap and the animation time from C++
// through the root item.
constexpr const char* kFittedSheet = R"(
import QtQuick
import Velisto.UI
Item {
    property alias contentHeight: box.implicitHeight
    property alias maxHeight: sheet.maxHeight
    property alias resizeDuration: sheet.resizeDuration
    BottomSheet {
        id: sheet
        objectName: "fittedSheet"
        presented: true
        fitsContent: true
        resizeDuration: 250
        Rectangle { id: box; implicitWidth: 390; implicitHeight: 300; color: "#334" }
    }
}
)";
} // namespace

TEST_F(PresentationUi, AFittedSheetFollowsItsContentWithinItsCap) {
    QObject* root = load(kFittedSheet);
    ASSERT_TRUE(root);
    QObject* sheet = findObject("fittedSheet");
    ASSERT_TRUE(waitFor(
        [&] { return sheet->property("opened").toBool() && sheet->property("height").toReal() == 300; }));

    // 300 -> 420 over 250 ms, linearly: under way half-way through.
    QElapsedTimer clock;
    // Started before the change, so the time measured covers the whole animation.
    clock.start();
    root->setProperty("contentHeight", 420);
    settle(100);
    // After 100 of 250 ms the height should be near 300 + 120 * 0.4 = 348. Only the open range is
    // checked, since timers are not exact; a jump straight to 420 would still fail.
    const double during = sheet->property("height").toReal();
    EXPECT_GT(during, 300);
    EXPECT_LT(during, 420);
    ASSERT_TRUE(waitFor([&] { return sheet->property("height").toReal() == 420; }));
    // The animation takes 250 ms; asking for 200 leaves room for coarse timing while ruling out an
    // instant change.
    EXPECT_GE(clock.elapsed(), 200);

    // The cap is set before the content grows to 640, so the sheet stops at 500.
    root->setProperty("maxHeight", 500);
    root->setProperty("contentHeight", 640);
    ASSERT_TRUE(waitFor([&] { return sheet->property("height").toReal() == 500; }));
    // Fixed: it stays there; there is no signal for a height that does not change.
    settle(300);
    EXPECT_EQ(sheet->property("height").toReal(), 500);

    // Without an animation the height applies at once.
    root->setProperty("resizeDuration", 0);
    // A cap of 0 means no cap, not a height of zero: the sheet takes the content's 360. The height
    // is read without a wait, because the duration was set to 0 first.
    root->setProperty("maxHeight", 0);
    root->setProperty("contentHeight", 360);
    EXPECT_EQ(sheet->property("height").toReal(), 360);
    screenshot("fitted-sheet");
}

} // namespace velisto
