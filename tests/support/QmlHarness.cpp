#include "support/QmlHarness.h"

#include "Platform/UI/UiEngine.h"
#include "support/QtMessageLog.h"
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

namespace velisto::test {

QGuiApplication& uiApplication() {
    static int argc = 1;
    static char name[] = "velisto-ui-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        auto* created = new QGuiApplication(argc, argv);
        applyDarkAppearance();
        return created;
    }();
    return *app;
}

namespace {

// What QML logs when a screen is broken rather than merely unusual.
bool isQmlFault(const std::string& message) {
    static constexpr std::string_view kFaults[] = {"Binding loop detected", "TypeError", "ReferenceError",
                                                   "is not installed",
                                                   // An item made with a parent that is no item.
                                                   "Created graphical object was not placed"};
    return std::ranges::any_of(
        kFaults, [&](std::string_view fault) { return message.find(fault) != std::string::npos; });
}

} // namespace

void QmlHarness::SetUp() {
    uiApplication();
    m_messages = std::make_unique<QtMessageLog>();
    m_engine = std::make_unique<QQmlEngine>();
    configureQmlEngine(*m_engine);
}

void QmlHarness::unloadScreen() {
    // The root item goes first: it may refer to the window while it dies.
    delete m_root.data();
    m_ownedWindow.reset();
}

void QmlHarness::TearDown() {
    unloadScreen();
    m_engine.reset();
    QCoreApplication::processEvents();
    // What the screen let go of with deleteLater goes now, not in the next
    // test, whose services and dispatcher it never knew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each distinct fault once, however often it was logged.
    std::map<std::string, int> faults;
    for (const std::string& message : m_messages->messages())
        if (isQmlFault(message))
            ++faults[message];
    for (const auto& [fault, times] : faults)
        ADD_FAILURE() << "QML logged (" << times << "x): " << fault;
    m_messages.reset();
}

QObject* QmlHarness::load(const QByteArray& qml, const QVariantMap& properties, QSize windowSize) {
    // A second screen replaces the first, as a second opening does in the app.
    unloadScreen();
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl::fromLocalFile(QString::fromStdString(testHome().string()) + "/Screen.qml"));
    if (component.isError()) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    QObject* object = component.beginCreate(m_engine->rootContext());
    if (!object) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    component.setInitialProperties(object, properties);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        // Into a window before completion, so popups find their overlay.
        m_ownedWindow = std::make_unique<QQuickWindow>();
        m_ownedWindow->resize(windowSize);
        item->setParentItem(m_ownedWindow->contentItem());
        item->setSize(windowSize);
        m_window = m_ownedWindow.get();
    } else {
        m_window = qobject_cast<QQuickWindow*>(object);
    }
    component.completeCreate();
    if (component.isError()) {
        ADD_FAILURE() << component.errorString().toStdString();
        delete object;
        return nullptr;
    }
    m_root = object;
    // The screen's items go before the view models they were given, as in
    // the app: a test's view models are locals that die before TearDown.
    for (const QVariant& value : properties)
        if (value.metaType().flags().testFlag(QMetaType::PointerToQObject))
            if (QObject* viewModel = value.value<QObject*>())
                QObject::connect(viewModel, &QObject::destroyed, object, [this, object] {
                    if (object == m_root)
                        unloadScreen();
                });
    if (!m_window) {
        ADD_FAILURE() << "the loaded root is neither an Item nor a Window";
        return object;
    }
    m_window->resize(windowSize);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        ADD_FAILURE() << "the window was not exposed";
    afterInput();
    return object;
}

QObject* QmlHarness::findObject(const QString& objectName, bool mustExist) {
    // Breadth-first over object children and visual children: popups put
    // their content under the window's overlay, not under the root.
    std::deque<QObject*> queue;
    if (m_root)
        queue.push_back(m_root);
    if (m_window)
        queue.push_back(m_window->contentItem());
    QSet<QObject*> seen;
    while (!queue.empty()) {
        QObject* object = queue.front();
        queue.pop_front();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        if (object->objectName() == objectName)
            return object;
        for (QObject* child : object->children())
            queue.push_back(child);
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems())
                queue.push_back(child);
        }
    }
    if (mustExist)
        ADD_FAILURE() << "no object named '" << objectName.toStdString() << "'";
    return nullptr;
}

