/*
 * Runs the app as a child process and talks to it in lines of JSON, one command and one answer at
 * a time. start() prepares a private environment and waits for the first answer; after that, each
 * command helper fills in a JSON object and passes it to send(), which blocks until the answer
 * with the same id arrives. Standard output is buffered for those answers, while standard error
 * piles up in a second buffer that failure messages quote and finish() searches. finish() has to
 * be called for the exit and log checks to happen, as the destructor only stops the process.
 */
#include "support/AppDriverClient.h"

#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace velisto::test {

namespace {

// A margin over the app's own wait time for the answer to come back: input
// waits first for the screen to come to rest (up to 120 frames, which a
// loaded machine draws slowly).
constexpr int kAnswerMarginMs = 60'000;
// Used twice in start(): for the launch itself and as the app's own wait time for the first
// command. With the answer margin on top, a start can take up to 60 + 60 + 60 = 180 seconds before
// it is given up.
constexpr int kStartTimeoutMs = 60'000;

// QProcess waits through an event dispatcher: a test process without an
// application gets a core one.
void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    // QCoreApplication keeps references to argc and argv, so they must live as long as the
    // application does; hence static, like the application itself.
    static int argc = 1;
    static char name[] = "velisto-journeys";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// A file that cannot be opened gives an empty string and no error, so a log that was never written
// simply has no error lines.
std::string readText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The pattern may match anywhere in a line. Whole lines are returned, in their order in the text
// and without the line break.
std::vector<std::string> linesMatching(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, pattern))
            found.push_back(line);
    }
    return found;
}

std::string compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Outside a running test there is no test info, and the fixed name stands in.
std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "journey";
}

} // namespace

AppDriverClient::AppDriverClient() : AppDriverClient(Options{}) {}

AppDriverClient::AppDriverClient(Options options) : m_options(std::move(options)) {}

