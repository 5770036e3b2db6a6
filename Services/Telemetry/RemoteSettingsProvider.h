#pragma once

#include "Services/Telemetry/RemoteConfigProvider.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace velisto {

// Remote flags from a local file, "Library/Application Support/RemoteConfig.json":
// one JSON object of key to bool or number, for example
//     {"review_on_dashboard": true, "max_batch": 20}
//
// The file is read at creation and again by fetchAndActivate(), which reads
// in the background, in the order asked, and calls its completion on that
// worker (never once the provider is gone): success, or an Error
// when the file cannot be read or is malformed (not a JSON object, or larger
// than kMaxFileBytes). A missing file means no flags. A failed read keeps the
// flags held before and is logged once (until a read succeeds again). The
// provider never writes the file.
//
// boolForKey() is true only for a stored true; numberForKey() gives a
// stored number; a missing or wrong-typed key reads false or 0. Thread-safe.
class RemoteSettingsProvider : public RemoteConfigProvider {
public:
    static constexpr std::string_view kFileName = "RemoteConfig.json";
    static constexpr std::size_t kMaxFileBytes = 1'048'576;

    enum class ErrorCode { Unreadable = 1, Malformed = 2 };
    static constexpr std::string_view kErrorDomain = "RemoteSettings";

    // The app's file; empty when the app folder cannot be found (no flags).
    static std::filesystem::path defaultFile();

    explicit RemoteSettingsProvider(std::filesystem::path file = defaultFile());
    ~RemoteSettingsProvider() override;

    bool boolForKey(std::string_view key) const override;
    double numberForKey(std::string_view key) const override;
    void fetchAndActivate(FetchCompletion completion) override;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace velisto
