#include "Platform/Media/Player.h"

#include "Platform/Media/AudioSampleReader.h"
#include "Platform/Media/MediaError.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velisto {

namespace {

using Clock = std::chrono::steady_clock;
using Task = std::function<void()>;

// How far ahead of the clock the sound output is kept fed: enough to ride
// over a slow frame, short enough that a mute or seek is heard at once.
constexpr double kSoundLead = 0.2;
// The longest a picture stands while playing when every frame comes late (a
// decoder slower than the clock): then a late frame is shown after all, so
// the picture moves instead of standing until the end.
constexpr auto kLongestStill = std::chrono::milliseconds(100);

void runAll(std::vector<Task>& tasks) {
    for (auto& task : tasks)
        task();
    tasks.clear();
}

} // namespace

struct Player::Impl {
    struct SeekRequest {
        double time = 0;
        SeekTolerance tolerance;
        std::function<void(bool)> completion;
    };
    struct Periodic {
        TimeObserverId id = 0;
        double interval = 0;
        std::function<void(double)> observer;
        double nextDue = 0;
    };
    struct Boundary {
        TimeObserverId id = 0;
        std::vector<double> times;
        std::function<void()> observer;
    };

    PlayerOptions options;

    // Shared state, guarded by `mutex`.
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::optional<std::filesystem::path> pendingItem;
    std::optional<SeekRequest> pendingSeek;
    std::vector<std::function<void(bool)>> cancelledSeeks;
    bool refreshRequested = false;
    PlayerStatus status = PlayerStatus::Unknown;
    std::optional<Error> error;
    std::optional<AssetInfo> asset;
    double duration = 0;
    double rate = 0;
    double anchorMedia = 0; // item time at anchorWall
    Clock::time_point anchorWall = Clock::now();
    double lastObserved = 0; // item time up to which observers were served
    std::shared_ptr<const PixelBuffer> frame;
    CompositionHook hook;
    std::vector<std::pair<FrameTapId, FrameTap>> taps;
    FrameTapId nextTapId = 1;
    std::shared_ptr<AudioOutput> audioOutput;
    bool muted = false;
    float volume = 1;
    // Set by every seek, rate, mute, volume or output change: the decode
    // thread starts the sound again from the clock.
    bool soundRestart = true;
    std::function<void(PlayerStatus)> statusHandler;
    std::function<void()> endHandler;
    std::vector<Periodic> periodic;
    std::vector<Boundary> boundaries;
    TimeObserverId nextObserverId = 1;

    // Decode-thread state.
    std::unique_ptr<VideoFrameReader> reader;
    std::optional<VideoFrame> ahead; // the next frame, decoded early
    bool reachedEnd = false;
    std::shared_ptr<const PixelBuffer> source; // the uncomposed frame on screen
    double sourceTime = 0;
    Clock::time_point shownAt; // when it was published (composed and tapped)
    std::filesystem::path itemPath;
    std::optional<AudioSampleReader> sound;   // decoder of the item's first audio track
    std::shared_ptr<AudioOutput> soundOutput; // the output the sound runs on
    AudioFormat soundFormat;
    bool soundRunning = false;
    bool soundEnded = false;
    double soundWrittenUntil = 0; // item time just after the last sample written
    // Damage the sound decoder met ahead of the clock: playback stops when
    // the clock reaches it, as it does at damage in the picture.
    std::optional<Error> soundDamage;

    // A thread of its own, not a background job: the clock paces frames and
    // feeds the sound device in real time, and must never wait its turn
    // behind other work.
    std::thread thread;

    bool playing() const { return rate > 0 && status == PlayerStatus::ReadyToPlay; }

    double timeAt(Clock::time_point now) const {
        if (!playing())
            return anchorMedia;
        const double elapsed = std::chrono::duration<double>(now - anchorWall).count();
        return std::clamp(anchorMedia + elapsed * rate, 0.0, duration);
    }

    void reanchor(double time) {
        anchorMedia = time;
        anchorWall = Clock::now();
    }

