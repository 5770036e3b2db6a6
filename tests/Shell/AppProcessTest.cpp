// The `velisto` program as a user starts it: options, displays, damaged
// settings and the log, each run in a fresh VELISTO_HOME.
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

namespace velisto {

namespace {

// The defaults describe a run that gave no result: exit code -1 matches none of the codes the
// tests expect, so a timed-out run also fails the caller's own check.
struct ProcessRun {
    int exitCode = -1;
    bool crashed = false;
    std::string out;
    std::string err;
};

// The path is a macro fixed when the tests are built. Other helpers take its parent folder to find
// what lies beside the program.
std::string velistoProgram() {
    return VELISTO_PROGRAM;
}

// Runs velisto with `arguments`; the environment is this process's without
// any display, plus `variables` (QT_QPA_PLATFORM among them when wanted).
ProcessRun runVelisto(const QStringList& arguments, const std::filesystem::path& home,
                      const std::map<QString, QString>& variables = {{"QT_QPA_PLATFORM", "offscreen"}}) {
    // QProcess waits through an event dispatcher.
    static int argc = 1;
    // QCoreApplication keeps references to argc and argv for its whole life, so they are static
    // like the object itself. It is created by the first call and shared by the later ones.
    static char name[] = "ShellProcessTests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The displays of the machine running the tests must not leak in: with an inherited DISPLAY,
    // the tests for a missing display would find one and open a window.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("VELISTO_HOME", QString::fromStdString(home.string()));
    // Comes after the removals and after VELISTO_HOME, so a value passed by the caller wins over
    // the inherited or default one.
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(velistoProgram()), arguments);
    ProcessRun run;
    // A hung program is killed after 60 seconds and waited for again, so it is gone before the
    // QProcess is destroyed. The failure added here does not end the test; the caller gets the
    // default ProcessRun back.
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "velisto did not finish: " << arguments.join(' ').toStdString() << ": "
                      << process.errorString().toStdString() << " (" << velistoProgram() << ")";
        return run;
    }
    // The code means something only after a normal exit, which is why crashed is kept beside it
    // and tests check both.
    run.exitCode = process.exitCode();
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    // QProcess collects both streams while it waits, so a long output neither blocks the program
    // nor is lost by being read after the end.
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Counts matches that do not overlap, as each search goes on behind the last match: "aa" is found
// twice in "aaaa". The part must not be empty, or the search would never move forward.
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The generated resources the build wrote beside the program, as a tree of
// links a test may remove files from.
std::filesystem::path linkedResources(const std::string& name) {
    namespace fs = std::filesystem;
    // Made absolute because a relative link target is resolved from the folder of the link, not
    // from the current folder, and the links live in a temporary folder elsewhere.
    const auto built = fs::absolute(fs::path(velistoProgram()).parent_path() / "Resources");
    const auto copy = test::makeTempDir(name) / "Resources";
    fs::create_directories(copy);
    // The iterator gives a folder before its contents, so the real folder made for it in the copy
    // is there when the links to its files are created. Since folders are real and files are
    // links, removing either from the copy leaves the built resources untouched.
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        const auto target = copy / fs::relative(entry.path(), built);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    return copy;
}

} // namespace

TEST(AppProcess, OptionsAnswerWithTheirExitCodes) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* stdoutPart;
        const char* stderrPart;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: velisto", ""},
        {{"-h"}, 0, "VELISTO_HOME", ""},
        {{"--frobnicate"}, 2, "", "velisto: unknown option '--frobnicate'; see velisto --help"},
        {{"--screenshot", "a.jpg"}, 2, "", "--screenshot needs a .png file"},
        {{"-ui-testing", "--quit-after", "0"}, 0, "", ""},
    };
    for (const Case& c : cases) {
        // A new home for each case, so a log found below can only come from this run.
        const auto home = test::makeTempDir("options");
        const ProcessRun run = runVelisto(c.arguments, home);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_FALSE(run.crashed) << name;
        EXPECT_EQ(run.exitCode, c.exitCode) << name << "\n" << run.err;
        EXPECT_TRUE(contains(run.out, c.stdoutPart)) << name << "\n" << run.out;
        EXPECT_TRUE(contains(run.err, c.stderrPart)) << name << "\n" << run.err;
        // Help and refused options never open the window (nor a log).
        if (c.exitCode != 0 || c.arguments.front() != "-ui-testing") {
            // The one case left out is the run with -ui-testing, which exits with 0 after really
            // starting the app. For the others the missing log shows that they ended before the
            // start proper.
            EXPECT_FALSE(std::filesystem::exists(home / "Documents/Velisto_Log.txt")) << name;
        }
    }
}

