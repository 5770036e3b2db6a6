#pragma once

// A fresh documents folder per test (VELISTO_HOME pointed at a new folder),
// settings back at their defaults, and small file helpers for the LUT
// library tests.

#include "TuCommon/AppFolders.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Json/JsonKit.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velisto::test {

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousHome = std::getenv("VELISTO_HOME");
        m_home = makeTempDir("library");
        setenv("VELISTO_HOME", m_home.c_str(), 1);
        // The app's settings store is made once per process, in the first
        // home: what an earlier test stored there (the preview photo's mode,
        // say) must not reach this one.
        ASSERT_TRUE(DefaultsStore::standard().removeAll());
    }
    void TearDown() override { setenv("VELISTO_HOME", m_previousHome.c_str(), 1); }

    std::filesystem::path documents() const { return *appDirectory(AppDirectory::Documents); }
    std::filesystem::path storage() const { return documents() / "LutsStorage"; }
    std::filesystem::path lutsFile() const { return documents() / "LutsMetadata" / "luts.json"; }
    std::filesystem::path favoritesFile() const { return documents() / "Favorites" / "favorites.json"; }
    std::filesystem::path linkedFile() const { return documents() / "LutsMetadata" / "linked_sources.json"; }
    std::filesystem::path presetsFile() const { return documents() / "UserPresets" / "userFilter.json"; }
    std::filesystem::path masksRoot() const { return documents() / "UserPresets" / "masks"; }

    static void writeText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string readText(const std::filesystem::path& file) {
        return readWholeFile(file).value_or("<missing>");
    }
    static json::Json readJson(const std::filesystem::path& file) {
        return json::Json::parse(readText(file));
    }
    static bool exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }
    static std::size_t entryCount(const std::filesystem::path& folder) {
        if (!std::filesystem::exists(folder))
            return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

private:
    std::string m_previousHome;
    std::filesystem::path m_home;
};

} // namespace velisto::test