QQuickItem* QmlHarness::findItem(const QString& objectName, bool mustExist) {
    QObject* object = findObject(objectName, mustExist);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (object && !item)
        ADD_FAILURE() << "'" << objectName.toStdString() << "' is not an Item";
    return item;
}

QPointF QmlHarness::toWindow(QQuickItem* item, std::optional<QPointF> at) const {
    const QPointF local = at.value_or(QPointF(item->width() / 2, item->height() / 2));
    return item->mapToScene(local);
}

void QmlHarness::click(QQuickItem* item, std::optional<QPointF> at) {
    if (!item)
        return;
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, toWindow(item, at).toPoint());
    afterInput();
}

void QmlHarness::click(const QString& objectName) {
    click(findItem(objectName));
}

void QmlHarness::drag(QQuickItem* item, QPointF from, QPointF to, int steps) {
    if (!item)
        return;
    const QPointF start = toWindow(item, from);
    const QPointF end = toWindow(item, to);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    for (int i = 1; i <= steps; ++i) {
        const QPointF p = start + (end - start) * (static_cast<qreal>(i) / steps);
        QTest::mouseMove(m_window, p.toPoint(), 8);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, end.toPoint(), 8);
    afterInput();
}

void QmlHarness::typeText(const QString& text) {
    // Key events carrying the text, so any character reaches the focused item.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_window, &press);
        QCoreApplication::sendEvent(m_window, &release);
    }
    afterInput();
}

void QmlHarness::pressKey(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(m_window, static_cast<Qt::Key>(key), modifiers);
    afterInput();
}

