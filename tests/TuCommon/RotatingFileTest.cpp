#include "TuCommon/RotatingFile.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velisto {
namespace {

struct RotationCase {
    const char* name;
    RotatingFile::ArchiveNames names;
    const char* file;
    std::size_t archives;
    std::vector<const char*> archiveNames; // oldest first
};

class RotatingFileTable : public testing::TestWithParam<RotationCase> {};

// Past the bound the file becomes archive 1 and the older ones move up; the
// archives kept and the live file hold the newest lines, whole and in order.
TEST_P(RotatingFileTable, KeepsTheNewestLinesUnderTheirNames) {
    const RotationCase& c = GetParam();
    const auto folder = test::makeTempDir("rotating") / "nested";
    constexpr std::size_t kMaxBytes = 100;
    RotatingFile file(folder / c.file, kMaxBytes, c.archives, c.names);
    constexpr int kLines = 60;
    for (int i = 0; i < kLines; ++i) {
        const std::string line = "line " + std::to_string(i) + " " + std::string(i % 7, '.') + "\n";
        EXPECT_FALSE(file.append(line)) << i;
    }

    std::vector<std::filesystem::path> kept;
    for (const char* name : c.archiveNames)
        kept.push_back(folder / name);
    kept.push_back(folder / c.file);
    for (std::size_t i = 0; i < c.archiveNames.size(); ++i)
        EXPECT_EQ(file.archivePath(c.archiveNames.size() - i), kept[i]);
    EXPECT_FALSE(std::filesystem::exists(file.archivePath(c.archives + 1)));
    std::vector<int> numbers;
    for (const auto& path : kept) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_LE(std::filesystem::file_size(path), kMaxBytes) << path;
        std::ifstream in(path);
        for (std::string word, rest; in >> word && std::getline(in, rest);) {
            EXPECT_EQ(word, "line");
            numbers.push_back(std::stoi(rest));
        }
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), kLines - 1);
    for (std::size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "a line between the kept files was lost";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotatingFileTable,
    testing::Values(RotationCase{"LogNames",
                                 RotatingFile::ArchiveNames::beforeExtension,
                                 "log.txt",
                                 2,
                                 {"log.2.txt", "log.1.txt"}},
                    RotationCase{"TelemetryNames",
                                 RotatingFile::ArchiveNames::afterName,
                                 "events.jsonl",
                                 3,
                                 {"events.jsonl.3", "events.jsonl.2", "events.jsonl.1"}},
                    RotationCase{"NoArchives", RotatingFile::ArchiveNames::afterName, "events.jsonl", 0, {}}),
    [](const testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

// A file removed between two appends is made again, with the later text.
TEST(RotatingFile, AFileRemovedFromOutsideIsMadeAgain) {
    const auto folder = test::makeTempDir("rotating-removed");
    RotatingFile file(folder / "events.jsonl", 1000, 1, RotatingFile::ArchiveNames::afterName);
    EXPECT_FALSE(file.append("first\n"));
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(file.append("second\n"));
    std::ifstream in(folder / "events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "second\n");
}

// A file that cannot be opened reports it on each append and writes once it can.
TEST(RotatingFile, WritesOnceItsFolderCanBeMade) {
    const auto folder = test::makeTempDir("rotating-blocked");
    std::ofstream(folder / "logs") << "a file where the folder goes";
    RotatingFile file(folder / "logs" / "log.txt", 100, 1, RotatingFile::ArchiveNames::beforeExtension);
    EXPECT_TRUE(file.append("lost\n"));
    EXPECT_TRUE(file.append("lost too\n"));
    std::filesystem::remove(folder / "logs");
    EXPECT_FALSE(file.append("kept\n"));
    std::ifstream in(folder / "logs" / "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "kept\n");
}

} // namespace
} // namespace velisto
