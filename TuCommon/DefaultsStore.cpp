/*
 * Holds the settings as one JSON object in memory and writes that whole object out after a change.
 * The constructor loads the file, and the resulting load state decides whether later changes reach
 * the disk. Sets, removals and byte data go through setObject, which changes memory first, calls
 * persistLocked and puts the old value back when the write fails; removeAll does the same for the
 * whole object. Reads copy values out under the same mutex, so what a caller holds does not change
 * with the store.
 */
#include "TuCommon/DefaultsStore.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/StringUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

namespace velisto {

namespace {

constexpr const char* kDataKey = "$data";

// Local time in a form that suits a file name, such as "20300102-150405". Those 15 characters and
// the terminator fit well inside the buffer.
std::string timestampForFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path standardStorePath() {
    auto preferences = appDirectory(AppDirectory::Preferences);
    if (!preferences) {
        VELISTO_LOG_ERROR("Settings are kept in memory only: ", preferences.error().detail);
        // The empty path makes load() and persistLocked() skip the disk.
        return {};
    }
    return *preferences / "com.velisto.Velisto.json";
}

// A change the file could not take: the file and the reason, for the alert
// of the place where it was made.
std::unexpected<Error> notSavedError(const std::filesystem::path& file, int code, std::string detail) {
    // `code` has to be an errno value, since generic_category() turns it into the words the user
    // reads; ENOSPC, for example, becomes "No space left on device".
    return makeError("DefaultsStore", code, localized("Setting not saved"), std::move(detail),
                     "\u201c" + file.string() + "\u201d: " + std::generic_category().message(code) + "\n" +
                         localized("The setting keeps the value it had. Free some space or make the folder "
                                   "writable, then try again."));
}

} // namespace

DefaultsStore::DefaultsStore(std::filesystem::path file) : m_file(std::move(file)) {
    load();
}

DefaultsStore& DefaultsStore::standard() {
    static DefaultsStore store(standardStorePath());
    return store;
}

// Takes no lock, because it runs from the constructor, before another thread can reach the object.
void DefaultsStore::load() {
    if (m_file.empty())
        return;
    // The file name limits the cleanup to this store's own temporaries; those of other files in
    // the folder stay.
    removeStaleTemporaries(m_file.parent_path(), m_file.filename().string());
    std::error_code ec;
    const bool exists = std::filesystem::exists(m_file, ec);
    // Only a definite "does not exist" counts as a new store. When the check itself fails, the
    // read below decides, so an existing file is not mistaken for a missing one and overwritten
    // later.
    if (!exists && !ec)
        return;
    auto content = readWholeFile(m_file);
    if (!content) {
        m_loadState = LoadState::Unreadable;
        VELISTO_LOG_ERROR(
            "The settings file could not be read; changes stay in memory until the next launch: ",
            content.error().detail);
        return;
    }
    // With these arguments a syntax error gives a discarded value instead of an exception. Valid
    // JSON that is not an object, such as [1], is treated as damaged too, since keys need an
    // object.
    auto json = nlohmann::json::parse(*content, nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        m_values = std::move(json);
        m_loadState = LoadState::Loaded;
        return;
    }
    // Keep the damaged file for inspection, out of the way of new writes.
    auto copy = m_file;
    // += adds to the file name without a separator, so the copy stays in the same folder and the
    // rename stays on one file system.
    copy += ".damaged-" + timestampForFileName();
    std::filesystem::rename(m_file, copy, ec);
    if (ec) {
        // Unreadable makes persistLocked() skip the file, so the damaged content still under its
        // old name is not overwritten.
        m_loadState = LoadState::Unreadable;
        VELISTO_LOG_ERROR("The settings file is damaged and could not be set aside; changes stay in memory: ",
                          m_file.string(), " ", ec.message());
        return;
    }
    // Saving stays enabled in this state: m_values is still the empty object, and the next change
    // writes a new file at m_file.
    m_loadState = LoadState::RecoveredFromDamagedFile;
    m_damagedCopy = copy;
    VELISTO_LOG_ERROR("The settings file is damaged; it was kept as ", copy.string(),
                      " and the settings start from their defaults");
}

DefaultsStore::LoadState DefaultsStore::loadState() const {
    std::lock_guard lock(m_mutex);
    return m_loadState;
}

std::optional<std::filesystem::path> DefaultsStore::damagedFileCopy() const {
    std::lock_guard lock(m_mutex);
    return m_damagedCopy;
}

bool DefaultsStore::contains(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

std::optional<nlohmann::json> DefaultsStore::object(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return *found;
}

// Adds, replaces or removes one key. Removing a key that is absent succeeds without a write;
// setting a value equal to the stored one still rewrites the file.
Expected<void> DefaultsStore::setObject(std::string_view key, std::optional<nlohmann::json> value) {
    std::lock_guard lock(m_mutex);
    const std::string name(key);
    std::optional<nlohmann::json> previous;
    if (const auto found = m_values.find(name); found != m_values.end())
        previous = *found;
    else if (!value)
        return {};
    if (value)
        m_values[name] = std::move(*value);
    else
        m_values.erase(name);
    // The lock is held through the write, so no reader sees a value that is then rolled back.
    auto saved = persistLocked();
    if (!saved) {
        // Not kept: the store holds what its file holds.
        if (previous)
            m_values[name] = std::move(*previous);
        else
            m_values.erase(name);
    }
    return saved;
}

Expected<void> DefaultsStore::removeAll() {
    std::lock_guard lock(m_mutex);
    if (m_values.empty())
        return {};
    // The replacement is an empty object, not a JSON null, so the file then holds {} and loads
    // again as an object.
    auto previous = std::exchange(m_values, nlohmann::json::object());
    auto saved = persistLocked();
    if (!saved)
        m_values = std::move(previous);
    return saved;
}

// Accepts just the shape setData() writes: {"$data": "AQI="} gives the bytes 1 and 2, while an
// object with a second member gives none. The lock is taken inside object(); taking it here as
// well would deadlock, as the mutex is not recursive.
std::optional<std::vector<std::uint8_t>> DefaultsStore::data(std::string_view key) const {
    const auto stored = object(key);
    if (!stored || !stored->is_object() || stored->size() != 1 || !stored->contains(kDataKey) ||
        !(*stored)[kDataKey].is_string())
        return std::nullopt;
    return base64DecodedData((*stored)[kDataKey].get<std::string>());
}

Expected<void> DefaultsStore::setData(std::string_view key, const std::vector<std::uint8_t>& bytes) {
    return setObject(key, nlohmann::json{{kDataKey, base64Encoded(bytes)}});
}

std::optional<bool> DefaultsStore::toBool(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    // Going through toInteger() means 1.0 reads as true as well; 2 gives none.
    if (const auto integer = toInteger(value); integer && (*integer == 0 || *integer == 1))
        return *integer == 1;
    return std::nullopt;
}

std::optional<std::int64_t> DefaultsStore::toInteger(const nlohmann::json& value) {
    // The JSON library keeps signed and unsigned integers apart, and both pass this test. An
    // unsigned value above INT64_MAX would turn negative when converted, so it gives none.
    if (value.is_number_integer())
        return value.is_number_unsigned() &&
                       value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                   ? std::nullopt
                   : std::optional<std::int64_t>(value.get<std::int64_t>());
    if (value.is_number_float()) {
        // 3.0 gives 3 and 3.5 gives none. NaN fails the equality and infinity the range test. The
        // range has to be tested before the cast, which is undefined for a value that does not
        // fit.
        const double number = value.get<double>();
        // Whole values inside the int64 range only (2^63 itself is outside).
        if (std::trunc(number) == number && number >= -9223372036854775808.0 &&
            number < 9223372036854775808.0)
            return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

// Lets the setEncodedValue template log without the header including the logger.
void DefaultsStore::reportEncodingFailure(std::string_view key, const char* reason) {
    VELISTO_LOG_ERROR("The value for \"", key, "\" could not be encoded; the stored value is kept: ", reason);
}

// The caller must hold m_mutex. A store that stays in memory reports success, so its callers keep
// the change instead of rolling it back.
Expected<void> DefaultsStore::persistLocked() {
    if (m_file.empty() || m_loadState == LoadState::Unreadable)
        return {};
    std::error_code ec;
    // Repeated on each save, so a folder deleted while the app runs is made again. A folder that
    // already exists is not an error.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    if (ec) {
        // The real cause, once: every later save would fail the same way.
        if (!std::exchange(m_reportedFolderProblem, true))
            VELISTO_LOG_ERROR("The settings could not be saved: cannot create ",
                              m_file.parent_path().string(), ": ", ec.message());
        return notSavedError(m_file, ec.value(), "cannot create " + m_file.parent_path().string());
    }
    // Replace invalid UTF-8 rather than fail: a setting is never lost to one bad byte.
    const auto text = m_values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (auto written = writeFileAtomically(m_file, text + "\n"); !written) {
        VELISTO_LOG_ERROR("The settings could not be saved: ", written.error().detail);
        return notSavedError(m_file, written.error().code, written.error().detail);
    }
    return {};
}

} // namespace velisto
