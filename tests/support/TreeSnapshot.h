#pragma once

// What a folder holds, to check that an operation changed nothing on disk:
// each entry's path below `root` with its bytes (files), its target (links)
// or its kind. Never opens anything but regular files, so a pipe or a link
// loop in the tree is safe to snapshot.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace velisto::test {

inline std::map<std::string, std::string> snapshotTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().lexically_relative(root).string();
        const auto status = it->symlink_status(error);
        if (fs::is_symlink(status))
            entries[name] = "link -> " + fs::read_symlink(it->path(), error).string();
        else if (fs::is_regular_file(status)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            entries[name] = "file: " + bytes.str();
        } else
            entries[name] = fs::is_directory(status) ? "folder" : "other";
    }
    return entries;
}

} // namespace velisto::test
