#pragma once

// The file a target writes each input to, for readers that take a path: one
// per process in TMPDIR (run-fuzz.sh gives each run a folder there of its
// own and removes it when the run ends).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace velisto::fuzz {

// Writes `data` to the process's scratch file named `stem` (with
// `extension`, which readers may look at) and returns its path.
inline std::filesystem::path writeScratchFile(const std::string& stem, const std::string& extension,
                                              const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + extension);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace velisto::fuzz
