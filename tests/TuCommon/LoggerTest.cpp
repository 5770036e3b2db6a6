/*
 * Drives the logger through real files and reads the text back to check levels, the session
 * marker, rotation and behaviour when the file system refuses to cooperate. Most tests build their
 * own Logger on a path in a fresh temporary folder, while one goes through the global logger and
 * its macro, which write to the test home. Tests that read a file while its logger is still alive
 * call flush first, so that the records are on disk before the check.
 */
#include "TuCommon/Logger.h"

#include "TuCommon/FileUtils.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velisto {

namespace {

// Counts matches that do not overlap, because the search goes on behind the end of the last match.
// The part must not be empty: the search position would then stand still and the loop would not
// end.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

// Pins the defaults of the application. The size limit is 3 * 1024 * 1024 = 3,145,728 bytes.
TEST(Logger, AppSettings) {
    const LoggerSettings settings = defaultLoggerSettings();
    EXPECT_EQ(settings.filePath, test::testHome() / "Documents" / "Velisto_Log.txt");
    EXPECT_EQ(settings.maxFileBytes, 3'145'728u);
    EXPECT_EQ(settings.maxArchivedFiles, 10u);
    EXPECT_EQ(settings.consoleLevel, LogLevel::Info);
    EXPECT_EQ(settings.fileLevel, LogLevel::Debug);
    EXPECT_EQ(settings.sessionMarker, "-- ** ** ** --");
}

TEST(Logger, GlobalLoggerWritesFileFunctionAndLine) {
    // The macro records the line it stands on, so the log statement must stay directly below this
    // one. Anything put between them makes the expected line number wrong.
    const int line = __LINE__ + 1;
    VELISTO_LOG_WARNING("Export took ", 42, " ms");
    logger().flush();
    const auto text = readWholeFile(test::testHome() / "Documents" / "Velisto_Log.txt").value();
    // TestBody is the name GoogleTest gives the method that holds a test's code, so it is the
    // function name the macro sees here.
    const std::string expected =
        "LoggerTest.cpp:" + std::to_string(line) + " TestBody - \u26A0\uFE0F Export took 42 ms \u26A0\uFE0F";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_NE(text.find("Velisto started, process"), std::string::npos) << "the application-details record";
}

TEST(Logger, LevelsPerDestination) {
    const auto folder = test::makeTempDir("log-levels");
    LoggerSettings settings;
    settings.filePath = folder / "levels.txt";
    Logger log(settings);
    // A level is enabled when at least one destination takes it. Debug passes here because of the
    // file, Verbose is below what either destination takes, and None is not a level a message can
    // be logged at.
    EXPECT_FALSE(log.enabled(LogLevel::Verbose));
    EXPECT_TRUE(log.enabled(LogLevel::Debug));
    EXPECT_FALSE(log.enabled(LogLevel::None));
    log.log(LogLevel::Verbose, {"a.cpp", "f", 1}, "verbose message");
    log.log(LogLevel::Debug, {"a.cpp", "f", 2}, "debug message");
    log.log(LogLevel::Emergency, {"a.cpp", "f", 3}, "emergency message");
    log.flush();
    const auto text = readWholeFile(settings.filePath).value();
    EXPECT_EQ(text.find("verbose message"), std::string::npos);
    EXPECT_NE(text.find("\U0001F539 debug message \U0001F539"), std::string::npos);
    EXPECT_NE(text.find("\U0001F6A8\U0001F6A8\U0001F6A8 emergency message"), std::string::npos);

    // With no path set, no file is opened and the console's own level decides alone. That turns
    // Debug off, although the logger with a file accepted it.
    LoggerSettings consoleOnly;
    Logger console(consoleOnly);
    EXPECT_FALSE(console.hasFile());
    EXPECT_FALSE(console.enabled(LogLevel::Debug)) << "debug reaches the file, not the console";
    EXPECT_TRUE(console.enabled(LogLevel::Info));
}

// The inner scopes destroy the first logger before the second one opens the same path, as two runs
// of the program would. The search finds the earliest marker, so the test also shows that a new
// file does not begin with one: it would stand before the first session's text.
TEST(Logger, AppendsAfterASessionMarker) {
    const auto folder = test::makeTempDir("log-marker");
    LoggerSettings settings;
    settings.filePath = folder / "log.txt";
    {
        Logger first(settings);
        first.log(LogLevel::Info, {"a.cpp", "f", 1}, "first session");
    }
    {
        Logger second(settings);
        second.log(LogLevel::Info, {"a.cpp", "f", 1}, "second session");
    }
    const auto text = readWholeFile(settings.filePath).value();
    const auto marker = text.find("-- ** ** ** --\n");
    ASSERT_NE(marker, std::string::npos);
    EXPECT_LT(text.find("first session"), marker);
    EXPECT_GT(text.find("second session"), marker);
}

TEST(Logger, RotatesBySizeAndKeepsAtMostTheArchiveLimit) {
    const auto folder = test::makeTempDir("log-rotate");
    LoggerSettings settings;
    settings.filePath = folder / "log.txt";
    settings.maxFileBytes = 4096;
    settings.maxArchivedFiles = 3;
    Logger log(settings);
    // 200 records of more than 200 bytes make over 40,000 bytes, while four files of 4096 bytes
    // hold 16,384. Rotation therefore has to discard old archives, not just create them.
    const std::string payload(200, 'x');
    for (int i = 0; i < 200; ++i)
        log.log(LogLevel::Info, {"a.cpp", "f", i}, payload);
    log.flush();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_LE(entry.file_size(), settings.maxFileBytes);
    }
    // The current file plus three archives. The archive number goes before the extension, and 3 is
    // the highest one in use.
    EXPECT_EQ(files, 1 + settings.maxArchivedFiles);
    EXPECT_TRUE(std::filesystem::exists(folder / "log.3.txt"));
}

