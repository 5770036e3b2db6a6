/*
 * Keeps one authorization status per access level and the limited selection in DefaultsStore, and
 * answers visibility questions from them. A request goes to the user only when the level is
 * undetermined and a prompt is installed. A determined answer is stored before it is passed on, so
 * a status call made from the answer already sees it. The prompt itself lives only in memory,
 * behind a mutex, and has to be set again in each run.
 */
#include "Platform/Photos/PhotoAuthorization.h"

#include "TuCommon/DefaultsStore.h"

#include <algorithm>
#include <array>
#include <future>
#include <mutex>

namespace velisto {

namespace {

// Must follow the order of PhotoAuthorizationStatus: rawValue indexes with the enum value and the
// parser casts the index back, so index 3 is "authorized" both ways. The settings hold these
// texts, so after a rename a stored status reads as notDetermined.
constexpr std::array<std::string_view, 5> kStatusNames{"notDetermined", "restricted", "denied", "authorized",
                                                       "limited"};

std::string statusKey(PhotoAccessLevel level) {
    return level == PhotoAccessLevel::addOnly ? "photoLibraryAuthorization.addOnly"
                                              : "photoLibraryAuthorization.readWrite";
}
constexpr const char* kLimitedSelectionKey = "photoLibraryLimitedSelection";

struct PromptHolder {
    std::mutex mutex;
    PhotoAuthorization::Prompt prompt;
};

PromptHolder& promptHolder() {
    static PromptHolder holder;
    return holder;
}

PhotoAuthorizationStatus storedStatus(PhotoAccessLevel level) {
    const auto raw = DefaultsStore::standard().value<std::string>(statusKey(level));
    return raw ? photoAuthorizationStatusFromRawValue(*raw).value_or(PhotoAuthorizationStatus::notDetermined)
               : PhotoAuthorizationStatus::notDetermined;
}

} // namespace

std::string_view rawValue(PhotoAuthorizationStatus status) {
    return kStatusNames[static_cast<std::size_t>(status)];
}

std::optional<PhotoAuthorizationStatus> photoAuthorizationStatusFromRawValue(std::string_view raw) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == raw)
            return static_cast<PhotoAuthorizationStatus>(i);
    return std::nullopt;
}

PhotoAuthorizationStatus PhotoAuthorization::status(PhotoAccessLevel level) {
    const PhotoAuthorizationStatus own = storedStatus(level);
    if (level == PhotoAccessLevel::addOnly && own == PhotoAuthorizationStatus::notDetermined) {
        const PhotoAuthorizationStatus readWrite = storedStatus(PhotoAccessLevel::readWrite);
        // Limited access comes back as authorized here: readWrite "limited" with no addOnly answer
        // gives authorized. An addOnly answer of its own, such as denied, is returned unchanged.
        if (readWrite == PhotoAuthorizationStatus::authorized ||
            readWrite == PhotoAuthorizationStatus::limited)
            return PhotoAuthorizationStatus::authorized;
    }
    return own;
}

void PhotoAuthorization::setStatus(PhotoAccessLevel level, PhotoAuthorizationStatus status) {
    DefaultsStore::standard().set(statusKey(level), std::string(rawValue(status)));
}

void PhotoAuthorization::request(PhotoAccessLevel level, Answer answer) {
    const PhotoAuthorizationStatus current = status(level);
    Prompt prompt;
    {
        // Copied out so that the prompt runs without the mutex; a prompt that called setPrompt
        // would otherwise wait for the lock its own thread holds.
        std::lock_guard lock(promptHolder().mutex);
        prompt = promptHolder().prompt;
    }
    if (current != PhotoAuthorizationStatus::notDetermined || !prompt) {
        answer(current);
        return;
    }
    prompt(level, [level, answer = std::move(answer)](PhotoAuthorizationStatus given) {
        // An undetermined answer is passed on but not stored, so the next request asks again.
        if (given != PhotoAuthorizationStatus::notDetermined)
            setStatus(level, given);
        answer(given);
    });
}

PhotoAuthorizationStatus PhotoAuthorization::requestBlocking(PhotoAccessLevel level) {
    auto promise = std::make_shared<std::promise<PhotoAuthorizationStatus>>();
    // A promise throws when it is set twice, so the flag makes a second answer do nothing. Both
    // objects are shared because the answer may outlive this call.
    auto answered = std::make_shared<std::once_flag>();
    std::future<PhotoAuthorizationStatus> future = promise->get_future();
    request(level, [promise, answered](PhotoAuthorizationStatus status) {
        std::call_once(*answered, [&] { promise->set_value(status); });
    });
    return future.get();
}

void PhotoAuthorization::setPrompt(Prompt prompt) {
    std::lock_guard lock(promptHolder().mutex);
    promptHolder().prompt = std::move(prompt);
}

std::vector<std::string> PhotoAuthorization::limitedSelection() {
    std::vector<std::string> ids;
    const auto stored = DefaultsStore::standard().object(kLimitedSelectionKey);
    // Anything but an array reads as an empty selection, and items that are not strings are
    // skipped.
    if (!stored || !stored->is_array())
        return ids;
    for (const auto& item : *stored)
        if (item.is_string())
            ids.push_back(item.get<std::string>());
    return ids;
}

void PhotoAuthorization::setLimitedSelection(const std::vector<std::string>& identifiers) {
    DefaultsStore::standard().setObject(kLimitedSelectionKey, nlohmann::json(identifiers));
}

bool PhotoAuthorization::isVisibleToApp(const std::string& localIdentifier) {
    switch (status(PhotoAccessLevel::readWrite)) {
    case PhotoAuthorizationStatus::authorized:
        return true;
    case PhotoAuthorizationStatus::limited: {
        const auto selection = limitedSelection();
        return std::ranges::find(selection, localIdentifier) != selection.end();
    }
    default:
        return false;
    }
}

} // namespace velisto