    // Observers due up to item time `t`, as tasks to run unlocked.
    void collectObservers(double t, std::vector<Task>& tasks) {
        for (auto& p : periodic)
            if (t >= p.nextDue) {
                tasks.push_back([fn = p.observer, t] { fn(t); });
                p.nextDue = (std::floor(t / p.interval) + 1) * p.interval;
            }
        for (const auto& b : boundaries)
            for (double time : b.times)
                if (time > lastObserved && time <= t)
                    tasks.push_back(b.observer);
        lastObserved = std::max(lastObserved, t);
    }

    double nextObserverTime(double t) const {
        double next = duration;
        for (const auto& p : periodic)
            next = std::min(next, std::max(p.nextDue, t));
        for (const auto& b : boundaries)
            for (double time : b.times)
                if (time > t)
                    next = std::min(next, time);
        return next;
    }

    void restartPeriodic(double t) {
        for (auto& p : periodic)
            p.nextDue = t;
    }

    // The sound is decoded whenever an item with sound plays, heard or not,
    // so damage in it stops playback at any rate and without a sound device.
    bool soundWanted() const { return playing() && asset && !asset->audioTracks.empty(); }
    // The output the sound is heard on now: none but at rate 1.
    std::shared_ptr<AudioOutput> hearingOutput() const { return rate == 1.0 ? audioOutput : nullptr; }

    void stopSound(std::unique_lock<std::mutex>& lock) {
        soundRunning = false;
        auto output = std::exchange(soundOutput, nullptr);
        lock.unlock();
        if (output)
            output->flush();
        lock.lock();
    }

    // Starts the sound at the clock: the old output's queue is dropped and
    // the decoder (made for the output's format) moves to the clock's time.
    void restartSound(std::unique_lock<std::mutex>& lock) {
        soundRestart = false;
        auto output = hearingOutput();
        const double t = timeAt(Clock::now());
        auto previous = std::exchange(soundOutput, output);
        lock.unlock();
        if (previous && previous != output)
            previous->flush();
        if (output)
            output->flush();
        const AudioFormat format = output ? output->format() : AudioFormat{};
        bool ok = true;
        if (!sound || soundFormat != format) {
            sound.reset();
            auto opened = AudioSampleReader::open(itemPath, {format.sampleRate, format.channels, 1});
            if (opened)
                sound.emplace(std::move(*opened));
            else
                VELISTO_LOG(LogLevel::Error, "The sound of ", itemPath.filename().string(),
                            " can't be played: ", opened.error().detail);
            soundFormat = format;
        }
        if (sound)
            if (auto rc = sound->seek(t); !rc) {
                VELISTO_LOG(LogLevel::Error, "Seeking the sound failed: ", rc.error().detail);
                ok = false;
            }
        lock.lock();
        soundRunning = true;
        soundEnded = !sound || !ok;
        soundWrittenUntil = t;
        soundDamage.reset();
    }

    // Writes the next decoded run of samples, from soundWrittenUntil on.
    void feedSound(std::unique_lock<std::mutex>& lock) {
        const float gain = muted ? 0.0f : volume;
        auto output = soundOutput;
        const double from = soundWrittenUntil;
        lock.unlock();
        auto chunk = sound->read();
        std::vector<float> samples;
        double stamp = from;
        double until = from;
        bool ended = false;
        std::optional<Error> damage;
        if (!chunk) {
            VELISTO_LOG(LogLevel::Error, "Decoding the sound failed: ", chunk.error().detail);
            ended = true;
            if (damagedFrom(chunk.error()))
                damage = chunk.error();
        } else if (!*chunk) {
            ended = true;
        } else {
            const AudioChunk& run = **chunk;
            const double hz = soundFormat.sampleRate;
            const std::size_t frames = run.frameCount();
            // The decoder restarts at the packet before the clock: drop what lies before it.
            std::size_t skip = 0;
            if (run.time < from)
                skip = std::min(frames, static_cast<std::size_t>(std::llround((from - run.time) * hz)));
            stamp = run.time + static_cast<double>(skip) / hz;
            const std::size_t channels = run.channels.size();
            samples.resize((frames - skip) * channels);
            for (std::size_t i = skip; i < frames; ++i)
                for (std::size_t c = 0; c < channels; ++c)
                    samples[(i - skip) * channels + c] = run.channels[c][i] * gain;
            until = stamp + static_cast<double>(frames - skip) / hz;
            if (!samples.empty() && output)
                output->write(std::move(samples), stamp);
        }
        lock.lock();
        if (soundOutput != output || soundRestart)
            return; // restarted meanwhile; the restart flushes what was written
        soundEnded = ended;
        soundWrittenUntil = std::max(soundWrittenUntil, until);
        if (damage)
            soundDamage = std::move(damage);
    }

