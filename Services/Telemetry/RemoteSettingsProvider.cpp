/*
 * Answers flag reads from a JSON object in memory and replaces that object as a whole when the
 * file is read again. The constructor loads the file on the calling thread; fetchAndActivate()
 * queues a completion that one background drain serves. The State is shared with that job, so it
 * outlives the provider when a drain is still running. Separate mutexes guard the flags, the queue
 * and the delivery of completions, so a slow completion holds up neither flag reads nor new
 * fetches.
 */
#include "Services/Telemetry/RemoteSettingsProvider.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>
#include <system_error>

namespace velisto {

struct RemoteSettingsProvider::State {
    // Const, so readFlags() can use it without the mutex.
    const std::filesystem::path file;
    mutable std::mutex mutex;
    nlohmann::json flags = nlohmann::json::object();
    bool failureLogged = false;

    // The fetches asked for and not yet run, drained in order by one
    // background job at a time.
    std::mutex fetchMutex;
    std::deque<FetchCompletion> fetches;
    // True from the moment a job is about to be started until a drain finds the queue empty;
    // guarded by fetchMutex.
    bool draining = false;
    // Held while a completion runs; the provider's destructor takes it to
    // clear `alive`, so no completion runs once the provider is gone.
    std::recursive_mutex deliveryMutex;
    // Guarded by deliveryMutex, which is recursive so that a completion may destroy the provider
    // on its own thread without deadlocking.
    bool alive = true;

    explicit State(std::filesystem::path path) : file(std::move(path)) {}

    static void drain(const std::shared_ptr<State>& state) {
        for (;;) {
            FetchCompletion completion;
            {
                std::lock_guard lock(state->fetchMutex);
                // The empty check and the reset of draining share one lock. Otherwise a fetch
                // queued between them would see draining still true, start no job and be left
                // waiting.
                if (state->fetches.empty()) {
                    state->draining = false;
                    return;
                }
                completion = std::move(state->fetches.front());
                state->fetches.pop_front();
            }
            // Each queued fetch does its own read, with no lock held, so its result reflects the
            // file after it was asked for.
            auto result = state->reload();
            std::lock_guard delivery(state->deliveryMutex);
            if (state->alive && completion)
                completion(std::move(result));
        }
    }

    // Returns a copy, because reload() may replace flags as soon as the lock is released.
    std::optional<nlohmann::json> value(std::string_view key) const {
        std::lock_guard lock(mutex);
        const auto found = flags.find(key);
        if (found == flags.end())
            return std::nullopt;
        return *found;
    }

    Expected<void> reload() {
        // Read and parsed before the lock is taken, so flag reads never wait for the disk.
        auto read = readFlags();
        std::lock_guard lock(mutex);
        if (!read) {
            if (!failureLogged) {
                failureLogged = true;
                VELISTO_LOG_WARNING("Remote settings: ", read.error().description, " (", read.error().detail,
                                    "); the flags held before are kept");
            }
            return std::unexpected(read.error());
        }
        // A success rearms the warning: fail, fail, succeed, fail logs twice.
        failureLogged = false;
        flags = std::move(*read);
        return {};
    }

    Expected<nlohmann::json> readFlags() const {
        const std::string name = file.filename().string();
        std::error_code error;
        if (file.empty() || !std::filesystem::exists(file, error)) {
            if (error)
                return fail(ErrorCode::Unreadable, "The remote settings file cannot be read",
                            error.message());
            // This counts as a successful read, so deleting the file clears the flags at the next
            // fetch instead of keeping the old ones.
            return nlohmann::json::object();
        }
        const auto size = std::filesystem::file_size(file, error);
        if (error)
            return fail(ErrorCode::Unreadable, "The remote settings file cannot be read", error.message());
        // Checked before the bytes are loaded; 1,048,576 bytes still pass, one more is refused.
        if (size > kMaxFileBytes)
            return fail(ErrorCode::Malformed, "The remote settings file is too large",
                        name + " holds " + std::to_string(size) + " bytes");
        auto bytes = readWholeFile(file);
        if (!bytes)
            return fail(ErrorCode::Unreadable, "The remote settings file cannot be read",
                        bytes.error().detail);
        // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
        auto parsed = nlohmann::json::parse(*bytes, nullptr, false);
        if (parsed.is_discarded())
            return fail(ErrorCode::Malformed, "The remote settings file is not valid JSON", name);
        // Valid JSON such as [1, 2] is refused here, since value() looks keys up in an object.
        if (!parsed.is_object())
            return fail(ErrorCode::Malformed, "The remote settings file does not hold an object", name);
        return parsed;
    }

    static std::unexpected<Error> fail(ErrorCode code, std::string description, std::string detail) {
        return makeError(std::string(kErrorDomain), static_cast<int>(code), std::move(description),
                         std::move(detail));
    }
};

std::filesystem::path RemoteSettingsProvider::defaultFile() {
    const auto support = appDirectory(AppDirectory::ApplicationSupport);
    return support ? *support / kFileName : std::filesystem::path();
}

RemoteSettingsProvider::RemoteSettingsProvider(std::filesystem::path file)
    : m_state(std::make_shared<State>(std::move(file))) {
    // A file that cannot be read is logged by reload(); the flags start empty.
    m_state->reload();
}

RemoteSettingsProvider::~RemoteSettingsProvider() {
    // Waits at most for a completion under way, never for a read; the
    // fetches still queued read the file and deliver nothing.
    std::lock_guard delivery(m_state->deliveryMutex);
    m_state->alive = false;
}

bool RemoteSettingsProvider::boolForKey(std::string_view key) const {
    const auto value = m_state->value(key);
    return value && value->is_boolean() && value->get<bool>();
}

double RemoteSettingsProvider::numberForKey(std::string_view key) const {
    const auto value = m_state->value(key);
    // is_number() covers integers and floats, so a stored 20 reads as 20.0, while true is no
    // number and reads as 0.
    return value && value->is_number() ? value->get<double>() : 0.0;
}

void RemoteSettingsProvider::fetchAndActivate(FetchCompletion completion) {
    {
        std::lock_guard lock(m_state->fetchMutex);
        m_state->fetches.push_back(std::move(completion));
        if (m_state->draining)
            return; // the running drain reaches it, after the fetches before it
        // Set before the lock is released, so a second caller cannot start another drain and break
        // the order of completions.
        m_state->draining = true;
    }
    // The job holds the State and not the provider, which may be destroyed before the job runs.
    runInBackground([state = m_state] { State::drain(state); });
}

} // namespace velisto