TEST(Logger, ConcurrentCallsKeepWholeLines) {
    const auto folder = test::makeTempDir("log-threads");
    LoggerSettings settings;
    settings.filePath = folder / "log.txt";
    Logger log(settings);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 100; ++i)
                log.log(LogLevel::Debug, {"a.cpp", "f", i}, "thread " + std::to_string(t) + " line");
        });
    // Joining first makes sure that every record has been handed over before the flush, and that
    // no thread still uses the logger when it is destroyed.
    for (auto& thread : threads)
        thread.join();
    log.flush();
    const auto text = readWholeFile(settings.filePath).value();
    // The message end, the symbol and the newline match only when they stand together, so a line
    // broken up by another thread lowers the count. Four threads with 100 records each give 400.
    EXPECT_EQ(countOf(text, " line \U0001F539\n"), 400u);
}

} // namespace velisto

namespace velisto {

// /dev/full takes the open but fails every write with ENOSPC, as a full disk does.
TEST(Logger, DiskFullNeverAborts) {
    LoggerSettings settings;
    settings.filePath = "/dev/full";
    settings.sessionMarker.clear();
    Logger log(settings);
    // The loop tests failed writes only if the open succeeded, so the test stops here otherwise.
    ASSERT_TRUE(log.hasFile());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(log.log(LogLevel::Error, {"a.cpp", "f", i}, "while the disk is full"));
        EXPECT_NO_THROW(log.log(LogLevel::Debug, {"a.cpp", "f", i}, "unflushed line"));
    }
    EXPECT_NO_THROW(log.flush());
}

TEST(Logger, AFailedRotationKeepsTheCurrentFileWhole) {
    const auto folder = test::makeTempDir("log-rotate-fail");
    LoggerSettings settings;
    settings.filePath = folder / "log.txt";
    settings.maxFileBytes = 2048;
    settings.maxArchivedFiles = 1;
    // The archive's name is taken by a folder that holds a file, so the
    // rename that rotation needs is refused.
    std::filesystem::create_directories(folder / "log.1.txt");
    // The file inside matters: std::filesystem::remove deletes an empty folder but refuses one
    // with content, so the name stays taken even if the old archive is removed before the rename.
    std::ofstream(folder / "log.1.txt" / "keep") << "x";
    Logger log(settings);
    // 40 records of more than 100 bytes exceed 4,000 bytes, which takes the log past its 2048-byte
    // limit and forces a rotation attempt.
    for (int i = 0; i < 40; ++i)
        EXPECT_NO_THROW(log.log(LogLevel::Info, {"a.cpp", "f", i},
                                "line " + std::to_string(i) + " " + std::string(100, 'x')));
    log.flush();
    const auto text = readWholeFile(settings.filePath).value();
    EXPECT_NE(text.find("line 0 "), std::string::npos) << "the first lines are still there";
    EXPECT_NE(text.find("line 39 "), std::string::npos) << "and logging went on";
    // A file larger than the limit shows that the refused rotation neither emptied the log nor
    // stopped the writing.
    EXPECT_GT(text.size(), settings.maxFileBytes);
}

} // namespace velisto