// Passing an empty map replaces the offscreen default of runVelisto, so the first run has a
// display only through its -platform argument and the second has none at all.
TEST(AppProcess, QtsOwnPlatformOptionIsADisplayAndNoDisplayIsOneLine) {
    const auto home = test::makeTempDir("display");
    const ProcessRun offscreen = runVelisto({"-platform", "offscreen", "--quit-after", "0"}, home, {});
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.err;

    const ProcessRun none = runVelisto({}, test::makeTempDir("nodisplay"), {});
    EXPECT_FALSE(none.crashed);
    EXPECT_EQ(none.exitCode, 1);
    // Compared in full rather than searched, so any extra line, such as a message from Qt's
    // platform loading, fails the test.
    EXPECT_EQ(
        none.err,
        "velisto: no display to open the window on; run with QT_QPA_PLATFORM=offscreen or under xvfb-run\n");

    // A display that is named but cannot be opened: the same line, no core.
    const ProcessRun unusable = runVelisto({}, test::makeTempDir("baddisplay"), {{"DISPLAY", ":987"}});
    EXPECT_FALSE(unusable.crashed);
    EXPECT_EQ(unusable.exitCode, 1);
    EXPECT_TRUE(contains(unusable.err, "xvfb-run")) << unusable.err;
}

// Both starts share one home, so the second session is added to the log of the first and each must
// open with its own start line.
TEST(AppProcess, EachStartLogsItsSiteFirstAndTheScreenshotGoesToTheLog) {
    const auto home = test::makeTempDir("log");
    const auto shot = home / "shot.png";
    for (int start = 0; start < 2; ++start) {
        const ProcessRun run = runVelisto({"--screenshot", QString::fromStdString(shot.string())}, home);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::istringstream log(readText(home / "Documents/Velisto_Log.txt"));
    std::string line;
    int starts = 0;
    // Starts as true because the first session has no marker before it. A log that opened with the
    // marker would have that line counted as a start and fail the checks on its content.
    bool previousWasMarker = true;
    while (std::getline(log, line)) {
        if (previousWasMarker && !line.empty()) {
            // The first line of a session: "... [info] Logger.cpp:<line> <function> - Velisto started, ..."
            ++starts;
            EXPECT_TRUE(contains(line, "Logger.cpp:")) << line;
            // A line number of 0 would mean the place of the call was not passed on; the next
            // check catches a line where nothing at all stands between the colon and the dash.
            EXPECT_FALSE(contains(line, "Logger.cpp:0 ")) << line;
            EXPECT_FALSE(contains(line, ":  - ")) << line;
            EXPECT_TRUE(contains(line, "Velisto started")) << line;
            EXPECT_TRUE(contains(line, "version 0.")) << line;
        }
        // Set for the next line, so a session counts when its first line directly follows a
        // marker. A marker at the very end of the log adds no start.
        previousWasMarker = line == "-- ** ** ** --";
    }
    // Also guards the loop itself: with an empty or missing log its checks would never run, and
    // the count would be 0.
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(
        contains(readText(home / "Documents/Velisto_Log.txt"), "Saved a screenshot of the window to"));
}

TEST(AppProcess, DamagedSettingsAreSetAsideAndSaid) {
    const auto home = test::makeTempDir("damaged");
    const auto preferences = home / "Library/Preferences";
    std::filesystem::create_directories(preferences);
    std::ofstream(preferences / "com.velisto.Velisto.json") << "{ not json";
    const ProcessRun run = runVelisto({"--quit-after", "0"}, home);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    bool setAside = false;
    // The new name is matched by its middle part only, since what follows ".damaged-" is not fixed
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(preferences))
        setAside = setAside || contains(entry.path().filename().string(), ".damaged-");
    EXPECT_TRUE(setAside);
    EXPECT_TRUE(contains(run.err, "damaged")) << run.err;
    EXPECT_TRUE(contains(run.err, "start from their defaults")) << run.err;
}

TEST(AppProcess, UnreadableSettingsAreSaidAndKept) {
    // Root ignores permission bits, so the file would be read normally and there would be nothing
    // to report.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const auto home = test::makeTempDir("unreadable");
    const auto file = home / "Library/Preferences/com.velisto.Velisto.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"useCompactUI": false})";
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const ProcessRun run = runVelisto({"--quit-after", "0"}, home);
    // The permissions have to come back before readText below, which would otherwise get an empty
    // text from the unopened file.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(contains(run.err, "changes made now will not be kept")) << run.err;
    // The text must be the same to the byte: writing the defaults over a file that could not be
    // read would lose the user's settings.
    EXPECT_EQ(readText(file), R"({"useCompactUI": false})");
}

