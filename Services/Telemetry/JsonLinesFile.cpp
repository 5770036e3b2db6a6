/*
 * Serialises JSON values to single lines and appends them to a rotating file. Objects that name
 * one path get the same Shared state from a process-wide registry, so append() from different
 * objects meets at one mutex and one RotatingFile. The text is built before that mutex is taken,
 * which keeps the locked part down to the write and the failure log.
 */
#include "Services/Telemetry/JsonLinesFile.h"

#include "TuCommon/Logger.h"
#include "TuCommon/RotatingFile.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <string>

namespace velisto {

// What every JsonLinesFile naming one path shares: the lock, the file
// (bounded by the limits of the first one made) and whether a failure was
// already logged.
struct JsonLinesFile::Shared {
    std::mutex mutex;
    RotatingFile file;
    bool failureLogged = false;

    Shared(const std::filesystem::path& path, JsonLinesFileLimits limits)
        : file(path, limits.maxBytes, limits.archivedFiles, RotatingFile::ArchiveNames::afterName) {}
};

std::shared_ptr<JsonLinesFile::Shared> JsonLinesFile::sharedStateFor(const std::filesystem::path& file,
                                                                     JsonLinesFileLimits limits) {
    static std::mutex registryMutex;
    // Weak pointers leave ownership with the JsonLinesFile objects: once the last one for a path
    // goes, its state goes too, and the next one starts with its own limits and a fresh
    // failureLogged.
    static std::map<std::filesystem::path, std::weak_ptr<JsonLinesFile::Shared>> registry;
    // "logs/./a.jsonl" and "logs/a.jsonl" both give the key "logs/a.jsonl".
    const std::filesystem::path key = file.lexically_normal();
    // Held over both lookup and insertion, or two threads could each make a state for one path.
    std::lock_guard lock(registryMutex);
    if (auto existing = registry[key].lock())
        return existing;
    auto made = std::make_shared<JsonLinesFile::Shared>(file, limits);
    registry[key] = made;
    return made;
}

// m_file must stay declared before m_shared, whose initialiser reads it.
JsonLinesFile::JsonLinesFile(std::filesystem::path file, JsonLinesFileLimits limits)
    : m_file(std::move(file)), m_shared(sharedStateFor(m_file, limits)) {}

JsonLinesFile::~JsonLinesFile() = default;

const std::filesystem::path& JsonLinesFile::path() const {
    return m_file;
}

void JsonLinesFile::append(const nlohmann::json& line) const {
    std::string text;
    try {
        // Invalid UTF-8 is replaced rather than thrown on.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        return;
    }
    text.push_back('\n');

    std::lock_guard lock(m_shared->mutex);
    const auto failure = m_shared->file.append(text);
    if (failure && !m_shared->failureLogged) {
        m_shared->failureLogged = true;
        VELISTO_LOG_WARNING("Telemetry: cannot write ", m_file.filename().string(), " (", failure->what, ": ",
                            failure->error.message(), ")");
    }
}

} // namespace velisto
