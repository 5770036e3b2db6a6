/*
 * Covers how the auto edit presenter finds something to present from, and what it does with alerts
 * and shared files once it has it or gives up. A lookup returns the top cover or the window's
 * content, or null while a cover is closing, and is repeated until it succeeds or time runs out.
 * One test counts these lookups on a manual clock; the others use the Qt dispatcher, most of them
 * with a real window. Each presentation reports through a done callback, also when nothing was
 * shown.
 */
#include "Features/DebugViews/AutoEdit/Output/AutoEditPresenter.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ShareService.h"
#include "Platform/UI/ToastCenter.h"
#include "Presets/LogCapture.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/QmlHarness.h"

#include <QQuickItem>

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(AutoEditPresenterWait, LooksTwentyOneTimesOverTwoSecondsThenGivesUp) {
    ManualDispatcher dispatcher;
    std::vector<Clock::time_point> lookups;
    // The second dependency replaces the presenter's own lookup. This one notes the time and finds
    // nothing, so the full series of tries takes place.
    AutoEditPresenter presenter({{},
                                 [&]() -> QObject* {
                                     lookups.push_back(dispatcher.now());
                                     return nullptr;
                                 },
                                 {},
                                 &dispatcher});
    const auto start = dispatcher.now();
    bool answered = false;
    QObject notFound;
    // Starts at a dummy object, not null, so that null afterwards proves the callback delivered
    // it.
    QObject* found = &notFound;
    presenter.waitForPresenter([&](QObject* presenterFound) {
        answered = true;
        found = presenterFound;
    });
    // Allows up to four seconds of manual time, twice what is expected, so a presenter that gives
    // up late fails on the count or time below and not just on the missing answer.
    for (int step = 0; step < 40 && !answered; ++step)
        dispatcher.advance(100ms);
    ASSERT_TRUE(answered);
    EXPECT_EQ(found, nullptr);
    // One lookup at once and one every 100 ms up to 2000 ms: 1 + 20 = 21.
    ASSERT_EQ(lookups.size(), 21u);
    EXPECT_EQ(lookups.back() - start, 2000ms);
    // A further second shows that no timer is left running after the answer.
    dispatcher.advance(1s);
    EXPECT_EQ(lookups.size(), 21u);
}

// The app window with a cover the test shows and closes.
constexpr const char* kWindow = R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
AppWindow {
    id: window
    visible: true
    property bool coverShown: false
    Label { anchors.centerIn: parent; text: "Editor" }
    FullScreenCover {
        objectName: "cover"
        presented: window.coverShown
        onDismissRequested: window.coverShown = false
        Label { text: "Auto edit sheet"; anchors.centerIn: parent }
    }
}
)";

class AutoEditPresenterUi : public test::QmlHarness {
protected:
    // The stack belongs to the loaded window and is handed to the presenter when it is built, so
    // the presenter is made last. A second call in the same test replaces both traits and
    // presenter.
    void loadWindow(DeviceTraits::Idiom idiom = DeviceTraits::Idiom::Phone) {
        traits = std::make_unique<DeviceTraits>(idiom, false);
        ASSERT_TRUE(load(kWindow, {{"toastCenter", QVariant::fromValue(&toasts)},
                                   {"deviceTraits", QVariant::fromValue(traits.get())}}));
        stack = qvariant_cast<PresentationStack*>(window()->property("presentationStack"));
        presenter = std::make_unique<AutoEditPresenter>(
            AutoEditPresenter::Dependencies{stack, {}, traits.get(), &dispatcher});
    }
    // The name may hold a subfolder, as in \"EditingVideo/...\", so the parent is created first.
    // The file's content is its own name.
    fs::path writeOutput(const std::string& name) {
        const auto path = appDirectory(AppDirectory::Temporary).value() / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << name;
        return path;
    }
    // Turns a call that reports through a callback into a yes or no: it passes in a done function
    // and processes events until that has run. False means it did not run in time.
    bool finished(const std::function<void(std::function<void()>)>& call) {
        bool done = false;
        call([&] { done = true; });
        return waitFor([&] { return done; });
    }