TEST(AppProcess, AReadOnlyHomeNamesTheRealCause) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const auto home = test::makeTempDir("readonly-home");
    // Left by an earlier start: the app holds the folder through it, and runs.
    std::ofstream{home / "velisto.lock"};
    // Done after the lock file is in place, because no file can be created in the folder from here
    // on. Opening one that is already there remains possible.
    std::filesystem::permissions(home,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const ProcessRun run = runVelisto({"--quit-after", "0"}, home);
    std::filesystem::permissions(home, std::filesystem::perms::owner_all);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(contains(run.err, "Permission denied")) << run.err;
    // A folder that could not be created makes later steps fail with this message, which would
    // hide the permission problem that caused it.
    EXPECT_FALSE(contains(run.err, "No such file or directory")) << run.err;
}

// The photo library's index as a pipe, a link loop or a folder: the app
// starts, says so once (what its alert shows goes to the log too), quits
// when asked and leaves the index as it was.
TEST(AppProcess, AnUnreadablePhotoLibraryIndexIsSaidAndKept) {
    namespace fs = std::filesystem;
    // Each form breaks reading in its own way. Opening a pipe for reading normally blocks until a
    // writer comes, so a careless start would hang until runVelisto's limit; the link names itself
    // and can never be resolved; a folder opens but has no file content.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type; // what is left there, as seen without following links
    } forms[] = {
        {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, fs::file_type::symlink},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, fs::file_type::directory},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const auto home = test::makeTempDir(std::string("photo-index-") + form.name);
        const auto index = home / "Photo Library" / "library-index.json";
        fs::create_directories(index.parent_path());
        form.make(index);
        const ProcessRun run = runVelisto({"--quit-after", "3000"}, home);
        EXPECT_FALSE(run.crashed) << run.err;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Exactly one: none would leave the user uninformed, and two would mean that the same
        // fault is reported again on a further read.
        EXPECT_EQ(occurrences(run.err, "Photo index unreadable"), 1) << run.err;
        // symlink_status looks at the entry itself. Following the looping link would give an error
        // instead of a type, and a repaired or replaced index would show up here as a regular
        // file.
        EXPECT_EQ(fs::symlink_status(index).type(), form.type) << "left as it was";
    }
}

// An app that crashed leaves its lock file behind: the next start takes it
// over, and a clean quit removes it.
TEST(AppProcess, TheLockOfACrashedAppIsTakenOver) {
    const auto home = test::makeTempDir("crashed");
    const auto lockFile = home / "velisto.lock";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELISTO_HOME", QString::fromStdString(home.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess crashing;
    crashing.setProcessEnvironment(environment);
    // The long quit time keeps the app running until the test kills it; it just has to outlast the
    // wait below.
    crashing.start(QString::fromStdString(velistoProgram()), {"--quit-after", "60000"});
    ASSERT_TRUE(crashing.waitForStarted());
    // Up once its log has begun (the lock was taken before that).
    for (int i = 0; i < 600 && !std::filesystem::exists(home / "Documents/Velisto_Log.txt"); ++i)
        crashing.waitForFinished(100);
    // The wait above ends early when the log appears, but also runs out if the app dies, as
    // waitForFinished then returns at once. This check tells the two apart and shows the app's own
    // output.
    ASSERT_EQ(crashing.state(), QProcess::Running) << crashing.readAllStandardError().toStdString();
    EXPECT_TRUE(contains(readText(lockFile), std::to_string(crashing.processId()) + "\n"));
    // On Unix this sends SIGKILL, which a process cannot catch, so no clean-up code runs and the
    // lock file must still be there afterwards.
    crashing.kill();
    crashing.waitForFinished();
    ASSERT_TRUE(std::filesystem::exists(lockFile));

    const ProcessRun next = runVelisto({"--quit-after", "0"}, home);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_FALSE(contains(next.err, "already open")) << next.err;
    // Shows both halves of the rule: the second start took over the old file, and its normal quit
    // removed it.
    EXPECT_FALSE(std::filesystem::exists(lockFile));
}

