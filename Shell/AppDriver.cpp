#include "Shell/AppDriver.h"

#include "TuCommon/Logger.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QMetaProperty>
#include <QQuickItem>
#include <QSet>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace velisto {

namespace {

constexpr int kFrameMs = 16;
constexpr int kDefaultTimeoutMs = 10'000;
// No frame drawn for this long: nothing on the screen is moving.
constexpr int kQuietMs = 200;

QJsonObject failure(const QString& message) {
    return {{"ok", false}, {"error", message}};
}

QJsonObject success(QJsonObject fields = {}) {
    fields.insert("ok", true);
    return fields;
}

// The item a popup (a QObject, not an item) shows itself in.
QQuickItem* itemOf(QObject* object) {
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item;
    if (auto* content = qvariant_cast<QQuickItem*>(object->property("contentItem")))
        return content->parentItem() ? content->parentItem() : content;
    return nullptr;
}

double effectiveOpacity(const QQuickItem* item) {
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

bool isPopup(QObject* object) {
    return !qobject_cast<QQuickItem*>(object) && object->metaObject()->indexOfProperty("opened") >= 0;
}

// The part of an item the window shows: its box cut by the window and by
// every clipping parent (a collapsed row, a list scrolled past it).
QRectF visibleBox(const QQuickItem* item) {
    QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (const QQuickWindow* window = item->window())
        box &= QRectF(QPointF(0, 0), window->size());
    for (const QQuickItem* parent = item->parentItem(); parent && !box.isEmpty();
         parent = parent->parentItem()) {
        if (parent->clip())
            box &= parent->mapRectToScene(QRectF(0, 0, parent->width(), parent->height()));
    }
    return box;
}

// A popup is shown once it has opened (its enter transition done); an item
// when it and its parents are visible, not faded out and not clipped away.
bool isShown(QObject* object) {
    QQuickItem* item = itemOf(object);
    if (!item || !item->isVisible() || visibleBox(item).isEmpty())
        return false;
    if (isPopup(object))
        return object->property("visible").toBool() && object->property("opened").toBool();
    // Inside a popup that is still fading in or out, it is not there yet.
    for (const QQuickItem* parent = item; parent; parent = parent->parentItem()) {
        if (parent->inherits("QQuickPopupItem") && parent->opacity() < 0.99)
            return false;
    }
    return effectiveOpacity(item) > 0.01;
}

// A popup is gone once its exit transition is over too: until then it
// still takes the window's input.
bool isGone(QObject* object) {
    if (!object)
        return true;
    if (isPopup(object))
        return !object->property("visible").toBool();
    return !isShown(object);
}

bool isEnabled(QObject* object) {
    const QVariant enabled = object->property("enabled");
    return !enabled.isValid() || enabled.toBool();
}

QJsonValue toJson(const QVariant& value) {
    if (!value.isValid())
        return QJsonValue::Null;
    if (auto* object = value.value<QObject*>())
        return object->objectName();
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (!json.isNull())
        return json;
    if (value.canConvert<QString>())
        return value.toString();
    // A list of values (a list of file addresses, say): each in turn.
    if (value.canConvert<QVariantList>()) {
        QJsonArray array;
        for (const QVariant& element : value.value<QVariantList>())
            array.append(toJson(element));
        return array;
    }
    return json;
}

// A dotted path of properties: "model.title" reads title of the model, and
// "image.isNull" a property of a value type (a gadget) such as an image.
QVariant readProperty(QObject* object, const QString& path) {
    QVariant value = QVariant::fromValue(object);
    for (const QString& name : path.split('.')) {
        const QByteArray key = name.toUtf8();
        const QMetaType type = value.metaType();
        if (QObject* step = value.value<QObject*>()) {
            value = step->property(key.constData());
        } else if (type.flags().testFlag(QMetaType::IsGadget) && type.metaObject() &&
                   type.metaObject()->indexOfProperty(key.constData()) >= 0) {
            const QMetaObject* gadget = type.metaObject();
            value = gadget->property(gadget->indexOfProperty(key.constData())).readOnGadget(value.constData());
        } else {
            return {};
        }
    }
    return value;
}

bool sameValue(const QJsonValue& actual, const QJsonValue& expected) {
    if (actual.isDouble() && expected.isDouble())
        return std::abs(actual.toDouble() - expected.toDouble()) < 1e-6;
    return actual == expected;
}

// Every object of the window: object children and visual children, so the
// overlay's popups and their items are found with the rest.
QList<QObject*> allObjects(QQuickWindow* window) {
    QList<QObject*> found;
    QList<QObject*> queue{window, window->contentItem()};
    QSet<QObject*> seen;
    for (qsizetype i = 0; i < queue.size(); ++i) {
        QObject* object = queue[i];
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        found << object;
        queue << object->children();
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems())
                queue << child;
        }
    }
    return found;
}

