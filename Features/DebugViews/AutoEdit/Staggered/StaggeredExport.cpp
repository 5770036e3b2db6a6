// The staggered export: two stills of the open photo, part of the grade
// and then all of it, written off screen and offered together.

#include "Features/DebugViews/AutoEdit/Phased/OffscreenJob.h"
#include "Features/DebugViews/AutoEdit/Runner/LiveAutoEditRunner.h"
#include "Features/DebugViews/AutoEdit/Staggered/StaggeredStills.h"

#include "TuCommon/ErrorDetails.h"
#include "TuCommon/Logger.h"

namespace velisto {

// Checks the medium and freezes the job before the worker starts, then suspends until the worker's
// result comes back. Having no medium is only logged; a medium that is not a photo and a failed
// export are also shown to the user.
MainTask<> LiveAutoEditRunner::runStaggeredExport(AutoEditConfiguration configuration) {
    using Files = Expected<std::vector<std::filesystem::path>>;
    AutoEditHost& host = this->host();
    const AutoEditHost::Medium* medium = host.currentMedium();
    if (!medium) {
        VELISTO_LOG_INFO("Auto Edit: ", "Staggered export has no current medium");
        co_return;
    }
    if (medium->mediaType != AutoEditHost::Medium::MediaType::photo) {
        host.showRunError("Photo Required", "Staggered export currently supports photos only.");
        co_return;
    }
    // Both grades are frozen here; the worker decodes, renders and writes.
    StaggeredExportJob job = makeStaggeredExportJob(*medium, host.colorSpace(), host.renderController(),
                                                    configuration, host.renderContext());
    // Lives in this coroutine's frame, so it stays alive while the await below is suspended.
    OffscreenJob<Files> worker("staggered-export", host.dispatcher());
    Files files = co_await resumeWith<Files>([&](std::function<void(Files)> resume) {
        // The job is moved into the closure, so the worker uses the frozen grades and not the live
        // stores; the local job must not be used after this.
        worker.start([job = std::move(job)](const auto&) { return makeStaggeredExports(job); }, {},
                     std::move(resume),
                     [](Files& written) {
                         // A failed result has no paths to delete; makeStaggeredExports removes a
                         // lone partial still itself.
                         if (!written)
                             return;
                         // The error code overload keeps a file that cannot be removed from
                         // throwing, and the loop goes on to the next one.
                         std::error_code ignored;
                         for (const auto& file : *written)
                             std::filesystem::remove(file, ignored);
                     });
    });
    if (!files) {
        // The log gets the detailed error text, the user only its description.
        VELISTO_LOG_ERROR("Staggered export failed:\n", errorDetailsDescription(files.error()));
        host.showRunError("Staggered Export Failed", files.error().description);
        co_return;
    }
    host.shareFiles(*files, "Staggered export");
}

} // namespace velisto