// A resource the build generates that cannot be found at start is named in
// the log and in one alert of the window; a complete set says nothing.
TEST(AppProcess, MissingGeneratedResourcesAreNamedOnceAtStart) {
    constexpr const char* kAlertTitle = "Files are missing";
    struct Case {
        const char* removed; // inside the resource folder
        const char* named;   // in the log line
    };
    // The removed entry may be a single file or a whole folder, such as Film. The log has to
    // describe it in the words of the second column rather than by its path alone.
    const Case cases[] = {
        {"GradingTools_GradingTools.bundle/ColorSlice/depth.f16", "the Colour Slice tables"},
        {"GradingTools_GradingTools.bundle/ResolveHL/ResolveHLMasks.dat", "the Highlights/Shadows table"},
        {"Interface/empty_state.png", "the interface pictures in Interface/ (empty_state.png)"},
        {"DefaultLuts.bundle/Film", "the built-in LUT category \"Film\""},
        {"DefaultLuts.bundle/CinemaV2.json", "the default looks \"Cinema Look\""},
    };
    for (const Case& c : cases) {
        const auto resources = linkedResources("resources");
        // Works on the linked copy: links are deleted without being followed, so the files the
        // build made stay for the other cases.
        std::filesystem::remove_all(resources / c.removed);
        const auto home = test::makeTempDir("missing-resource");
        // Kept beside the program instead of in the temporary home, so the picture can be looked
        // at after the run. All cases write to the same name, so the last one remains.
        const auto shot = std::filesystem::path(velistoProgram()).parent_path() / "test-output" / "process" /
                          "missing-resource.png";
        std::filesystem::create_directories(shot.parent_path());
        const ProcessRun run =
            runVelisto({"-ui-testing", "--screenshot", QString::fromStdString(shot.string())}, home,
                       {{"QT_QPA_PLATFORM", "offscreen"},
                        {"VELISTO_RESOURCES_DIR", QString::fromStdString(resources.string())}});
        EXPECT_FALSE(run.crashed) << c.removed;
        EXPECT_EQ(run.exitCode, 0) << c.removed << "\n" << run.err;
        const std::string log = readText(home / "Documents/Velisto_Log.txt");
        // The title reaches the log when the alert is shown, so counting it counts alerts: one
        // missing resource must give one alert, not one for each place that needs it.
        EXPECT_EQ(occurrences(log, kAlertTitle), 1) << c.removed << "\n" << log;
        EXPECT_TRUE(contains(log, c.named)) << c.removed << "\n" << log;
    }

    // The counterpart to the cases above: an untouched copy of the resources goes through the same
    // link tree, so a fault found here cannot be blamed on a removed file. It shows the LUTs and
    // runs longer to give late loading errors time to appear.
    const auto home = test::makeTempDir("complete-resources");
    const ProcessRun run =
        runVelisto({"-ui-testing", "--show", "luts", "--quit-after", "4000"}, home,
                   {{"QT_QPA_PLATFORM", "offscreen"},
                    {"VELISTO_RESOURCES_DIR", QString::fromStdString(linkedResources("complete").string())}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The log and the error output are searched together, as a fault may be reported in either.
    const std::string log = readText(home / "Documents/Velisto_Log.txt") + run.err;
    for (const char* fault : {kAlertTitle, "disabled", "not installed", "Failed to render", "Failed to load"})
        EXPECT_FALSE(contains(log, fault)) << fault << "\n" << log;
}

// A crash of the running app leaves its record in the crash reports, the
// app still ends by its signal, and the next start says so in the log once;
// a later start does not say it again, and the record stays.
TEST(AppProcess, ACrashLeavesARecordThatTheNextStartReportsOnce) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own handler reports crashes in this build";
#endif
    const auto home = test::makeTempDir("crash");
    const auto log = home / "Documents/Velisto_Log.txt";
    const auto crashes = home / "Library/Caches/Telemetry/crashes.jsonl";
    {
        // A first start makes the application object QProcess waits through.
        ASSERT_EQ(runVelisto({"--quit-after", "0"}, home).exitCode, 0);
        // The first start has already logged "Velisto started". Without removing that log, the
        // wait below would end at once and the signal could arrive before the handler is
        // installed.
        std::filesystem::remove(log);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELISTO_HOME", QString::fromStdString(home.string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(velistoProgram()), {"--quit-after", "60000"});
        ASSERT_TRUE(process.waitForStarted());
        // Running: the log's first line comes after the handler is in.
        for (int i = 0; i < 600 && !contains(readText(log), "Velisto started"); ++i)
            process.waitForFinished(50);
        // Sent from outside, the signal still runs the app's handler for SIGSEGV. CrashExit below
        // then proves that the handler lets the signal end the process instead of turning it into
        // a normal exit.
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGSEGV), 0);
        ASSERT_TRUE(process.waitForFinished(30'000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    }
    // Read before the next starts, so that it can be compared with the file after they have
    // reported it.
    const std::string record = readText(crashes);
    // Matches the fields in this order and without spaces between them, so a change in how the
    // record is written has to be followed here.
    EXPECT_TRUE(contains(record, R"("fatal":true,"signal":"SIGSEGV")")) << record;
    EXPECT_TRUE(contains(record, R"("backtrace":["0x)")) << record;

    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(runVelisto({"--quit-after", "0"}, home).exitCode, 0);
    // The count covers both starts: 0 would mean the crash was never reported, 2 that the second
    // start reported it again.
    EXPECT_EQ(occurrences(readText(log), "The app ended unexpectedly last time (SIGSEGV"), 1)
        << readText(log);
    EXPECT_EQ(readText(crashes), record) << "the record is kept";
}

} // namespace velisto
