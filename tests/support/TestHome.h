#pragma once

#include <filesystem>

namespace velisto::test {

// The fresh folder that VELISTO_HOME points at for this test process.
const std::filesystem::path& testHome();

// A fresh, empty folder under the test home for one test's files.
std::filesystem::path makeTempDir(const std::string& prefix = "case");

// Where tests put files for a person to look at (screenshots, contact sheets).
std::filesystem::path outputDir(const std::string& subfolder);

// A committed fixture under tests/fixtures.
std::filesystem::path fixture(const std::string& relative);

} // namespace velisto::test
