#pragma once

// The private state of ExportAVideoViewModel's runs, shared by its source
// files (settings and intents, the video run, the still run).

#include "Features/VideoDetails/Export/ExportAVideoViewModel.h"

#include "Platform/Media/MediaError.h"

#include <atomic>
#include <memory>

namespace velisto {

// One video run, from its start until finishExportRun().
struct ExportAVideoViewModel::Run {
    std::uint64_t id = 0;
    std::weak_ptr<VideoControllerViewModel> player;
    std::vector<ExportTarget> targets;
    std::size_t next = 0;
    // Put back at the end, whatever the outcome.
    int savedIndex = 0;
    SplitMaskConfiguration savedSplit;
    // Files of the targets done so far, deleted unless the run succeeds.
    std::vector<std::filesystem::path> files;
    std::vector<OptionalDate> dates;
    std::vector<std::optional<GeoLocation>> locations;
    // While the current target loads in the editor; the watch of its `ready`.
    bool loading = false;
    std::optional<Subscription> loadWatch;
    bool encoding = false;
    // Told to the worker: a cancel that lands before the encoder's token
    // exists still stops the encode.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<void> awake;
};

// One still run, from its start until its outcome or a cancel.
struct ExportAVideoViewModel::Still {
    std::uint64_t id = 0;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
};

struct ExportAVideoViewModel::EncodeOutcome {
    std::uint64_t runID = 0;
    Expected<std::filesystem::path> file;
    OptionalDate date;
    std::optional<GeoLocation> location;
};

struct ExportAVideoViewModel::StillOutcome {
    std::uint64_t stillID = 0;
    Expected<std::filesystem::path> file;
    OptionalDate date;
    std::optional<GeoLocation> location;
};

// A file written for a run that was cancelled meanwhile is deleted at once.
inline Expected<std::filesystem::path> dropCancelled(Expected<std::filesystem::path> file) {
    if (file) {
        std::error_code ignored;
        std::filesystem::remove(*file, ignored);
    }
    return mediaError(MediaErrorCode::Cancelled, "The export was cancelled.");
}

// Posts a worker's outcome to the main thread; when the model is gone by
// then, the file the outcome wrote is deleted instead.
template <class Outcome>
void ExportAVideoViewModel::postOutcome(Outcome outcome, void (ExportAVideoViewModel::*handle)(Outcome)) {
    std::weak_ptr<int> alive = m_lifetime;
    m_dispatcher.post([this, alive, handle, outcome = std::move(outcome)]() mutable {
        if (alive.lock()) {
            (this->*handle)(std::move(outcome));
        } else if (outcome.file) {
            std::error_code ignored;
            std::filesystem::remove(*outcome.file, ignored);
        }
    });
}

} // namespace velisto