    // One step of the sound while playing; true when it did work.
    bool serviceSound(std::unique_lock<std::mutex>& lock) {
        if (!soundWanted()) {
            if (!soundRunning)
                return false;
            stopSound(lock);
            return true;
        }
        if (soundRestart || !soundRunning || soundOutput != hearingOutput()) {
            restartSound(lock);
            return true;
        }
        if (soundEnded || soundWrittenUntil >= timeAt(Clock::now()) + kSoundLead)
            return false;
        feedSound(lock);
        return true;
    }

    // Gives the reader the newest downscale box before it decodes. Decode
    // thread, locked.
    void followFrameBox() {
        const VideoReaderOptions& current = reader->options();
        if (current.maximumWidth != options.maximumWidth || current.maximumHeight != options.maximumHeight)
            reader->setMaximumSize(options.maximumWidth, options.maximumHeight);
    }

    // Composes and publishes a frame. Called on the decode thread, unlocked.
    void present(std::shared_ptr<const PixelBuffer> buffer, double time) {
        CompositionHook hookCopy;
        {
            std::lock_guard lock(mutex);
            hookCopy = hook;
        }
        source = std::move(buffer);
        sourceTime = time;
        std::shared_ptr<const PixelBuffer> composed = source;
        if (hookCopy) {
            auto graded = hookCopy(*source, time);
            if (graded) {
                composed = std::make_shared<const PixelBuffer>(std::move(*graded));
            } else {
                auto clear = PixelBuffer::make(source->format(), source->width(), source->height(),
                                               source->colorSpace());
                composed = clear ? std::make_shared<const PixelBuffer>(std::move(*clear)) : nullptr;
            }
        }
        // The taps are read where the frame is published: a tap added while
        // the frame was being composed either finds it as currentFrame() or
        // is called with it, never neither.
        std::vector<std::pair<FrameTapId, FrameTap>> tapsCopy;
        {
            std::lock_guard lock(mutex);
            frame = composed;
            tapsCopy = taps;
        }
        if (composed)
            for (const auto& [id, tap] : tapsCopy)
                tap(composed, time);
        shownAt = Clock::now();
    }

    // Playback stops where it is; in a damaged clip at the end of the last
    // frame it could read, and the error says from when the clip is damaged.
    // The time observers are told that stop, so a readout that followed the
    // clock (which may have run ahead of the picture decoded) shows where the
    // data ends.
    void fail(Error failure, std::unique_lock<std::mutex>& lock) {
        double stoppedAt = timeAt(Clock::now());
        std::vector<Task> tasks;
        if (const auto from = damagedFrom(failure)) {
            stoppedAt = std::clamp(*from, 0.0, duration);
            failure.description = "The clip is damaged from " + clipTimeText(*from) + ".";
            for (const auto& p : periodic)
                tasks.push_back([fn = p.observer, stoppedAt] { fn(stoppedAt); });
        }
        reanchor(stoppedAt);
        lastObserved = stoppedAt;
        restartPeriodic(stoppedAt);
        status = PlayerStatus::Failed;
        error = std::move(failure);
        rate = 0;
        auto handler = statusHandler;
        lock.unlock();
        runAll(tasks);
        if (handler)
            handler(PlayerStatus::Failed);
        lock.lock();
    }