bool nameMatches(const QString& name, const QString& pattern) {
    if (pattern.endsWith('*'))
        return name.startsWith(pattern.chopped(1));
    return name == pattern;
}

// The command's target: matches by name and "where", shown ones first.
QObject* findTarget(QQuickWindow* window, const QJsonObject& command, QString* problem) {
    const QString pattern = command["target"].toString();
    if (pattern.isEmpty()) {
        *problem = "no target";
        return nullptr;
    }
    const QJsonObject where = command["where"].toObject();
    QList<QObject*> shown;
    QList<QObject*> hidden;
    for (QObject* object : allObjects(window)) {
        if (!nameMatches(object->objectName(), pattern))
            continue;
        bool matches = true;
        for (auto it = where.begin(); it != where.end() && matches; ++it)
            matches = sameValue(toJson(readProperty(object, it.key())), it.value());
        if (matches)
            (isShown(object) ? shown : hidden) << object;
    }
    const int index = command["index"].toInt(0);
    if (index < shown.size())
        return shown[index];
    if (command.contains("index") || hidden.isEmpty()) {
        *problem = "no shown object matches " + pattern;
        return nullptr;
    }
    return hidden.front();
}

QPointF pointArg(const QJsonValue& value, QPointF fallback) {
    const QJsonArray array = value.toArray();
    if (array.size() != 2)
        return fallback;
    return {array[0].toDouble(), array[1].toDouble()};
}

// The item to send input to, after checking a user could reach it.
QQuickItem* inputItem(QQuickWindow* window, const QJsonObject& command, QString* problem) {
    QObject* object = findTarget(window, command, problem);
    if (!object)
        return nullptr;
    QQuickItem* item = itemOf(object);
    if (!item || !isShown(object)) {
        *problem = command["target"].toString() + " is not shown";
        return nullptr;
    }
    if (!isEnabled(object)) {
        *problem = command["target"].toString() + " is not enabled";
        return nullptr;
    }
    return item;
}

std::optional<QPoint> windowPoint(QQuickWindow* window, QQuickItem* item, QPointF local, QString* problem) {
    const QPoint point = item->mapToScene(local).toPoint();
    if (!QRect(QPoint(0, 0), window->size()).contains(point)) {
        *problem = QString("point (%1, %2) is outside the window").arg(point.x()).arg(point.y());
        return std::nullopt;
    }
    return point;
}

QPointF centre(const QQuickItem* item) {
    return {item->width() / 2, item->height() / 2};
}

// The centre of the part of the item that is shown, in its own points.
QPointF visibleCentre(const QQuickItem* item) {
    const QRectF box = visibleBox(item);
    return box.isEmpty() ? centre(item) : item->mapFromScene(box.center());
}

Qt::MouseButton buttonArg(const QJsonObject& command) {
    return command["button"].toString() == "right" ? Qt::RightButton : Qt::LeftButton;
}

void typeText(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) {
        const auto code = c.unicode() < 128 && c.isPrint() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, window, code, QString(c), Qt::NoModifier);
    }
}

