#pragma once

#include "TuCommon/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace velisto {

// The names posted to the app's notification centre.
namespace NotificationName {
// The settings screen wrote the dashboard choice; the router swaps dashboards.
inline constexpr std::string_view dashboardRouteChanged = "Velisto.dashboardRouteChanged";
// The editor settings changed smooth playback; the editor rebuilds its video
// composition.
inline constexpr std::string_view previewQualityChanged = "Velisto.previewQualityChanged";
// The editor settings changed the highlights-and-shadows path; the editor
// rebuilds its composition or renders its still again.
inline constexpr std::string_view highlightsShadowsPathChanged = "Velisto.highlightsShadowsPathChanged";
// The Shell posts it each time the application turns active.
inline constexpr std::string_view applicationDidBecomeActive = "Velisto.applicationDidBecomeActive";
} // namespace NotificationName

// Name-keyed broadcasts with no object and no payload.
//
// A centre belongs to the thread that made it (the main thread for
// defaultCenter()); observe() and post() run there only, which debug builds
// assert. Code on another thread posts through mainDispatcher().post().
// Observers of a name run synchronously inside post(), in registration
// order. As with Signal, an observer may cancel any subscription or add
// observers while a post runs: cancelled observers are not called
// afterwards, and observers added during a post first run on the next one.
// An observer whose work must wait posts that work itself.
//
// A Subscription may outlive its centre; cancelling it then does nothing.
class NotificationCenter {
public:
    using Callback = std::function<void()>;

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The app's centre, made on first use, which must be on the main thread.
    // Tests make centres of their own.
    static NotificationCenter& defaultCenter();

    [[nodiscard]] Subscription observe(std::string_view name, Callback callback);
    void post(std::string_view name) const;

    std::size_t observerCount(std::string_view name) const;

private:
    void assertOwningThread() const;

    std::thread::id m_owningThread;
    // One signal per name; a name's signal lives as long as the centre, so
    // a cancelled subscription leaves at most an empty signal behind.
    std::map<std::string, std::unique_ptr<Signal<>>, std::less<>> m_signals;
};

} // namespace velisto