AppDriverClient::~AppDriverClient() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // A test that stopped early: close the app's input (it quits), then
        // make sure it is gone.
        m_process->closeWriteChannel();
        // Ten seconds to quit on its own, then a kill. Nothing is reported from here; a test that
        // wants a hang to count as a failure has to call finish().
        if (!m_process->waitForFinished(10'000)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
}

bool AppDriverClient::start() {
    ensureApplication();
    m_home = m_options.home.empty() ? makeTempDir("journey-home") : m_options.home;
    // The runtime folder lies beside the home, not in it, so it does not mix with the app's own
    // files: a home "a/run" gets "a/run-runtime". A second run over the same home uses the same
    // folder again.
    const auto runtime = m_home.parent_path() / (m_home.filename().string() + "-runtime");
    std::filesystem::create_directories(runtime);
    // Qt also warns when the runtime folder is open to other users, so access is limited to the
    // owner.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Values inherited from the developer's shell would change the run: a display to draw on, a
    // testing switch, or fatal warnings that the options did not ask for.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "VELISTO_UI_TESTING", "QT_FATAL_WARNINGS"})
        environment.remove(name);
    environment.insert("VELISTO_HOME", QString::fromStdString(m_home.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt warns once about a missing runtime folder; a private one keeps the
    // run free of warnings that are not the app's.
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    if (m_options.fatalWarnings)
        environment.insert("QT_FATAL_WARNINGS", "1");
    // Applied last, so an entry here replaces a value set above. Replacing VELISTO_HOME this way
    // would not move m_home, which logText() reads from.
    for (const auto& [name, value] : m_options.environment)
        environment.insert(name, value);

    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment);
    // Relative paths in the arguments count from the home folder. A home given in the options must
    // already exist, since nothing here creates it.
    m_process->setWorkingDirectory(QString::fromStdString(m_home.string()));
    m_process->start(VELISTO_PROGRAM, QStringList{"--drive"} + m_options.arguments);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        ADD_FAILURE() << "velisto did not start: " << m_process->errorString().toStdString() << " ("
                      << VELISTO_PROGRAM << ")";
        return false;
    }
    // The first answer comes once the window is up and the event loop runs.
    return send({{"cmd", "wait"},
                 {"target", "dashboardRouter"},
                 {"for", "exists"},
                 {"timeout", kStartTimeoutMs}})
        .has_value();
}

// Returns nothing in three cases: the app is not running, it refused the command, or no answer
// came. failureIsError silences only the refusal; a dead or silent app is a test failure either
// way.
std::optional<QJsonObject> AppDriverClient::send(QJsonObject command, bool failureIsError) {
    if (!m_process || m_process->state() != QProcess::Running) {
        ADD_FAILURE() << "velisto is not running for " << compact(command) << lastWords();
        return std::nullopt;
    }
    const int id = m_nextId++;
    // Replaces any id the caller put in, because the answer is matched by this number.
    command.insert("id", id);
    // Compact JSON contains no raw line breaks, so the newline marks exactly one command.
    m_process->write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    // The wait has to outlast the app's own. A command without a timeout gets 10,000 + 0 + 60,000
    // ms, so 70 seconds; one with a timeout of 0 still gets the full 60 second margin.
    const int timeout =
        command.value("timeout").toInt(10'000) + command.value("hold").toInt(0) + kAnswerMarginMs;
    QDeadlineTimer deadline(timeout);
    for (;;) {
        // Buffered answers are taken before the process state is looked at, so an answer sent just
        // before the app ended still counts. A line without its newline stays in the buffer until
        // the rest arrives.
        const qsizetype end = m_stdout.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = m_stdout.left(end);
            m_stdout.remove(0, end + 1);
            const QJsonObject reply = QJsonDocument::fromJson(line).object();
            // Text that is not a JSON object parses to an empty one with id 0. Ids start at 1, so
            // such a line never matches; it is reported and skipped. The same happens to a late
            // answer to a command that was given up earlier.
            if (reply.value("id").toInt() != id) {
                ADD_FAILURE() << "an answer out of order: " << line.toStdString();
                continue;
            }
            if (!reply.value("ok").toBool()) {
                if (failureIsError)
                    ADD_FAILURE() << compact(command) << ": " << reply.value("error").toString().toStdString()
                                  << lastWords();
                return std::nullopt;
            }
            return reply;
        }
        if (m_process->state() != QProcess::Running || deadline.hasExpired()) {
            // Fetches what the app printed last, so that lastWords() can show it in the message.
            readErrors();
            ADD_FAILURE() << (deadline.hasExpired() ? "no answer in time to "
                                                    : "velisto ended before answering ")
                          << compact(command) << lastWords();
            return std::nullopt;
        }
        // Short waits, so that the end of the app or of the deadline is noticed within about a
        // tenth of a second. The result does not matter, because the loop checks the buffer again.
        m_process->waitForReadyRead(100);
        m_stdout += m_process->readAllStandardOutput();
        readErrors();
    }
}

bool AppDriverClient::click(const QString& target, QJsonObject extra) {
    // As a user does: once the item is there to be clicked.
    QJsonObject wait = extra;
    wait.insert("cmd", "wait");
    wait.insert("target", target);
    wait.insert("for", "enabled");
    // send() has already recorded the failure; clicking anyway would only add a second one for the
    // same cause.
    if (!send(wait))
        return false;
    extra.insert("cmd", "click");
    extra.insert("target", target);
    return send(extra).has_value();
}

// Unlike click(), this does not first wait for the target to be enabled; call waitFor() before it
// where that matters.
bool AppDriverClient::drag(const QString& target, QJsonObject extra) {
    extra.insert("cmd", "drag");
    extra.insert("target", target);
    return send(extra).has_value();
}

bool AppDriverClient::wheel(const QString& target, int dy, int dx) {
    // The parameters take dy first, but the command wants x before y: a call with dy = -120 sends
    // [0, -120].
    return send({{"cmd", "wheel"}, {"target", target}, {"delta", QJsonArray{dx, dy}}}).has_value();
}

bool AppDriverClient::key(const QString& sequence) {
    return send({{"cmd", "key"}, {"key", sequence}}).has_value();
}

bool AppDriverClient::text(const QString& typed) {
    return send({{"cmd", "text"}, {"text", typed}}).has_value();
}

bool AppDriverClient::waitFor(const QString& target, const QString& condition, int timeoutMs,
                              QJsonObject extra) {
    // The keys are inserted after the caller's extra ones, so the named arguments win where both
    // set the same key.
    extra.insert("cmd", "wait");
    extra.insert("target", target);
    extra.insert("for", condition);
    extra.insert("timeout", timeoutMs);
    return send(extra).has_value();
}

bool AppDriverClient::waitForProperty(const QString& target, const QString& property,
                                      const QJsonValue& equals, int timeoutMs, QJsonObject extra) {
    // Sends the same "wait" command as waitFor(), but with a property and its expected value in
    // place of a named condition.
    extra.insert("cmd", "wait");
    extra.insert("target", target);
    extra.insert("property", property);
    extra.insert("equals", equals);
    extra.insert("timeout", timeoutMs);
    return send(extra).has_value();
}

std::optional<QJsonValue> AppDriverClient::get(const QString& target, const QString& property,
                                               QJsonObject extra) {
    extra.insert("cmd", "get");
    extra.insert("target", target);
    extra.insert("property", property);
    const auto reply = send(extra);
    if (!reply)
        return std::nullopt;
    // An answer without a "value" key gives an undefined QJsonValue, not an empty optional; the
    // empty optional is kept for a failed command.
    return (*reply)["value"];
}

bool AppDriverClient::isShown(const QString& target) {
    // A timeout of 0 asks about this moment only, and the false keeps "not visible" from failing
    // the test.
    return send({{"cmd", "wait"}, {"target", target}, {"for", "visible"}, {"timeout", 0}}, false).has_value();
}

QJsonArray AppDriverClient::list() {
    const auto reply = send({{"cmd", "list"}});
    // An empty array can mean an empty list or a failed command; in the second case send() has
    // recorded a test failure.
    return reply ? (*reply)["items"].toArray() : QJsonArray{};
}

QJsonArray AppDriverClient::overlays() {
    const auto reply = send({{"cmd", "overlays"}});
    return reply ? (*reply)["overlays"].toArray() : QJsonArray{};
}

bool AppDriverClient::waitForOverlays(const QJsonArray& expected, int timeoutMs) {
    // The comparison is left to the app, so one command covers the whole wait and no polling is
    // needed here.
    return send({{"cmd", "overlays"}, {"equals", expected}, {"timeout", timeoutMs}}).has_value();
}

std::filesystem::path AppDriverClient::screenshot(const std::string& name, const QString& target) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The path is made from the suite and the given name, without the test's name, so two tests of
    // one suite must use different names to keep both pictures.
    const auto path =
        outputDir(std::string("journeys/") + (info ? info->test_suite_name() : "misc")) / (name + ".png");
    QJsonObject command{{"cmd", "screenshot"}, {"path", QString::fromStdString(path.string())}};
    if (!target.isEmpty())
        command.insert("target", target);
    send(command);
    // The path is returned even when the command failed, so it does not prove that the picture
    // exists.
    return path;
}

