#include "Platform/UI/ToastCenter.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace velisto {

using MainWindowUi = test::QmlHarness;

TEST_F(MainWindowUi, OpensAPortraitWindowWithTheRootScreen) {
    ToastCenter toasts;
    ASSERT_TRUE(load("import Velisto.Shell\nMain {}", {{"toastCenter", QVariant::fromValue(&toasts)}}));
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->size(), QSize(390, 844));
    EXPECT_EQ(findItem("rootTitle")->property("text").toString(), "Velisto");
    toasts.show("Saved to Files", "checkmark.circle.fill", 10'000);
    ASSERT_TRUE(waitFor([&] { return findItem("toast")->opacity() == 1; }));
    screenshot("root-with-toast");
    click("toast");
    EXPECT_FALSE(toasts.showing());
}

} // namespace velisto
