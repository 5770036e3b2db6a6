#pragma once

// Drives the app's window for the journey tests and the soak (velisto
// --drive): one JSON command a line on standard input, one JSON answer a
// line on standard output, in order. Standard output carries nothing else:
// the app's log and anything else printed go to standard error. Input reaches the window as a user's would,
// through Qt's system event path: mouse presses and releases at an item's centre (or a point of it), drags
// paced one move a frame, wheel turns, key presses (shortcuts included) and typed text. Nothing reads or
// writes an item's property directly except "get". The app quits when standard input closes.
//
// Every command is an object with "cmd", and an optional "id" that the answer
// carries back. An answer is {"id": ..., "ok": true, ...} or
// {"id": ..., "ok": false, "error": "..."}.
//
// A target names an object anywhere in the window, the overlay's popups and
// dialogs included: "target": "saveButton" (its objectName), or a prefix
// with a star, "target": "fileDialogDelegate*". "where": {"fileName":
// "a.jpg"} keeps the matches whose properties equal those values. Of several
// matches the first visible one is taken; "index": n takes the n-th visible
// one.
//
//   {"cmd":"click", "target":T, ["at":[x,y]], ["hold":ms], ["button":"right"]}
//       press and release at the item's centre or at item point (x,y);
//       "hold" keeps the button down that long (a long press).
//   {"cmd":"drag", "target":T, "from":[x,y], "to":[x,y], ["frames":n]}
//       press at "from", n moves (12 by default) one a frame, release at
//       "to"; points are the item's own (its centre is [w/2,h/2]);
//       "by":[dx,dy] instead of "to" moves from "from" (default the centre).
//   {"cmd":"wheel", "target":T, "delta":[dx,dy]}    angle delta, 120 a notch
//   {"cmd":"key", "key":"Ctrl+Z"}                   QKeySequence spelling
//   {"cmd":"text", "text":"..."}                    typed into the focus item
//   {"cmd":"wait", "target":T, ["for":"exists"|"visible"|"enabled"|"gone"],
//        ["property":P, "equals":V | "notEquals":V], ["timeout":ms]}
//       answers once the condition holds ({"value": P's value when a
//       property is named}) or fails after the timeout (10 s by default).
//   {"cmd":"get", "target":T, "property":"a.b"}     {"value": ...}
//   {"cmd":"list"}      {"items":[{"name","type","x","y","w","h","enabled"}]}
//                       every visible item with an objectName, in the
//                       window's coordinates
//   {"cmd":"screenshot", "path":"/tmp/x.png", ["target":T]}
//                       the window grabbed (only the target's box of it)
//   {"cmd":"quit"}      answers, then ends the event loop with code 0
//
// The driver exists only when the option is given, and reads nothing but
// its standard input.

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>

#include <cstdio>
#include <deque>
#include <functional>

class QSocketNotifier;

namespace velisto {

class AppDriver : public QObject {
public:
    explicit AppDriver(QQuickWindow* window);
    ~AppDriver() override;

    // Starts reading commands from standard input.
    void start();

private:
    using Done = std::function<void(QJsonObject)>;

    void readInput();
    void runNext();
    void answer(const QJsonObject& command, QJsonObject reply);
    void run(const QJsonObject& command, const Done& done);
    void runNow(const QJsonObject& command, const Done& done);
    bool popupsAtRest() const;
    void whenStill(const QJsonObject& command, const std::function<void()>& action);
    void afterFrame(const std::function<void()>& action, int framesLeft = 120);

    void click(const QJsonObject& command, const Done& done);
    void drag(const QJsonObject& command, const Done& done);
    void wait(const QJsonObject& command, const Done& done);

    QPointer<QQuickWindow> m_window;
    QSocketNotifier* m_notifier = nullptr;
    std::FILE* m_answers = nullptr;
    QByteArray m_pending;
    std::deque<QJsonObject> m_commands;
    bool m_running = false;
};

} // namespace velisto
