#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/PresentationStack.h"
#include "Platform/UI/ToastCenter.h"
#include "Shell/AppShell.h"
#include "support/QmlHarness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <gtest/gtest.h>

namespace velisto {

using MainWindowUi = test::QmlHarness;

TEST_F(MainWindowUi, OpensAPortraitWindowWithItsPresentationStack) {
    ToastCenter toasts;
    DeviceTraits traits(DeviceTraits::Idiom::Pad, true);
    ASSERT_TRUE(load(
        "import Velisto.UI\nAppWindow { visible: true }",
        {{"toastCenter", QVariant::fromValue(&toasts)}, {"deviceTraits", QVariant::fromValue(&traits)}}));
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->size(), QSize(390, 844));
    auto* stack = qvariant_cast<PresentationStack*>(window()->property("presentationStack"));
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->topMost(), window()->contentItem());
    toasts.show("Saved to Files", "checkmark.circle.fill", 10'000);
    ASSERT_TRUE(waitFor([&] { return findItem("toast")->opacity() == 1; }));
    screenshot("window-with-toast");
    click("toast");
    EXPECT_FALSE(toasts.showing());
}

TEST(MainWindow, DestroyingTheWindowEndsTheLoop) {
    test::uiApplication();
    auto* window = new QQuickWindow;
    window->show();
    quitWhenWindowGoes(window);
    QTimer::singleShot(50, [window] { delete window; });
    // A loop still running after 5 s means the quit never came.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(DeviceTraits, ReadFromTheEnvironment) {
    const auto from = [](std::map<std::string, std::string> values) {
        return [values](std::string_view name) -> std::optional<std::string> {
            const auto it = values.find(std::string(name));
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    std::unique_ptr<DeviceTraits> plain(DeviceTraits::fromEnvironment(from({})));
    EXPECT_FALSE(plain->isPad());
    EXPECT_FALSE(plain->reduceMotion());
    std::unique_ptr<DeviceTraits> pad(DeviceTraits::fromEnvironment(
        from({{"VELISTO_DEVICE_IDIOM", "pad"}, {"VELISTO_REDUCE_MOTION", "1"}})));
    EXPECT_TRUE(pad->isPad());
    EXPECT_TRUE(pad->reduceMotion());
    std::unique_ptr<DeviceTraits> other(DeviceTraits::fromEnvironment(
        from({{"VELISTO_DEVICE_IDIOM", "tv"}, {"VELISTO_REDUCE_MOTION", "yes"}})));
    EXPECT_FALSE(other->isPad());
    EXPECT_FALSE(other->reduceMotion());
}

} // namespace velisto
