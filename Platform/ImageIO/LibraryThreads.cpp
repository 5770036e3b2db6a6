#include "Platform/ImageIO/LibraryThreads.h"

#include <dlfcn.h>

namespace velisto {

bool stopIdleLibraryThreads() {
    // Looked up by name rather than linked: the app has no other use for
    // log4cplus, and an OpenImageIO built without OpenVDB does not load it.
    // log4cplus::shutdownThreadPool() lets the pool's workers end; only an
    // asynchronous appender would use them, and none is ever configured.
    using Shutdown = void (*)();
    const auto shutdown =
        reinterpret_cast<Shutdown>(dlsym(RTLD_DEFAULT, "_ZN9log4cplus18shutdownThreadPoolEv"));
    if (!shutdown)
        return false;
    shutdown();
    return true;
}

} // namespace velisto