void QmlHarness::wheel(QQuickItem* item, QPoint angleDelta, std::optional<QPointF> at,
                       Qt::KeyboardModifiers modifiers) {
    if (!item)
        return;
    const QPointF point = toWindow(item, at);
    QWheelEvent event(point, m_window->mapToGlobal(point), QPoint(), angleDelta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // Flickables measure a wheel's speed between events' times, which run
    // on from the mouse events' clock: a wheel stamped before the last mouse
    // event of the process is taken for a stale one.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    QTest::lastMouseTimestamp =
        std::max(QTest::lastMouseTimestamp, static_cast<int>(clock.elapsed()) + 1000) + 1;
    event.setTimestamp(static_cast<quint64>(QTest::lastMouseTimestamp));
    QCoreApplication::sendEvent(m_window, &event);
    afterInput();
}

void QmlHarness::hover(QQuickItem* item, std::optional<QPointF> at) {
    if (!item)
        return;
    QTest::mouseMove(m_window, toWindow(item, at).toPoint());
    afterInput();
}

bool QmlHarness::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void QmlHarness::settle(int ms) {
    QTest::qWait(ms);
}

bool QmlHarness::waitForFrame(int timeoutMs) {
    if (!m_window)
        return false;
    // An event loop that the swap itself ends, rather than a poll: a frame
    // takes a few milliseconds, a poll's sleep ten.
    QEventLoop loop;
    bool drawn = false;
    const QMetaObject::Connection counting =
        QObject::connect(m_window, &QQuickWindow::frameSwapped, &loop, [&] {
            drawn = true;
            loop.quit();
        });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    m_window->update();
    loop.exec();
    QObject::disconnect(counting);
    return drawn;
}

void QmlHarness::runPosted() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QmlHarness::afterInput() {
    // Input is delivered at once; what it sets off runs in posted events
    // (queued calls, deleteLater) and at the next frame, whose polish lays
    // out rows, columns and layouts. Waiting for that frame is what a fixed
    // pause used to guess at.
    runPosted();
    if (m_window && m_window->isExposed())
        waitForFrame();
}

bool QmlHarness::waitForStill(int timeoutMs) {
    if (!m_window)
        return false;
    // Qt signals each frame but not the end of the animations: a running
    // animation asks for the next frame every interval, so the scene is still
    // once a drawn frame is followed by two intervals without another.
    constexpr int kQuietMs = 40;
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(m_window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    m_window->update();
    bool still = QTest::qWaitFor([&] { return frames > 0; }, timeoutMs);
    while (still) {
        const int seen = frames;
        QTest::qWait(kQuietMs);
        if (frames == seen)
            break;
        still = clock.elapsed() < timeoutMs;
    }
    QObject::disconnect(counting);
    return still;
}

bool QmlHarness::waitForImages(int timeoutMs) {
    const auto loading = [this] {
        if (!m_window)
            return false;
        std::deque<QQuickItem*> queue{m_window->contentItem()};
        while (!queue.empty()) {
            QQuickItem* item = queue.front();
            queue.pop_front();
            // QQuickImageBase::Loading: no header of Qt's names it outside its private ones.
            constexpr int kLoading = 2;
            if (item->inherits("QQuickImageBase") && item->property("status").toInt() == kLoading)
                return true;
            for (QQuickItem* child : item->childItems())
                queue.push_back(child);
        }
        return false;
    };
    return QTest::qWaitFor([&] { return !loading(); }, timeoutMs);
}

bool QmlHarness::waitForProperty(QObject* object, const char* name, const QVariant& value, int timeoutMs) {
    const QPointer<QObject> watched(object);
    return watched && QTest::qWaitFor([&] { return watched && watched->property(name) == value; }, timeoutMs);
}

QImage QmlHarness::grabPopupPanel(QObject* popup) {
    auto* panel = popup ? popup->property("background").value<QQuickItem*>() : nullptr;
    if (!panel) {
        ADD_FAILURE() << "the popup has no panel";
        return {};
    }
    const double corner = std::max(panel->property("radius").toDouble(), 1.0);
    const QRect box =
        panel->mapRectToScene(panel->boundingRect()).adjusted(corner, corner, -corner, -corner).toAlignedRect();
    if (box.isEmpty()) {
        ADD_FAILURE() << "the popup's panel has no room on screen";
        return {};
    }
    return m_window->grabWindow().copy(box);
}

bool QmlHarness::sameCoveringPanel(const QImage& drawnOver, const QImage& alone) {
    if (drawnOver.size() != alone.size())
        return false;
    const QImage a = drawnOver.convertToFormat(QImage::Format_RGBA8888);
    const QImage b = alone.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        for (int i = 0; i < a.width() * 4; ++i)
            if (std::abs(rowA[i] - rowB[i]) > 1)
                return false;
    }
    return true;
}

void QmlHarness::expectSlidesOrFadesTo(QQuickItem* item, double from, double to, bool reduceMotion) {
    ASSERT_LT(from, to);
    if (reduceMotion) {
        EXPECT_EQ(item->x(), to);
        EXPECT_LT(item->opacity(), 1);
    } else {
        // On its way: past where it was, short of where it goes.
        ASSERT_TRUE(waitFor([&] { return item->x() > from; }));
        EXPECT_LT(item->x(), to);
        EXPECT_EQ(item->opacity(), 1);
    }
    EXPECT_TRUE(waitFor([&] { return item->x() == to && item->opacity() == 1; }));
}

std::filesystem::path QmlHarness::screenshot(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = outputDir(std::string("ui/") + (info ? info->test_suite_name() : "misc"));
    const auto path = dir / (name + ".png");
    if (!m_window) {
        ADD_FAILURE() << "no window to grab";
        return path;
    }
    if (!waitForFrame())
        ADD_FAILURE() << "the window drew no frame";
    const QImage image = m_window->grabWindow();
    if (image.isNull() || !image.save(QString::fromStdString(path.string())))
        ADD_FAILURE() << "could not save " << path;
    return path;
}

} // namespace velisto::test
