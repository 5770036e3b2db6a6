/*
 * Keeps one process-wide factory behind a mutex, which setAudioOutputFactory replaces and
 * makeAudioOutput copies and calls.
 */
#include "Platform/Media/AudioOutput.h"

#include <mutex>

namespace velisto {

namespace {

std::mutex& factoryMutex() {
    static std::mutex mutex;
    return mutex;
}

AudioOutputFactory& factory() {
    static AudioOutputFactory instance;
    return instance;
}

} // namespace

void setAudioOutputFactory(AudioOutputFactory newFactory) {
    std::lock_guard lock(factoryMutex());
    factory() = std::move(newFactory);
}

std::shared_ptr<AudioOutput> makeAudioOutput() {
    AudioOutputFactory current;
    {
        std::lock_guard lock(factoryMutex());
        current = factory();
    }
    // Called outside the lock, so a factory that itself calls setAudioOutputFactory does not
    // deadlock on the non-recursive mutex.
    return current ? current() : nullptr;
}

} // namespace velisto
