#pragma once

// Drives the app's window for the journey tests and the soak (velisto
// --drive): one JSON command a line on standard input, one JSON answer a
// line on standard output, in order. Standard output carries nothing else:
// the app's log and anything else printed go to standard error. The app
// quits when standard input closes.
//
// Input reaches the window as a user's would, through Qt's system event
// path (shortcuts included): presses and releases at the middle of the
// shown part of an item (or a point of it), drags paced one move a frame,
// wheel turns, key presses and typed text. Like a user, the driver acts on
// a screen at rest: no popup half-way in or out, the target still over
// three drawn frames, and nothing else over the point it presses (a click
// waits for that up to 120 frames, then fails naming what covers it). Nothing sets an item's property; "get"
// only reads.
//
// Every command is an object with "cmd", and an optional "id" that the answer
// carries back. An answer is {"id": ..., "ok": true, ...} or
// {"id": ..., "ok": false, "error": "..."}.
//
// A target names an object anywhere in the window, the overlay's popups and
// dialogs included: "target": "saveButton" (its objectName), or a prefix
// with a star, "target": "fileDialogDelegate*" ("*" alone is any object).
// "where": {"fileName": "a.jpg"} keeps the matches whose properties equal
// those values. Of several matches the first shown one is taken; "index": n
// takes the n-th shown one. Shown: visible, not faded out, not clipped away
// (a collapsed row, a list scrolled past it) and, for a popup, opened.
//
//   {"cmd":"click", "target":T, ["at":[x,y]], ["hold":ms], ["button":"right"]}
//       press and release at the shown part's middle or at item point (x,y);
//       "hold" keeps the button down that long (a long press).
//   {"cmd":"drag", "target":T, "from":[x,y], "to":[x,y], ["frames":n]}
//       press at "from", n moves (12 by default) one a frame, release at
//       "to"; points are the item's own (its centre is [w/2,h/2]);
//       "by":[dx,dy] instead of "to" moves from "from" (default the centre).
//   {"cmd":"wheel", "target":T, "delta":[dx,dy], ["ctrl":true], ["at":[x,y]]}
//       angle delta, 120 a notch, at the shown part's middle or item point (x,y)
//   {"cmd":"key", "key":"Ctrl+Z"}                   QKeySequence spelling
//   {"cmd":"text", "text":"..."}                    typed into the focus item
//   {"cmd":"wait", "target":T, ["for":"exists"|"visible"|"enabled"|"gone"],
//        ["property":P, "equals":V | "notEquals":V], ["timeout":ms]}
//       answers once the condition holds ({"value": P's value when a
//       property is named}) or fails after the timeout (10 s by default).
//       "for":"still" answers once the target's box has stayed put over
//       three drawn frames (or nothing has been drawn for a while).
//   {"cmd":"get", "target":T, "property":"a.b"}     {"value": ...}; each step
//                       a property of an object or of a value type
//   {"cmd":"list"}      {"items":[{"name","type","x","y","w","h","enabled"}]}
//                       every shown item with an objectName, its box in
//                       the window's coordinates
//   {"cmd":"overlays", ["equals":[...], "timeout":ms]}
//                       {"overlays":[...]}: what lies over the screens, each
//                       open popup (sheet, menu, dialog, cover) and each
//                       shown item of the window's overlay by objectName (or
//                       type), in window order, once no popup is half-way
//                       in or out; with "equals", answers once
//                       the list is that one or fails after the timeout
//   {"cmd":"screenshot", "path":"/tmp/x.png", ["target":T]}
//                       the window grabbed once no popup is half-way in or
//                       out (only the target's box of it)
//   {"cmd":"window", ["geometry":[x,y,w,h]]}
//                       {"x","y","w","h"}: the window's place and size,
//                       after moving and resizing it as the window system
//                       would when "geometry" is given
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
#include <optional>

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
    void whenStill(const QJsonObject& command, const std::function<void(bool still)>& action,
                   int maxFrames = 120);
    void afterFrame(const std::function<void()>& action, int framesLeft = 120);

    void click(const QJsonObject& command, const Done& done, int framesLeft = 120);
    void drag(const QJsonObject& command, const Done& done);
    void wait(const QJsonObject& command, const Done& done);
    void overlays(const QJsonObject& command, const Done& done);
    // Answers check()'s reply once it has one (tried each frame), or the
    // failure timedOut() words after the timeout.
    void poll(const std::function<std::optional<QJsonObject>()>& check, int timeoutMs,
              const std::function<QString()>& timedOut, const Done& done);

    QPointer<QQuickWindow> m_window;
    QSocketNotifier* m_notifier = nullptr;
    std::FILE* m_answers = nullptr;
    QByteArray m_pending;
    std::deque<QJsonObject> m_commands;
    bool m_running = false;
};

} // namespace velisto
