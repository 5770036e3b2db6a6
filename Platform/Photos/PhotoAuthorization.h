#pragma once

// The user's answer to the app's request for the photo library, kept in the
// app's settings (the defaults store): one status per access level and the
// selection of asset identifiers that limited access lets the app see.
//
// A request while a level is not determined asks the installed prompt (the
// app's dialog, or a scripted answer in tests) and stores the answer; any
// other status is answered at once. Without a prompt a request leaves the
// status undetermined. Thread-safe; the prompt may answer on any thread.

#include "Platform/Photos/PhotoTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace velisto {

class PhotoAuthorization {
public:
    using Answer = std::function<void(PhotoAuthorizationStatus)>;
    // Asks the user for one level; calls the answer exactly once.
    using Prompt = std::function<void(PhotoAccessLevel, Answer)>;

    // The stored status. Read-write access that was granted (fully or limited)
    // also answers an add-only level the user was never asked about.
    static PhotoAuthorizationStatus status(PhotoAccessLevel level);
    static void setStatus(PhotoAccessLevel level, PhotoAuthorizationStatus status);

    // Answers with the status, asking the prompt first when not determined.
    static void request(PhotoAccessLevel level, Answer answer);
    // The same, waiting for the answer. Never call it on the thread the
    // prompt answers on (the main thread in the app).
    static PhotoAuthorizationStatus requestBlocking(PhotoAccessLevel level);

    static void setPrompt(Prompt prompt);

    // The identifiers limited access shows, in the order the user chose them.
    static std::vector<std::string> limitedSelection();
    static void setLimitedSelection(const std::vector<std::string>& identifiers);

    // Whether the app may see the asset with this identifier under the
    // current read-write status.
    static bool isVisibleToApp(const std::string& localIdentifier);
};

} // namespace velisto