    void loadItem(const std::filesystem::path& path, std::unique_lock<std::mutex>& lock) {
        status = PlayerStatus::Unknown;
        error.reset();
        asset.reset();
        duration = 0;
        // replaceItem() stopped playback; a play asked for since is kept and
        // starts once the item is ready.
        reanchor(0);
        lastObserved = 0;
        frame.reset();
        if (soundRunning)
            stopSound(lock);
        soundRestart = true;
        soundDamage.reset();
        const PlayerOptions opening = options;
        lock.unlock();
        sound.reset();
        itemPath = path;
        reader.reset();
        ahead.reset();
        reachedEnd = false;
        source.reset();
        VideoReaderOptions readerOptions;
        readerOptions.format = opening.frameFormat;
        readerOptions.orientation = FrameOrientation::Upright;
        readerOptions.maximumWidth = opening.maximumWidth;
        readerOptions.maximumHeight = opening.maximumHeight;
        readerOptions.threadCount = opening.threadCount;
        auto opened = VideoFrameReader::open(path, readerOptions);
        Expected<std::optional<VideoFrame>> first = std::optional<VideoFrame>{};
        if (opened)
            first = opened->readFrame();
        lock.lock();
        if (pendingItem) // replaced again meanwhile: the newer item wins
            return;
        if (!opened)
            return fail(opened.error(), lock);
        if (!first)
            return fail(first.error(), lock);
        if (!*first)
            return fail(mediaError(MediaErrorCode::DecodeFailed, "The video has no pictures to play.",
                                   "no frame in " + path.filename().string())
                            .error(),
                        lock);
        reader = std::make_unique<VideoFrameReader>(std::move(*opened));
        asset = reader->asset();
        duration = std::max(reader->track().duration, (*first)->time + (*first)->duration);
        lock.unlock();
        const double time = (*first)->time;
        present(std::make_shared<const PixelBuffer>(std::move((*first)->buffer)), time);
        lock.lock();
        // The clock starts with the first frame on screen, not when play was
        // asked for: time spent opening would otherwise count as played, and
        // the frames of that stretch would all be skipped as late.
        reanchor(0);
        restartPeriodic(0);
        soundRestart = true;
        status = PlayerStatus::ReadyToPlay;
        auto handler = statusHandler;
        lock.unlock();
        if (handler)
            handler(PlayerStatus::ReadyToPlay);
        lock.lock();
    }

    void doSeek(SeekRequest request, std::unique_lock<std::mutex>& lock) {
        // A clip stopped at damage can still be moved back into what reads.
        const bool stoppedAtDamage = status == PlayerStatus::Failed && error && damagedFrom(*error);
        if (!reader || (status != PlayerStatus::ReadyToPlay && !stoppedAtDamage)) {
            lock.unlock();
            if (request.completion)
                request.completion(false);
            lock.lock();
            return;
        }
        const double target = std::clamp(request.time, 0.0, duration);
        followFrameBox();
        lock.unlock();
        ahead.reset();
        reachedEnd = false;
        Expected<std::optional<VideoFrame>> found = std::optional<VideoFrame>{};
        if (auto rc = reader->seek(target, request.tolerance); !rc)
            found = std::unexpected(rc.error());
        else
            found = reader->readFrame();
        if (found && *found) {
            const double time = (*found)->time;
            present(std::make_shared<const PixelBuffer>(std::move((*found)->buffer)), time);
        }
        lock.lock();
        if (!found)
            return fail(found.error(), lock);
        const double now = request.tolerance.isExact() || !*found ? target : (*found)->time;
        reanchor(now);
        lastObserved = now;
        restartPeriodic(now);
        soundRestart = true;
        std::vector<Task> tasks;
        collectObservers(now, tasks);
        std::function<void(PlayerStatus)> readyAgain;
        if (stoppedAtDamage) {
            status = PlayerStatus::ReadyToPlay;
            error.reset();
            readyAgain = statusHandler;
        }
        lock.unlock();
        if (readyAgain)
            readyAgain(PlayerStatus::ReadyToPlay);
        if (request.completion)
            request.completion(true);
        runAll(tasks);
        lock.lock();
    }