bool AppDriverClient::waitForExit(int timeoutMs) {
    // False without a test failure here, as no process was ever made. An app that has already
    // ended gives true at once.
    if (!m_process)
        return false;
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(timeoutMs)) {
        ADD_FAILURE() << "velisto is still running" << lastWords();
        return false;
    }
    return true;
}

std::optional<int> AppDriverClient::exitCode() const {
    if (!m_process || m_process->state() != QProcess::NotRunning ||
        m_process->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process->exitCode();
}

void AppDriverClient::finish() {
    // A second call does nothing, so the checks are made, and their failures reported, once per
    // client.
    if (m_finished || !m_process)
        return;
    m_finished = true;
    // An app that has already ended, for instance after waitForExit(), skips the quitting and goes
    // straight to the checks.
    if (m_process->state() == QProcess::Running) {
        send({{"cmd", "quit"}});
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(30'000)) {
            ADD_FAILURE() << "velisto did not quit" << lastWords();
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    // Picks up what was printed while quitting; it must come before the text is saved and searched
    // below.
    readErrors();
    const std::string name = testName();
    // The app's standard error beside the screenshots, to read afterwards.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = outputDir(std::string("journeys/") + (info ? info->test_suite_name() : "misc"));
    // The file is named after the test and overwritten each time, so of two clients in one test
    // only the last one's text is kept.
    std::ofstream(dir / ((info ? info->name() : "run") + std::string(".stderr.txt"))) << standardError();
    // A process killed above for not quitting ends up here as well, since a kill counts as a crash
    // exit.
    EXPECT_EQ(m_process->exitStatus(), QProcess::NormalExit) << name << ": velisto crashed" << lastWords();
    EXPECT_EQ(m_process->exitCode(), 0) << name << lastWords();
    const std::string errors = standardError();
    for (const auto& line : qmlWarnings(errors)) {
        bool tolerated = false;
        // One matching part is enough, anywhere in the line. An empty part would match every line
        // and switch the check off.
        for (const auto& part : m_options.toleratedWarnings)
            tolerated = tolerated || line.find(part) != std::string::npos;
        if (!tolerated)
            ADD_FAILURE() << name << ": a QML warning: " << line;
    }
    // The tolerated parts do not apply here: each error line in the log fails the test.
    for (const auto& line : errorLines(logText()))
        ADD_FAILURE() << name << ": an error in the log: " << line;
}

std::string AppDriverClient::standardError() const {
    return m_stderr.toStdString();
}

std::string AppDriverClient::logText() const {
    return readText(m_home / "Documents/Velisto_Log.txt");
}

std::vector<std::string> AppDriverClient::qmlWarnings(const std::string& text) {
    // The pieces join into one list of alternatives. The last one catches any message that names a
    // place in a QML file, such as "qrc:/Main.qml:12", whatever its wording. Being static, the
    // pattern is built only once.
    static const std::regex pattern(
        R"(Binding loop|TypeError|ReferenceError|is not installed|Failed to load|)"
        R"(Cannot assign|Unable to assign|is not a type|Cannot read property|)"
        R"(Created graphical object was not placed|)"
        R"(((qrc|file):[^ ]*\.qml:[0-9]+))");
    return linesMatching(text, pattern);
}

std::vector<std::string> AppDriverClient::errorLines(const std::string& text) {
    // The level must follow another bracketed field and be followed by a space: "[app] [error]
    // text" matches, while a line that starts with "[error]" does not.
    static const std::regex pattern(R"(\] \[(error|critical)\] )");
    return linesMatching(text, pattern);
}

void AppDriverClient::readErrors() {
    // Reading empties the process's own buffer, so m_stderr holds the only copy and must be added
    // to, never replaced.
    if (m_process)
        m_stderr += m_process->readAllStandardError();
}

// Uses only what readErrors() has gathered so far. The exit state is put in front once the app has
// ended and left out while it runs.
std::string AppDriverClient::lastWords() const {
    std::string text = m_stderr.toStdString();
    constexpr std::size_t kTail = 3000;
    // Keeps the end, where the cause of a failure usually stands: of 5,000 bytes, the last 3,000
    // remain behind an ellipsis.
    if (text.size() > kTail)
        text = "…" + text.substr(text.size() - kTail);
    std::string state;
    if (m_process && m_process->state() == QProcess::NotRunning)
        state = m_process->exitStatus() == QProcess::CrashExit
                    ? " (velisto crashed)"
                    : " (velisto exited with " + std::to_string(m_process->exitCode()) + ")";
    return state + "\n--- velisto's standard error ---\n" + text;
}

} // namespace velisto::test