bool hasPointerHandler(const QQuickItem* item) {
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickPointerHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

// The item a press at this window point goes to, found the way the window
// delivers it: the topmost (by z, then by order) visible, enabled item
// under the point that takes pointer input. The overlay takes it while a
// popup is open (outside a popup, a press closes it or is blocked).
QQuickItem* pressedItemAt(QQuickItem* item, QPointF scenePoint, const QQuickItem* skipped = nullptr) {
    if (item == skipped || !item->isVisible() || !item->isEnabled())
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (QQuickItem* hit = pressedItemAt(*it, scenePoint, skipped))
            return hit;
    }
    if (!inside)
        return nullptr;
    if (item->inherits("QQuickOverlay")) {
        for (QObject* child : item->children()) {
            if (child->inherits("QQuickPopupItem") && qobject_cast<QQuickItem*>(child)->isVisible())
                return item;
        }
        return nullptr;
    }
    return item->acceptedMouseButtons() != Qt::NoButton || hasPointerHandler(item) ? item : nullptr;
}

// Whether a press on `target` at this point reaches it: the item that takes
// the press is the target, one of its children or one of its parents (a
// label inside its button).
bool pressReaches(QQuickItem* target, QQuickItem* pressed) {
    return pressed && (pressed == target || target->isAncestorOf(pressed) || pressed->isAncestorOf(target));
}

// The item a click at this point ends in: a MouseArea that passes its
// clicks on (propagateComposedEvents, as a drag handle over buttons does)
// hands it to the next MouseArea under the point, as Qt does.
QQuickItem* clickedItemAt(QQuickItem* root, QPointF scenePoint) {
    QQuickItem* pressed = pressedItemAt(root, scenePoint);
    if (pressed && pressed->inherits("QQuickMouseArea") &&
        pressed->property("propagateComposedEvents").toBool()) {
        if (QQuickItem* below = pressedItemAt(root, scenePoint, pressed);
            below && below->inherits("QQuickMouseArea"))
            return below;
    }
    return pressed;
}

QString describe(const QQuickItem* item) {
    if (!item)
        return "nothing";
    const QString name =
        item->objectName().isEmpty() ? QString(item->metaObject()->className()) : item->objectName();
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QString("%1 at (%2, %3, %4 x %5)")
        .arg(name)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

QJsonArray listShown(QQuickWindow* window) {
    QJsonArray items;
    for (QObject* object : allObjects(window)) {
        if (object->objectName().isEmpty() || !isShown(object))
            continue;
        QQuickItem* item = itemOf(object);
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        items.append(QJsonObject{{"name", object->objectName()},
                                 {"type", QString(object->metaObject()->className())},
                                 {"x", std::round(box.x())},
                                 {"y", std::round(box.y())},
                                 {"w", std::round(box.width())},
                                 {"h", std::round(box.height())},
                                 {"enabled", isEnabled(object)}});
    }
    return items;
}

// What lies over the screens: each open popup (a sheet, menu, dialog or
// cover) and each shown item placed in the window's overlay, by objectName
// (or type when it has none), in window order.
QJsonArray listOverlays(QQuickWindow* window) {
    QJsonArray overlays;
    for (QObject* object : allObjects(window)) {
        QQuickItem* item = qobject_cast<QQuickItem*>(object);
        const bool over = isPopup(object)
                              ? object->property("visible").toBool()
                              : item && item->parentItem() && item->parentItem()->inherits("QQuickOverlay") &&
                                    !item->inherits("QQuickPopupItem") && isShown(object);
        if (over)
            overlays.append(object->objectName().isEmpty() ? QString(object->metaObject()->className())
                                                           : object->objectName());
    }
    return overlays;
}

} // namespace

AppDriver::AppDriver(QQuickWindow* window) : QObject(window), m_window(window) {}

AppDriver::~AppDriver() {
    if (m_answers && m_answers != stdout)
        std::fclose(m_answers);
}