    QtMainDispatcher dispatcher{&test::uiApplication()};
    ToastCenter toasts;
    std::unique_ptr<DeviceTraits> traits;
    PresentationStack* stack = nullptr;
    std::unique_ptr<AutoEditPresenter> presenter;
};

TEST_F(AutoEditPresenterUi, AClosingCoverIsNoPresenterUntilItHasGone) {
    loadWindow();
    EXPECT_EQ(presenter->currentPresenter(), window()->contentItem());
    root()->setProperty("coverShown", true);
    ASSERT_TRUE(waitFor([&] { return stack->count() == 1; }));
    EXPECT_EQ(presenter->currentPresenter(), findObject("cover"));

    root()->setProperty("coverShown", false); // its fade-out runs
    // Read right after the property changes, with no events in between: the cover is still on the
    // stack, yet it no longer counts as a presenter, and neither does the content behind it.
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(presenter->currentPresenter(), nullptr);
    QObject* found = nullptr;
    ASSERT_TRUE(finished([&](auto done) {
        // done is captured by copy because it is a parameter of the outer lambda, which returns
        // before a presenter is found.
        presenter->waitForPresenter([&, done](QObject* presenterFound) {
            found = presenterFound;
            done();
        });
    }));
    EXPECT_EQ(found, window()->contentItem());
    EXPECT_EQ(stack->count(), 0);

    window()->hide();
    // A hidden window offers no presenter either, even with an empty stack.
    EXPECT_EQ(presenter->currentPresenter(), nullptr);
}

