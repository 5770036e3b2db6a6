#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include "support/QtMessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QGuiApplication;
class QObject;
#include <QQmlEngine>
#include <QQuickItem>

namespace velisto::test {

// The one QGuiApplication of a UI test process, made on first use with the
// app's dark appearance and the software scene graph (offscreen runs have no
// GPU, and screenshots must not depend on one).
QGuiApplication& uiApplication();

// Fixture of the UI tests: loads one QML screen offscreen with the view
// model(s) a test gives it, drives it like a user and saves screenshots.
//
//     TEST_F(QmlHarness, ...) {
//         MyViewModel vm;
//         load("import Velisto.Foo\nMyScreen {}", {{"viewModel", QVariant::fromValue(&vm)}});
//         click("confirmButton");
//         ASSERT_TRUE(waitFor([&] { return vm.done(); }));
//         screenshot("after-confirm");
//     }
//
// A root that is an Item is put in a window of `windowSize` (a portrait
// phone by default); a root that is a Window is shown as it is. Items are
// found by objectName anywhere in the loaded tree, popups included.
//
// Screens go before their view models, as in the app: a second load()
// replaces the screen, and the screen is unloaded as soon as a view model
// given to load() is destroyed. A test fails when its run, the teardown of
// its screen included, logs a QML fault: a binding loop, a TypeError, a
// ReferenceError, a module that is not installed or an item made outside
// the scene.
class QmlHarness : public ::testing::Test {
protected:
    static constexpr QSize kPhoneSize{390, 844};

    void SetUp() override;
    void TearDown() override;

    // Loads QML source (imports included). `properties` become the root's
    // initial properties, so `required property` inputs are satisfied.
    // Returns the root object, or nullptr after recording a test failure.
    QObject* load(const QByteArray& qml, const QVariantMap& properties = {}, QSize windowSize = kPhoneSize);

    QQmlEngine& engine() { return *m_engine; }
    QQuickWindow* window() const { return m_window; }
    QObject* root() const { return m_root; }

    // The object or item with this objectName: nullptr when none, which is
    // a test failure unless `mustExist` is false (for use inside waitFor).
    QObject* findObject(const QString& objectName, bool mustExist = true);
    QQuickItem* findItem(const QString& objectName, bool mustExist = true);

    // Input at a point of an item (its centre when omitted), in item
    // coordinates. Each input returns once the events it posted have run and
    // the window has drawn the frame after it (laid out, not yet animated).
    void click(QQuickItem* item, std::optional<QPointF> at = std::nullopt);
    void click(const QString& objectName);
    // A press, `steps` moves and a release from `from` to `to` (item coordinates).
    void drag(QQuickItem* item, QPointF from, QPointF to, int steps = 12);
    void typeText(const QString& text);
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One turn of a mouse wheel over a point of an item (its centre when
    // omitted): `angleDelta` in eighths of a degree, 120 a notch; a positive
    // y turns the wheel away from the user (content moves down, as up).
    void wheel(QQuickItem* item, QPoint angleDelta, std::optional<QPointF> at = std::nullopt,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void hover(QQuickItem* item, std::optional<QPointF> at = std::nullopt);

    // Spins the event loop until `condition` holds or `timeoutMs` passes.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
    // Lets pending events, bindings, animations and a frame run for a fixed
    // time. Prefer a wait on what the test reads next: waitFor, waitForFrame,
    // waitForStill or waitForProperty.
    void settle(int ms = 50);
    // Asks the window for a frame and waits until it is drawn.
    bool waitForFrame(int timeoutMs = 5000);
    // Waits until the window has drawn a frame and its animations have
    // stopped asking for more (a sheet slid in, a chip at rest).
    bool waitForStill(int timeoutMs = 5000);
    // Waits until no Image in the window is still loading (pictures that
    // decode on the loader's threads).
    bool waitForImages(int timeoutMs = 20000);
    // Runs the events posted so far, deferred deletions included: what a
    // deleted screen or a queued call left behind, with no wait for time.
    void runPosted();
    // Waits until `object`'s property `name` equals `value` (an animation's
    // `running` becoming false, a popup's `opened` becoming true).
    bool waitForProperty(QObject* object, const char* name, const QVariant& value, int timeoutMs = 20000);
    // Grabs the window into <build>/test-output/ui/<suite>/<name>.png.
    std::filesystem::path screenshot(const std::string& name);
    // The window's picture of an open popup's panel (its `background`)
    // inside the panel's rounded corners; a null image after a test failure
    // when the popup has no panel on screen. Compared before and after what
    // lies under the popup is hidden, it shows whether the panel covers it.
    QImage grabPopupPanel(QObject* popup);
    // Whether two grabs of one panel, with what lies under it drawn and
    // hidden, are the same picture. Now and then, on a loaded machine, the
    // software renderer lets what is under an opaque panel through by one
    // level of 255, which no eye sees; a panel that does not cover shows it
    // by far more (a 97 % opaque panel fails it).
    static bool sameCoveringPanel(const QImage& drawnOver, const QImage& alone);
    // Call after a change that moves `item` right, from x = `from` to
    // x = `to`, once a frame is drawn. With full motion it is seen on its
    // way, between the two, and opaque; with reduced motion it is at `to` at
    // once and fading in. Either way it comes to rest at `to`, opaque.
    void expectSlidesOrFadesTo(QQuickItem* item, double from, double to, bool reduceMotion);

private:
    QPointF toWindow(QQuickItem* item, std::optional<QPointF> at) const;
    void afterInput();
    void unloadScreen();

    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_root;
    std::unique_ptr<QQuickWindow> m_ownedWindow;
    std::unique_ptr<QtMessageLog> m_messages;
};

} // namespace velisto::test