void AppDriver::start() {
    // Answers get standard output to themselves: whatever else the process
    // prints there (libraries, debug prints) goes to standard error.
    const int answers = ::dup(STDOUT_FILENO);
    m_answers = answers >= 0 ? ::fdopen(answers, "w") : nullptr;
    if (!m_answers || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        VELISTO_LOG_ERROR("Could not set standard output aside for the driver's answers: ",
                          std::strerror(errno));
        m_answers = stdout;
    }
    m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &AppDriver::readInput);
    VELISTO_LOG_INFO("Driven through standard input (--drive)");
}

void AppDriver::readInput() {
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count <= 0) {
        // The driving side has gone: nobody is left to answer to.
        m_notifier->setEnabled(false);
        VELISTO_LOG_INFO("Standard input closed; quitting");
        // exit(), not quit(): Qt's quit() first asks the windows to close,
        // and the window's close is the editor's exit question, which nobody
        // is left to answer.
        QCoreApplication::exit(0);
        return;
    }
    m_pending.append(buffer, count);
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (!document.isObject()) {
            answer({}, failure("not a JSON object: " + error.errorString()));
            continue;
        }
        m_commands.push_back(document.object());
    }
    runNext();
}

void AppDriver::runNext() {
    if (m_running || m_commands.empty() || !m_window)
        return;
    m_running = true;
    const QJsonObject command = m_commands.front();
    m_commands.pop_front();
    run(command, [this, command](QJsonObject reply) {
        answer(command, std::move(reply));
        m_running = false;
        // Queued, so a long run of quick commands does not nest.
        QTimer::singleShot(0, this, &AppDriver::runNext);
    });
}

void AppDriver::answer(const QJsonObject& command, QJsonObject reply) {
    if (command.contains("id"))
        reply.insert("id", command["id"]);
    const QByteArray line = QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
    if (std::fwrite(line.constData(), 1, line.size(), m_answers) != static_cast<size_t>(line.size()) ||
        std::fflush(m_answers) != 0)
        VELISTO_LOG_ERROR("Could not write the driver's answer to standard output");
}

bool AppDriver::popupsAtRest() const {
    for (QObject* object : allObjects(m_window)) {
        if (isPopup(object) && object->property("visible").toBool() != object->property("opened").toBool())
            return false;
    }
    return true;
}

void AppDriver::afterFrame(const std::function<void()>& action, int framesLeft) {
    // A user acts on a screen at rest: no popup half-way in or out (a
    // closing one still takes the input), and what has changed drawn. A
    // popup that never comes to rest holds the input back for two seconds
    // at most.
    if (framesLeft > 0 && !popupsAtRest()) {
        QTimer::singleShot(kFrameMs, this, [this, action, framesLeft] {
            if (m_window)
                afterFrame(action, framesLeft - 1);
        });
        return;
    }
    // Offscreen windows that have nothing to draw may not swap, so a short
    // fallback follows.
    auto fired = std::make_shared<bool>(false);
    auto once = [this, fired, action] {
        if (!std::exchange(*fired, true) && m_window)
            action();
    };
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_window, &QQuickWindow::frameSwapped, this, [connection, once] {
        QObject::disconnect(*connection);
        QTimer::singleShot(0, once);
    });
    QTimer::singleShot(4 * kFrameMs, this, [connection, once] {
        QObject::disconnect(*connection);
        once();
    });
    m_window->update();
}

