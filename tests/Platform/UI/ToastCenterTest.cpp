/*
 * Drives a queue of timed toasts, where the next one appears when the current one times out or is
 * dismissed, until nothing is showing.
 */
#include "Platform/UI/ToastCenter.h"
#include "support/QmlHarness.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velisto {

TEST(ToastCenter, ShowsToastsOneAtATimeInOrder) {
    test::uiApplication();
    ToastCenter center;
    QSignalSpy spy(&center, &ToastCenter::currentChanged);
    center.show("Saved", "checkmark", 40);
    center.show("Copied", {}, 40);
    center.show(""); // nothing to say: ignored
    EXPECT_EQ(center.text(), "Saved");
    EXPECT_EQ(center.iconName(), "checkmark");
    // The count takes in the toast on show: "Saved" and "Copied" make 2.
    EXPECT_EQ(center.pendingCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return center.text() == "Copied"; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !center.showing(); }, 20000));
    // Three changes: "Saved" appears, "Copied" replaces it, then the center goes empty.
    EXPECT_EQ(spy.count(), 3);
}

TEST(ToastCenter, DismissShowsTheNextOneAtOnce) {
    test::uiApplication();
    ToastCenter center;
    // Ten seconds is long enough that only dismiss() can cause the switch checked below.
    center.show("First", {}, 10'000);
    center.show("Second", {}, 10'000);
    center.dismiss();
    EXPECT_EQ(center.text(), "Second");
    center.dismiss();
    EXPECT_FALSE(center.showing());
    center.dismiss();
    EXPECT_FALSE(center.showing());
}

} // namespace velisto
