#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velisto {

// Keeps the screen from blanking or locking while it lives (a long export):
// the desktop's screensaver inhibit (org.freedesktop.ScreenSaver over the
// session bus), released on destruction. Without a session bus or that
// service it holds nothing. Main thread; each call waits at most a second.
class IdleInhibitor {
public:
    explicit IdleInhibitor(const std::string& reason);
    ~IdleInhibitor();
    IdleInhibitor(const IdleInhibitor&) = delete;
    IdleInhibitor& operator=(const IdleInhibitor&) = delete;

    bool isActive() const { return m_cookie.has_value(); }

private:
    std::optional<std::uint32_t> m_cookie;
};

} // namespace velisto