    // One step of playback; returns with the lock held.
    void playStep(std::unique_lock<std::mutex>& lock) {
        if (serviceSound(lock))
            return;
        if (!ahead && !reachedEnd) {
            followFrameBox();
            lock.unlock();
            auto next = reader->readFrame();
            lock.lock();
            if (!next)
                return fail(next.error(), lock);
            if (*next)
                ahead = std::move(*next);
            else
                reachedEnd = true;
            return;
        }
        const double t = timeAt(Clock::now());
        const std::optional<double> soundDamagedFrom =
            soundDamage && soundRunning && !soundRestart ? damagedFrom(*soundDamage) : std::nullopt;
        if (soundDamagedFrom && t >= *soundDamagedFrom)
            return fail(*std::exchange(soundDamage, std::nullopt), lock);
        std::vector<Task> tasks;
        collectObservers(t, tasks);
        if (!tasks.empty()) {
            lock.unlock();
            runAll(tasks);
            lock.lock();
            return;
        }
        if (ahead && ahead->time <= t) {
            VideoFrame next = std::move(*ahead);
            ahead.reset();
            const double frameDuration = next.duration > 0 ? next.duration : 1.0 / 30;
            const bool last = next.time + frameDuration >= duration - 1e-6;
            if (t - next.time > frameDuration && !last && Clock::now() - shownAt < kLongestStill)
                return; // too late to be worth composing
            lock.unlock();
            present(std::make_shared<const PixelBuffer>(std::move(next.buffer)), next.time);
            lock.lock();
            return;
        }
        if (!ahead && t >= duration) {
            rate = 0;
            reanchor(duration);
            auto handler = endHandler;
            lock.unlock();
            if (handler)
                handler();
            lock.lock();
            return;
        }
        double nextTime = std::min(ahead ? ahead->time : duration, nextObserverTime(t));
        if (soundRunning && !soundEnded)
            nextTime = std::min(nextTime, std::max(t, soundWrittenUntil - kSoundLead / 2));
        if (soundDamagedFrom)
            nextTime = std::min(nextTime, *soundDamagedFrom);
        const auto due = anchorWall + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>((nextTime - anchorMedia) / rate));
        wake.wait_until(lock, due);
    }

    void run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (!cancelledSeeks.empty()) {
                auto cancelled = std::move(cancelledSeeks);
                cancelledSeeks.clear();
                lock.unlock();
                for (auto& completion : cancelled)
                    if (completion)
                        completion(false);
                lock.lock();
            } else if (pendingItem) {
                const auto path = std::move(*pendingItem);
                pendingItem.reset();
                loadItem(path, lock);
            } else if (pendingSeek) {
                auto request = std::move(*pendingSeek);
                pendingSeek.reset();
                doSeek(std::move(request), lock);
            } else if (refreshRequested) {
                refreshRequested = false;
                if (source) {
                    auto current = source;
                    const double time = sourceTime;
                    lock.unlock();
                    present(std::move(current), time);
                    lock.lock();
                }
            } else if (playing() && reader) {
                playStep(lock);
            } else if (soundRunning) {
                stopSound(lock);
            } else {
                wake.wait(lock);
            }
        }
    }
};

Player::Player(PlayerOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = options;
    m_impl->audioOutput = makeAudioOutput();
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->run(); });
}

Player::~Player() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    m_impl->wake.notify_all();
    m_impl->thread.join();
}

void Player::replaceItem(std::filesystem::path path) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->pendingItem = std::move(path);
    if (m_impl->pendingSeek) {
        m_impl->cancelledSeeks.push_back(std::move(m_impl->pendingSeek->completion));
        m_impl->pendingSeek.reset();
    }
    m_impl->status = PlayerStatus::Unknown;
    m_impl->rate = 0;
    m_impl->wake.notify_all();
}

PlayerStatus Player::status() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->status;
}

std::optional<Error> Player::error() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->error;
}

std::optional<AssetInfo> Player::asset() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->asset;
}

double Player::duration() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->duration;
}

void Player::setRate(double rate) {
    std::lock_guard lock(m_impl->mutex);
    Impl& impl = *m_impl;
    const double t = impl.timeAt(Clock::now());
    impl.rate = std::isfinite(rate) && rate > 0 ? rate : 0;
    impl.reanchor(t);
    impl.lastObserved = t;
    impl.restartPeriodic(t);
    impl.soundRestart = true;
    impl.wake.notify_all();
}