TEST_F(AutoEditPresenterUi, ARunErrorShowsOneAlertWithTitleMessageAndOK) {
    loadWindow();
    root()->setProperty("coverShown", true);
    ASSERT_TRUE(waitFor([&] { return stack->count() == 1; }));
    // No wait here on purpose of the case tested: the error is raised while the cover is still
    // fading, so the alert has to hold back until the cover has gone.
    root()->setProperty("coverShown", false); // the sheet is leaving as the run fails
    ASSERT_TRUE(finished([&](auto done) {
        presenter->presentRunError("Video Required", "Phased render currently supports videos only.", done);
    }));
    QObject* alert = findObject("errorAlert");
    ASSERT_TRUE(alert);
    // The callback can run before the alert has finished opening, so that is waited for
    // separately.
    ASSERT_TRUE(waitFor([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("title").toString(), "Video Required");
    EXPECT_EQ(findObject("errorAlertMessage")->property("text").toString(),
              "Phased render currently supports videos only.");
    EXPECT_EQ(findObject("errorAlertButton")->property("text").toString(), "OK");
    screenshot("run-error-alert");

    QPointer<QObject> shown = alert;
    click("errorAlertButton");
    EXPECT_TRUE(waitFor([&] { return shown.isNull(); }));
    // Zero means that the cover and the alert have both left the stack.
    EXPECT_EQ(stack->count(), 0);
}

TEST_F(AutoEditPresenterUi, WithoutAWindowTheAlertIsDroppedWithALogLine) {
    // With neither a stack nor a lookup of its own, the presenter has nowhere to show the alert.
    // The callback must run all the same, or the caller would wait forever.
    presenter = std::make_unique<AutoEditPresenter>(AutoEditPresenter::Dependencies{{}, {}, {}, &dispatcher});
    // Has to exist before the call, so that the line is captured when it is written.
    test::LogCapture log;
    ASSERT_TRUE(finished([&](auto done) {
        presenter->presentRunError("Staggered Export Failed", "Unable to export Image", done);
    }));
    EXPECT_EQ(log.count("no presenter for the alert \"Staggered Export Failed\": Unable to export Image"), 1);
}

TEST_F(AutoEditPresenterUi, SharedFilesGoToTheShareSheetAsCopiesAndTheRunsFilesAreDeleted) {
    for (auto idiom : {DeviceTraits::Idiom::Phone, DeviceTraits::Idiom::Pad}) {
        const bool pad = idiom == DeviceTraits::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        loadWindow(idiom);
        // The two files come from different folders but must end up side by side in one folder
        // whose name starts with \"Share-\".
        const std::vector<fs::path> outputs{writeOutput("Velisto_staggered_a.heic"),
                                            writeOutput("EditingVideo/Velisto_staggered_full_a.heic")};
        ASSERT_TRUE(
            finished([&](auto done) { presenter->presentShareSheet(outputs, "Staggered export", done); }));
        QObject* sheet = findObject("autoEditShareSheet");
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(waitFor([&] { return sheet->property("opened").toBool(); }));
        auto* service = qvariant_cast<ShareService*>(sheet->property("service"));
        ASSERT_TRUE(service);
        // The service exposes the first file's copy. Its folder is then used to find the second.
        const fs::path first = service->fileUrl().toLocalFile().toStdString();
        EXPECT_EQ(first.filename(), "Velisto_staggered_a.heic");
        EXPECT_TRUE(fs::exists(first));
        EXPECT_TRUE(fs::exists(first.parent_path() / "Velisto_staggered_full_a.heic"));
        EXPECT_TRUE(first.parent_path().filename().string().starts_with("Share-"));
        for (const auto& output : outputs)
            EXPECT_FALSE(fs::exists(output)) << output;

        // A pad shows it in the middle of the window, a phone at the bottom.
        const double y = sheet->property("y").toDouble();
        const double height = sheet->property("height").toDouble();
        // In a window 800 high, a sheet 300 high would sit at y = 250 on a pad (250 + 150 = 400)
        // and at y = 500 on a phone (500 + 300 = 800).
        if (pad)
            EXPECT_NEAR(y + height / 2, window()->height() / 2.0, 1.0);
        else
            EXPECT_NEAR(y + height, window()->height(), 1.0);
        screenshot(pad ? "share-sheet-pad" : "share-sheet-phone");

        // Dismissed like any sheet: it closes and goes.
        QPointer<QObject> shown = sheet;
        QMetaObject::invokeMethod(sheet, "dismissRequested");
        // Waiting until the sheet is deleted also keeps the pad's pass from finding the phone's
        // sheet under the same object name.
        EXPECT_TRUE(waitFor([&] { return shown.isNull(); }));
        EXPECT_TRUE(fs::exists(first)) << "the copy stays for the user";
    }
}

// The opposite of a shown sheet: with nothing to present from, the original is kept, since
// deleting it would lose the run's result. The log line gives its path.
TEST_F(AutoEditPresenterUi, ADroppedShareSheetKeepsItsFilesAndLogsWhereTheyAre) {
    presenter = std::make_unique<AutoEditPresenter>(AutoEditPresenter::Dependencies{{}, {}, {}, &dispatcher});
    const auto output = writeOutput("phased.mp4");
    test::LogCapture log;
    ASSERT_TRUE(finished([&](auto done) { presenter->presentShareSheet({output}, "Phased render", done); }));
    EXPECT_TRUE(fs::exists(output));
    EXPECT_EQ(log.count("Phased render: no valid presenter found for share sheet. The files stay at: " +
                        output.string()),
              1);
}

TEST_F(AutoEditPresenterUi, AnEmptyListDoesNothing) {
    // Counts searches for a presenter. Zero shows that an empty list is dealt with before any
    // lookup, while done is still called and no share sheet message is logged.
    int lookups = 0;
    presenter = std::make_unique<AutoEditPresenter>(AutoEditPresenter::Dependencies{{},
                                                                                    [&]() -> QObject* {
                                                                                        ++lookups;
                                                                                        return nullptr;
                                                                                    },
                                                                                    {},
                                                                                    &dispatcher});
    test::LogCapture log;
    ASSERT_TRUE(finished([&](auto done) { presenter->presentShareSheet({}, "Staggered export", done); }));
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(log.count("share sheet"), 0);
}

} // namespace

} // namespace velisto