void AppDriver::whenStill(const QJsonObject& command, const std::function<void(bool)>& action,
                          int maxFrames) {
    // A user aims at an item that has stopped moving (a strip scrolling it
    // into view, a row sliding up). Stillness is counted in drawn frames,
    // not in time, since a loaded machine draws slowly: the item's box the
    // same over three frames, or no frame for a while (nothing animates).
    // After maxFrames without that, action(false) runs: input aims at one
    // that never stops anyway.
    struct State {
        QRectF last;
        int still = 0;
        int frames = 0;
        bool done = false;
        QMetaObject::Connection connection;
        QTimer quiet;
    };
    auto state = std::make_shared<State>();
    auto finish = [this, state, action](bool still) {
        if (std::exchange(state->done, true))
            return;
        QObject::disconnect(state->connection);
        state->quiet.stop();
        if (m_window)
            action(still);
    };
    state->quiet.setSingleShot(true);
    state->quiet.setInterval(kQuietMs);
    connect(&state->quiet, &QTimer::timeout, this, [finish] { finish(true); });
    state->connection =
        connect(m_window, &QQuickWindow::frameSwapped, this, [this, state, command, finish, maxFrames] {
            if (state->done || !m_window)
                return;
            QString problem;
            QObject* object = findTarget(m_window, command, &problem);
            QQuickItem* item = object ? itemOf(object) : nullptr;
            const QRectF box =
                item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
            state->still = box == state->last ? state->still + 1 : 0;
            state->last = box;
            if (state->still >= 3 || ++state->frames >= maxFrames)
                return finish(state->still >= 3);
            state->quiet.start();
        });
    state->quiet.start();
    m_window->update();
}

void AppDriver::run(const QJsonObject& command, const Done& done) {
    const QString name = command["cmd"].toString();
    if (QStringList{"click", "drag", "wheel", "key", "text"}.contains(name))
        return afterFrame([this, command, done] {
            if (!command.contains("target"))
                return runNow(command, done);
            whenStill(command, [this, command, done](bool) { runNow(command, done); });
        });
    // What lies over the screens is read, and the window grabbed, with the
    // screen at rest, not while a popup is still going.
    if ((name == "overlays" && !command.contains("equals")) || name == "screenshot")
        return afterFrame([this, command, done] { runNow(command, done); });
    runNow(command, done);
}

