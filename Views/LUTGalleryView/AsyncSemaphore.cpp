#include "Views/LUTGalleryView/AsyncSemaphore.h"

#include "TuCommon/MainDispatcher.h"

#include <algorithm>

namespace velisto {

AsyncSemaphore::AsyncSemaphore(int limit) : m_limit(std::max(limit, 1)), m_available(m_limit) {}

void AsyncSemaphore::wait(std::function<void()> onPermit) {
    if (m_available > 0) {
        --m_available;
        onPermit();
        return;
    }
    m_waiters.push_back(std::move(onPermit));
}

void AsyncSemaphore::signal() {
    if (!m_waiters.empty()) {
        // The permit passes straight to the oldest waiter.
        auto next = std::move(m_waiters.front());
        m_waiters.pop_front();
        mainDispatcher().post(std::move(next));
        return;
    }
    m_available = std::min(m_available + 1, m_limit);
}

} // namespace velisto