double Player::rate() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->rate;
}

double Player::currentTime() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->timeAt(Clock::now());
}

void Player::seek(double seconds, SeekTolerance tolerance, std::function<void(bool)> completion) {
    std::lock_guard lock(m_impl->mutex);
    Impl& impl = *m_impl;
    if (impl.pendingSeek)
        impl.cancelledSeeks.push_back(std::move(impl.pendingSeek->completion));
    if (!std::isfinite(seconds)) {
        impl.cancelledSeeks.push_back(std::move(completion));
        impl.pendingSeek.reset();
    } else {
        impl.pendingSeek = Impl::SeekRequest{seconds, tolerance, std::move(completion)};
    }
    impl.wake.notify_all();
}

void Player::cancelPendingSeeks() {
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->pendingSeek) {
        m_impl->cancelledSeeks.push_back(std::move(m_impl->pendingSeek->completion));
        m_impl->pendingSeek.reset();
        m_impl->wake.notify_all();
    }
}

TimeObserverId Player::addPeriodicTimeObserver(double interval, std::function<void(double)> observer) {
    std::lock_guard lock(m_impl->mutex);
    const TimeObserverId id = m_impl->nextObserverId++;
    const double safeInterval = std::isfinite(interval) && interval > 1e-3 ? interval : 1e-3;
    m_impl->periodic.push_back({id, safeInterval, std::move(observer), m_impl->timeAt(Clock::now())});
    m_impl->wake.notify_all();
    return id;
}

TimeObserverId Player::addBoundaryTimeObserver(std::vector<double> times, std::function<void()> observer) {
    std::lock_guard lock(m_impl->mutex);
    const TimeObserverId id = m_impl->nextObserverId++;
    m_impl->boundaries.push_back({id, std::move(times), std::move(observer)});
    m_impl->wake.notify_all();
    return id;
}

void Player::removeTimeObserver(TimeObserverId id) {
    std::lock_guard lock(m_impl->mutex);
    std::erase_if(m_impl->periodic, [id](const auto& p) { return p.id == id; });
    std::erase_if(m_impl->boundaries, [id](const auto& b) { return b.id == id; });
}

void Player::setStatusHandler(std::function<void(PlayerStatus)> handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->statusHandler = std::move(handler);
}

void Player::setEndHandler(std::function<void()> handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->endHandler = std::move(handler);
}

void Player::setMaximumFrameSize(int maximumWidth, int maximumHeight) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->options.maximumWidth = std::max(maximumWidth, 0);
    m_impl->options.maximumHeight = std::max(maximumHeight, 0);
}

void Player::setCompositionHook(CompositionHook hook) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->hook = std::move(hook);
}

FrameTapId Player::addFrameTap(FrameTap tap) {
    std::lock_guard lock(m_impl->mutex);
    const FrameTapId id = m_impl->nextTapId++;
    if (tap)
        m_impl->taps.emplace_back(id, std::move(tap));
    return id;
}

void Player::removeFrameTap(FrameTapId id) {
    std::lock_guard lock(m_impl->mutex);
    std::erase_if(m_impl->taps, [id](const auto& entry) { return entry.first == id; });
}

void Player::setMuted(bool muted) {
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->muted == muted)
        return;
    m_impl->muted = muted;
    m_impl->soundRestart = true;
    m_impl->wake.notify_all();
}

bool Player::isMuted() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->muted;
}

void Player::setVolume(float volume) {
    const float clamped = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->volume == clamped)
        return;
    m_impl->volume = clamped;
    m_impl->soundRestart = true;
    m_impl->wake.notify_all();
}

float Player::volume() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->volume;
}

void Player::setAudioOutput(std::shared_ptr<AudioOutput> output) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->audioOutput = std::move(output);
    m_impl->soundRestart = true;
    m_impl->wake.notify_all();
}

void Player::refreshCurrentFrame() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->refreshRequested = true;
    m_impl->wake.notify_all();
}

std::shared_ptr<const PixelBuffer> Player::currentFrame() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->frame;
}

} // namespace velisto