void AppDriver::runNow(const QJsonObject& command, const Done& done) {
    const QString name = command["cmd"].toString();
    QString problem;
    if (name == "click")
        return click(command, done);
    if (name == "drag")
        return drag(command, done);
    if (name == "wait")
        return wait(command, done);
    if (name == "wheel") {
        QQuickItem* item = inputItem(m_window, command, &problem);
        const auto point =
            item ? windowPoint(m_window, item, pointArg(command["at"], visibleCentre(item)), &problem)
                 : std::nullopt;
        if (!point)
            return done(failure(problem));
        const QPoint delta = pointArg(command["delta"], {0, -120}).toPoint();
        const Qt::KeyboardModifiers modifiers =
            command["ctrl"].toBool() ? Qt::ControlModifier : Qt::NoModifier;
        QWheelEvent event(*point, m_window->mapToGlobal(*point), QPoint(), delta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // A mouse's events carry their time, from which flickables measure a
        // turn's speed; one without (time 0) moves nothing.
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        event.setTimestamp(static_cast<quint64>(clock.elapsed()) + 1000);
        QCoreApplication::sendEvent(m_window, &event);
        return done(success());
    }
    if (name == "key") {
        const QKeySequence sequence(command["key"].toString());
        if (sequence.isEmpty())
            return done(failure("not a key: " + command["key"].toString()));
        const QKeyCombination key = sequence[0];
        const bool printable = key.key() < 128 && !(key.keyboardModifiers() & ~Qt::ShiftModifier);
        const QString text = printable ? QString(QChar(key.key())).toLower() : QString();
        QTest::sendKeyEvent(QTest::Click, m_window, key.key(), text, key.keyboardModifiers());
        return done(success());
    }
    if (name == "text") {
        typeText(m_window, command["text"].toString());
        return done(success());
    }
    if (name == "get") {
        QObject* object = findTarget(m_window, command, &problem);
        if (!object)
            return done(failure(problem));
        return done(success({{"value", toJson(readProperty(object, command["property"].toString()))}}));
    }
    if (name == "list")
        return done(success({{"items", listShown(m_window)}}));
    if (name == "overlays")
        return overlays(command, done);
    if (name == "screenshot") {
        const QString path = command["path"].toString();
        QImage image = m_window->grabWindow();
        if (command.contains("target")) {
            QObject* object = findTarget(m_window, command, &problem);
            QQuickItem* item = object ? itemOf(object) : nullptr;
            if (!item)
                return done(failure(problem));
            // Grabs are in device pixels; the box is in the window's points.
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const double ratio = image.devicePixelRatio();
            image = image.copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toRect());
        }
        if (path.isEmpty() || image.isNull() || !image.save(path))
            return done(failure("could not save the window to " + path));
        return done(success({{"width", image.width()}, {"height", image.height()}}));
    }
    if (name == "window") {
        // As the window system moves and resizes it for a user's drag.
        if (const QJsonArray box = command["geometry"].toArray(); box.size() == 4)
            m_window->setGeometry(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
        const QRect geometry = m_window->geometry();
        return done(success(
            {{"x", geometry.x()}, {"y", geometry.y()}, {"w", geometry.width()}, {"h", geometry.height()}}));
    }
    if (name == "quit") {
        done(success());
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        return;
    }
    done(failure("unknown command: " + name));
}

void AppDriver::click(const QJsonObject& command, const Done& done, int framesLeft) {
    QString problem;
    QQuickItem* item = inputItem(m_window, command, &problem);
    const auto point =
        item ? windowPoint(m_window, item, pointArg(command["at"], visibleCentre(item)), &problem)
             : std::nullopt;
    if (!point)
        return done(failure(problem));
    // Something else over the point (a chip sliding past, a popup left
    // open) would take the press: as a user would, wait for it to go.
    if (QQuickItem* pressed = clickedItemAt(m_window->contentItem(), *point); !pressReaches(item, pressed)) {
        if (framesLeft <= 0)
            return done(failure(command["target"].toString() + " is covered by " + describe(pressed)));
        QTimer::singleShot(kFrameMs, this, [this, command, done, framesLeft] {
            if (m_window)
                click(command, done, framesLeft - 1);
        });
        return;
    }
    const Qt::MouseButton button = buttonArg(command);
    // The pointer goes where the press is, as a user's mouse does (a menu
    // opened without a place opens at the pointer).
    QCursor::setPos(m_window->mapToGlobal(*point));
    QTest::mousePress(m_window, button, Qt::NoModifier, *point);
    const int hold = command["hold"].toInt(0);
    QTimer::singleShot(hold, this, [this, button, point = *point, done] {
        if (m_window)
            QTest::mouseRelease(m_window, button, Qt::NoModifier, point, kFrameMs);
        done(success());
    });
}

void AppDriver::drag(const QJsonObject& command, const Done& done) {
    QString problem;
    QQuickItem* item = inputItem(m_window, command, &problem);
    if (!item)
        return done(failure(problem));
    const QPointF from = pointArg(command["from"], centre(item));
    const QPointF to =
        command.contains("by") ? from + pointArg(command["by"], {}) : pointArg(command["to"], from);
    const auto start = windowPoint(m_window, item, from, &problem);
    const auto end = start ? windowPoint(m_window, item, to, &problem) : std::nullopt;
    if (!end)
        return done(failure(problem));
    const int frames = std::max(1, command["frames"].toInt(12));
    const Qt::MouseButton button = buttonArg(command);
    QCursor::setPos(m_window->mapToGlobal(*start));
    QTest::mousePress(m_window, button, Qt::NoModifier, *start);
    auto* timer = new QTimer(this);
    timer->setInterval(kFrameMs);
    auto step = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, this,
            [this, timer, step, frames, button, start = QPointF(*start), end = QPointF(*end), done] {
                if (!m_window) {
                    timer->deleteLater();
                    return done(failure("the window has gone"));
                }
                const int i = ++*step;
                const QPoint p = (start + (end - start) * (double(std::min(i, frames)) / frames)).toPoint();
                if (i <= frames) {
                    QTest::mouseMove(m_window, p, kFrameMs);
                    return;
                }
                QTest::mouseRelease(m_window, button, Qt::NoModifier, p, kFrameMs);
                timer->deleteLater();
                done(success());
            });
    timer->start();
}

