#pragma once

// Starts the real `velisto` program with --drive in a fresh VELISTO_HOME,
// offscreen, and drives it through the JSON commands of Shell/AppDriver.h.
// Every command that fails (the app's answer says so, or the app is gone)
// is a test failure with the command and the app's last words; finish()
// quits the app and fails the test when it crashed, printed a QML warning or
// logged an error line.
//
//     test::AppDriverClient app;
//     ASSERT_TRUE(app.start());
//     ASSERT_TRUE(app.click("tab_dashboard.luts"));
//     ASSERT_TRUE(app.waitFor("lutGallery"));
//     app.screenshot("luts-tab");
//     app.finish();

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto::test {

class AppDriverClient {
public:
    struct Options {
        QStringList arguments;
        // Added to the app's environment (after VELISTO_HOME and the platform).
        std::map<QString, QString> environment;
        // Every Qt warning aborts the app (QT_FATAL_WARNINGS). Off by
        // default: an abort at the first warning hides the rest of a run.
        bool fatalWarnings = false;
        // Parts of warning lines that do not fail the run (each a known
        // fault with its own fix under way).
        std::vector<std::string> toleratedWarnings;
        // The app folder to start in (a second run over a first one's);
        // empty: a fresh one.
        std::filesystem::path home;
    };

    AppDriverClient();
    explicit AppDriverClient(Options options);
    ~AppDriverClient();
    AppDriverClient(const AppDriverClient&) = delete;
    AppDriverClient& operator=(const AppDriverClient&) = delete;

    // Starts the app and waits until its window answers.
    bool start();

    // Sends one command and waits for its answer (the app's own wait time
    // plus a margin); a failed answer is a test failure.
    std::optional<QJsonObject> send(QJsonObject command, bool failureIsError = true);

    // Waits until the target is shown and enabled, then clicks it.
    bool click(const QString& target, QJsonObject extra = {});
    bool drag(const QString& target, QJsonObject extra);
    bool wheel(const QString& target, int dy, int dx = 0);
    bool key(const QString& sequence);
    bool text(const QString& typed);
    // `condition`: "visible", "exists", "enabled" or "gone".
    bool waitFor(const QString& target, const QString& condition = "visible", int timeoutMs = 10'000,
                 QJsonObject extra = {});
    bool waitForProperty(const QString& target, const QString& property, const QJsonValue& equals,
                         int timeoutMs = 10'000, QJsonObject extra = {});
    std::optional<QJsonValue> get(const QString& target, const QString& property, QJsonObject extra = {});
    // True when the target is shown now (no failure when it is not).
    bool isShown(const QString& target);
    QJsonArray list();
    // What lies over the screens (open popups, the overlay's items), and a
    // wait until that is `expected`.
    QJsonArray overlays();
    bool waitForOverlays(const QJsonArray& expected, int timeoutMs = 10'000);
    // The window into <build>/test-output/journeys/<suite>/<name>.png; with
    // a target, only that item's box of it.
    std::filesystem::path screenshot(const std::string& name, const QString& target = {});

    // Waits until the app has ended by itself (a quit the user asked for).
    bool waitForExit(int timeoutMs = 30'000);
    // How an app that has ended did: its exit code, or none while it runs
    // and when it crashed.
    std::optional<int> exitCode() const;

    // Quits the app and checks how it ended: a crash, an exit code other
    // than 0, a QML warning on its standard error or an error line in its
    // log is a test failure. The standard error is kept beside the
    // screenshots as <test>.stderr.txt.
    void finish();

    const std::filesystem::path& home() const { return m_home; }
    // The running app's process id; 0 before start and after it ended.
    qint64 processId() const { return m_process ? m_process->processId() : 0; }
    std::string standardError() const;
    std::string logText() const;

    // The lines of `text` that are QML warnings, and the error lines of a
    // log or console text (used by finish; public for the soak).
    static std::vector<std::string> qmlWarnings(const std::string& text);
    static std::vector<std::string> errorLines(const std::string& text);

private:
    void readErrors();
    std::string lastWords() const;

    Options m_options;
    std::filesystem::path m_home;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_stdout;
    QByteArray m_stderr;
    int m_nextId = 1;
    bool m_finished = false;
};

} // namespace velisto::test