void AppDriver::wait(const QJsonObject& command, const Done& done) {
    const QString condition = command["for"].toString(command.contains("property") ? "exists" : "visible");
    if (condition == "still") {
        QString problem;
        if (!findTarget(m_window, command, &problem))
            return done(failure(problem));
        // About ten seconds of frames at 60 a second.
        const int frames = command["timeout"].toInt(kDefaultTimeoutMs) / kFrameMs;
        return whenStill(
            command,
            [command, done](bool still) {
                done(still ? success() : failure(command["target"].toString() + " did not come to rest"));
            },
            frames);
    }
    if (!QStringList{"exists", "visible", "enabled", "gone"}.contains(condition))
        return done(failure("cannot wait for " + condition));
    // The condition's reply once it holds, none while it does not.
    auto check = [this, command, condition]() -> std::optional<QJsonObject> {
        QString problem;
        QObject* object = findTarget(m_window, command, &problem);
        if (condition == "gone")
            return isGone(object) ? std::optional(success()) : std::nullopt;
        if (!object || (condition != "exists" && !isShown(object)) ||
            (condition == "enabled" && !isEnabled(object)))
            return std::nullopt;
        if (!command.contains("property"))
            return success();
        const QJsonValue value = toJson(readProperty(object, command["property"].toString()));
        if (command.contains("equals") && !sameValue(value, command["equals"]))
            return std::nullopt;
        if (command.contains("notEquals") && sameValue(value, command["notEquals"]))
            return std::nullopt;
        return success({{"value", value}});
    };
    const int timeout = command["timeout"].toInt(kDefaultTimeoutMs);
    poll(
        check, timeout,
        [this, command, condition] {
            QString problem;
            QObject* object = findTarget(m_window, command, &problem);
            QString state = !object ? "not found" : isShown(object) ? "shown" : "not shown";
            if (object && command.contains("property"))
                state += ", " + command["property"].toString() + " = " +
                         QString::fromUtf8(QJsonDocument(QJsonArray{toJson(readProperty(
                                                             object, command["property"].toString()))})
                                               .toJson(QJsonDocument::Compact));
            return "timed out waiting for " + command["target"].toString() + " " + condition + " (" + state +
                   ")";
        },
        done);
}

void AppDriver::overlays(const QJsonObject& command, const Done& done) {
    if (!command.contains("equals"))
        return done(success({{"overlays", listOverlays(m_window)}}));
    const QJsonArray expected = command["equals"].toArray();
    auto check = [this, expected]() -> std::optional<QJsonObject> {
        const QJsonArray now = listOverlays(m_window);
        return now == expected ? std::optional(success({{"overlays", now}})) : std::nullopt;
    };
    poll(
        check, command["timeout"].toInt(kDefaultTimeoutMs),
        [this] {
            return "timed out waiting for the overlays; over the screens now: " +
                   QString::fromUtf8(QJsonDocument(listOverlays(m_window)).toJson(QJsonDocument::Compact));
        },
        done);
}

void AppDriver::poll(const std::function<std::optional<QJsonObject>()>& check, int timeoutMs,
                     const std::function<QString()>& timedOut, const Done& done) {
    if (auto reply = check())
        return done(*reply);
    auto* timer = new QTimer(this);
    timer->setInterval(kFrameMs);
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    connect(timer, &QTimer::timeout, this, [this, timer, check, deadline, timedOut, done] {
        if (!m_window) {
            timer->deleteLater();
            return done(failure("the window has gone"));
        }
        if (auto reply = check()) {
            timer->deleteLater();
            return done(*reply);
        }
        if (!deadline->hasExpired())
            return;
        timer->deleteLater();
        done(failure(timedOut()));
    });
    timer->start();
}

} // namespace velisto
