/*
 * Saves the current edit as a project, restores a saved one, and renders the graded preview for
 * the project list. The main thread reads the view model and gathers copies; one serial worker
 * does the file work, encoding and preview rendering, and results are posted back to the main
 * thread. A save goes through the thumbnail and media reference, then the drawn masks, then the
 * index record, so the record is written after the files it relies on. A restore goes the other
 * way: masks, filters, disabled state, then the playhead. Both set m_currentProject, which the
 * preview render needs to know where to write.
 */
#include "Services/Projects/ProjectEditing.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/StillImageLoader.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "CoreFolder/RenderController/MaskLayerConversion.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/ImageGenerator.h"
#include "Presets/SavedEdit/ClassicFilters.h"
#include "Presets/SavedEdit/StoreConversion.h"
#include "Services/Media/Bookmark.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Projects/ProjectStore.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace velisto {

namespace fs = std::filesystem;

namespace {

constexpr const char* kErrorDomain = "Velisto.ProjectEditing";

bool isFile(const fs::path& path) {
    // The overload with an error code makes a missing or unreadable path give false instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}
bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The given dispatcher, or the one installed when the step is posted (never
// kept: the app may replace or remove it while a worker still runs).
MainDispatcher& dispatcherOr(MainDispatcher* dispatcher) {
    return dispatcher ? *dispatcher : mainDispatcher();
}

Error renderImageFailed() {
    return VelistoError(VelistoError::Kind::RenderImageFailed).toError();
}

std::string trimmed(std::string_view text) {
    // std::isspace is undefined for negative values, so bytes above 127, as in UTF-8 names, must
    // go in as unsigned char.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

// The image scaled so its longer side is at most kProjectImageMaxSide.
ImagePtr boundedToProjectSize(const ImagePtr& image) {
    // An infinite extent has no longer side to measure, so such an image is returned as it is,
    // like an empty or null one.
    if (!image || image->isEmpty() || image->extent().isInfinite())
        return image;
    const Rect extent = image->extent();
    const double longer = std::max(extent.width, extent.height);
    if (longer <= kProjectImageMaxSide)
        return image;
    // With a limit of 1000, a 4000 x 2000 image gets the scale 0.25 and becomes 1000 x 500.
    // Smaller images were returned above and are never enlarged.
    const double scale = kProjectImageMaxSide / longer;
    auto scaled = image->applyingFilter("CILanczosScaleTransform", FilterInputs{{"inputScale", scale}});
    // When the filter fails or gives no image, a plain transform by the same scale takes its
    // place.
    if (!scaled || !*scaled)
        return image->transformed(AffineTransform::scale(scale, scale));
    return *scaled;
}

// Renders the image (premultiplied, so transparent parts come out black, as
// on an opaque bitmap) at the bounded project size as sRGB RGBA8.
Expected<PixelBuffer> renderProjectImage(RenderContext& context, const ImagePtr& image) {
    if (!image || image->isEmpty() || image->extent().isInfinite())
        return std::unexpected(renderImageFailed());
    const ImagePtr bounded = boundedToProjectSize(image);
    const Rect extent = bounded->extent();
    // Worked out from the original extent and not from the scaled one, so any rounding in the
    // scaling filter cannot shift the pixel size.
    const PixelSize size = boundedProjectImageSize(static_cast<int>(std::lround(image->extent().width)),
                                                   static_cast<int>(std::lround(image->extent().height)));
    // Starts at the scaled image's own origin, which need not be 0,0, and spans whole pixels even
    // where the scaled extent is fractional.
    const Rect region{extent.x, extent.y, static_cast<double>(size.width), static_cast<double>(size.height)};
    auto buffer = context.render(bounded, region, PixelFormat::RGBA8, ColorSpaceId::SRGB);
    if (!buffer)
        return std::unexpected(buffer.error());
    return buffer;
}

Expected<void> writeProjectJPEG(const PixelBuffer& buffer, const fs::path& path) {
    ImageWriteOptions options;
    options.format = ImageFileFormat::JPEG;
    options.quality = kProjectImageQuality;
    if (auto written = writeImage(buffer, path, options); !written)
        return written;
    return {};
}

} // namespace

// The name is the file name without its last extension and outer blanks: "Beach day .mov" gives
// "Beach day", and "a.b.mov" gives "a.b". A name of blanks alone falls back to the localized word.
std::string projectName(const fs::path& mediumURL) {
    std::string name = trimmed(mediumURL.stem().string());
    return name.empty() ? localized("Project") : name;
}

PixelSize boundedProjectImageSize(int width, int height) {
    const int longer = std::max(width, height);
    if (longer <= kProjectImageMaxSide)
        return {width, height};
    // The cast keeps this from being an integer division, which would give 0 for every image over
    // the limit.
    const double scale = static_cast<double>(kProjectImageMaxSide) / longer;
    // At least 1 on each side: with a limit of 1000, 3000 x 1 would round to 1000 x 0, and an
    // image without height cannot be rendered.
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

// Picks how the project finds its medium again: by photo library identifier, by a bookmark of an
// outside file, or by a copy in the project's folder. May read and write files, so saveProject()
// calls it on the worker.
Expected<MediaRef> makeMediaRef(const VSModels::PhotoPickerModel& medium, const std::string& projectID,
                                ProjectStore& store, BookmarkStore& bookmarks) {
    using MediaType = VSModels::PhotoPickerModel::MediaType;
    // Photos with an identifier, and other media with one that are used in place, need no file of
    // their own. A video with an identifier that is not an external reference falls through to the
    // copy at the end.
    if (medium.originalAssetIdentifier &&
        (medium.mediaType == MediaType::photo || medium.isExternalReference))
        return MediaRef::photoLibraryAsset(*medium.originalAssetIdentifier);
    if (!medium.originalAssetIdentifier && medium.isExternalReference) {
        // A bookmark already kept under the medium's id is used again; a new one is made only when
        // there is none, and is stored under the same id.
        std::optional<BookmarkData> data = bookmarks.bookmarkData(medium.id);
        if (!data) {
            auto made = makeBookmark(medium.url);
            if (!made)
                return makeError(kErrorDomain, 2,
                                 "The medium could not be kept: no bookmark of its file could be made.",
                                 made.error().description);
            bookmarks.store(*made, medium.id);
            data = std::move(*made);
        }
        // The bookmark's bytes go into the project's folder as well, while the returned reference
        // carries only the medium's id.
        VELISTO_JSON_TRY(file, store.sourceBookmarkURL(projectID));
        const std::string bytes(data->begin(), data->end());
        if (auto written = writeFileAtomically(file, bytes); !written)
            return std::unexpected(written.error());
        return MediaRef::externalBookmark(medium.id);
    }
    VELISTO_JSON_TRY(copied, store.copySourceFile(medium.url, projectID));
    return MediaRef::sandboxFile(copied);
}

// ---------------------------------------------------------------------------

ProjectEditing::ProjectEditing(Dependencies dependencies)
    : m_deps(std::move(dependencies)), m_dispatcher(m_deps.dispatcher),
      m_worker(std::make_unique<SerialExecutor>("projectEditing")) {
    if (!m_deps.bookmarks)
        m_deps.bookmarks = &BookmarkStore::shared();
}

// The flag is cleared first, so results already posted are dropped. The join must come before the
// members are destroyed, because a preview job on the worker still uses m_previewRenderer through
// this.
ProjectEditing::~ProjectEditing() {
    *m_alive = false;
    // The worker finishes what it holds (a started preview is written), then joins.
    m_worker.reset();
}

bool ProjectEditing::projectsEnabled() const {
    return m_deps.projectsEnabled ? m_deps.projectsEnabled() : AppSettings::useNewDashboard().value();
}

// Runs work on the worker and hands its result to then on the main thread. Jobs run in the order
// they were submitted, so a later step sees the files of an earlier one. work must not touch
// main-thread state; then may use this, since it is skipped once the object is gone.
template <class T>
void ProjectEditing::onWorker(std::function<T()> work, std::function<void(T)> then) {
    m_worker->submit([work = std::move(work), then = std::move(then), alive = m_alive,
                      dispatcher = m_dispatcher]() mutable {
        // Kept behind a shared pointer, so copies of the posted function share one result, which
        // is moved out once.
        auto result = std::make_shared<T>(work());
        dispatcherOr(dispatcher).post([alive, then = std::move(then), result] {
            if (*alive)
                then(std::move(*result));
        });
    });
}

// ---- Save -------------------------------------------------------------------

struct ProjectEditing::SaveState {
    // The project being overwritten, or empty for a new one. finishSave() relies on this to decide
    // whether a failed save may remove the folder.
    std::optional<SavedProjectValue> existing;
    SavedProjectValue record;
    // Taken when the save starts, so the masks written later belong to the same layers as the
    // record.
    std::vector<ImageLayers::Container> layers;
    VSModels::PhotoPickerModel medium;
    Done done;
};

// Reads everything it needs from the view model at once, then goes on in steps between the worker
// and the main thread. done is called on the main thread with the outcome, before the list has
// reloaded.
void ProjectEditing::saveProject(VideoControllerViewModel& vm, Done done) {
    // With projects turned off or two or more media open nothing is written, yet done gets a
    // success, so a caller waiting to leave can go on.
    if (!projectsEnabled() || vm.inputs().size() >= 2) {
        if (done)
            done({});
        return;
    }
    auto state = std::make_shared<SaveState>();
    state->existing = m_currentProject;
    state->done = std::move(done);
    state->medium = vm.currentMedium();
    SavedProjectValue& record = state->record;
    // The id is needed before anything is written, since the folder and the thumbnail path are
    // derived from it.
    record.id = state->existing ? state->existing->id : makeUUIDString();

    RenderController& controller = vm.renderController();
    const RenderPipelineType pipeline =
        m_deps.renderPipelineType ? m_deps.renderPipelineType() : RenderPipelineType::version2;
    record.filters = pipeline == RenderPipelineType::version2
                         ? savableModel(*controller.filters(), SavableFiltersModel())
                         : savableModel(controller.filtersV1(), SavableFiltersModel());
    state->layers = controller.maskLayersRender().maskLayers();
    // Left unset when there are no layers, which restoreMaskLayers() takes as nothing to restore.
    if (!state->layers.empty())
        record.maskLayers = savedMaskLayers(state->layers);
    record.disabledState = disabledFilterState(*controller.filters());

    const auto now = std::chrono::system_clock::now();
    // Saving over a project keeps its name, creation time and display name; only updatedAt moves.
    record.name = state->existing ? state->existing->name : projectName(state->medium.url);
    record.createdAt = state->existing ? state->existing->createdAt : now;
    record.updatedAt = now;
    if (pipeline == RenderPipelineType::version2)
        record.version = 2;
    record.mediaType = vm.currentIsVideo() ? ProjectMediaType::video : ProjectMediaType::photo;
    record.mediaDisplayName = state->existing && state->existing->mediaDisplayName
                                  ? state->existing->mediaDisplayName
                                  : std::optional(state->medium.url.filename().string());
    // Without a player the time stays unset, and a restore then does not seek.
    if (vm.currentIsVideo() && vm.videoPlayer())
        record.lastPlaybackTimeSeconds = vm.videoPlayer()->currentTime();
    record.thumbnailRelativePath = ProjectStore::thumbnailRelativePath(record.id);

    // Off the main thread: the folder, the thumbnail, the old preview's
    // removal and, for a new project, the medium reference (which may copy).
    ProjectStore* store = m_deps.store;
    BookmarkStore* bookmarks = m_deps.bookmarks;
    // The thumbnail is made also where the editor grades without a context.
    auto context = vm.renderContext() ? vm.renderContext() : RenderContextManager::shared().context();
    struct Written {
        SizeF thumbnailSize;
        std::optional<MediaRef> mediaRef;
    };
    onWorker<Expected<Written>>(
        [store, bookmarks, context, medium = state->medium, id = record.id,
         existingRef = state->existing ? std::optional(state->existing->mediaRef)
                                       : std::nullopt]() -> Expected<Written> {
            // An index that cannot be read takes no save: refused before the
            // project's folder, thumbnail or medium copy change.
            if (auto writable = store->checkIndexWritable(); !writable)
                return std::unexpected(writable.error());
            VELISTO_JSON_TRY(projectFile, store->projectFileURL(id));
            // Made from the medium's own photo without the edit; the graded picture is written
            // separately by renderGradedPreview().
            VELISTO_JSON_TRY(thumbnail, renderProjectImage(*context, medium.photo));
            if (auto written =
                    writeProjectJPEG(thumbnail, projectFile.parent_path() / ProjectStore::kThumbnailFileName);
                !written)
                return std::unexpected(written.error());
            // The old preview shows the previous edit. It goes only after the new thumbnail is on
            // disk, so an error before this point leaves it in place.
            store->deletePreview(id);
            Written result{
                SizeF{static_cast<double>(thumbnail.width()), static_cast<double>(thumbnail.height())},
                existingRef};
            // A project saved before keeps its reference, so its medium is not copied or
            // bookmarked again.
            if (!result.mediaRef) {
                VELISTO_JSON_TRY(ref, makeMediaRef(medium, id, *store, *bookmarks));
                result.mediaRef = ref;
            }
            return result;
        },
        [this, vm = std::weak_ptr(vm.shared_from_this()), state](Expected<Written> written) {
            if (!written) {
                finishSave(state, std::unexpected(written.error()));
                return;
            }
            state->record.thumbnailSize = written->thumbnailSize;
            // Always set here: the worker returns either the existing reference, a new one, or an
            // error, which was handled above.
            state->record.mediaRef = *written->mediaRef;
            continueSave(vm, state);
        });
}

void ProjectEditing::continueSave(std::weak_ptr<VideoControllerViewModel> weakVM,
                                  std::shared_ptr<SaveState> state) {
    auto vm = weakVM.lock();
    // The drawn masks are still to be read from the view model, so a save whose editor has gone by
    // now ends as failed.
    if (!vm) {
        finishSave(state, std::unexpected(renderImageFailed()));
        return;
    }
    // The record is saved only in the callback, once the mask files have been dealt with.
    persistDrawMaskImages(*vm, state->layers, state->record.id, [this, weakVM, state] {
        ProjectStore* store = m_deps.store;
        onWorker<Expected<void>>([store, record = state->record] { return store->save(record); },
                                 [this, weakVM, state](Expected<void> saved) {
                                     if (saved) {
                                         // Set only after the index took the record. After a
                                         // failed first save the next one therefore starts as a
                                         // new project with a new id.
                                         m_currentProject = state->record;
                                         if (auto vm = weakVM.lock())
                                             vm->currentProject = state->record.id;
                                         // The save does not wait for the list.
                                         if (m_deps.reloadProjects)
                                             m_deps.reloadProjects({});
                                     }
                                     finishSave(state, std::move(saved));
                                 });
    });
}

void ProjectEditing::finishSave(std::shared_ptr<SaveState> state, Expected<void> result) {
    if (!result) {
        VELISTO_LOG_ERROR("Project save failed: ", result.error().description);
        // A project that never reached the index keeps no folder (nor a
        // copied medium) behind; a save refused over an unreadable index
        // made none.
        const bool refused =
            result.error().code == static_cast<int>(ProjectStore::ErrorCode::unreadableIndex) &&
            result.error().domain == ProjectStore::kErrorDomain;
        // A failed save over an existing project leaves its folder alone, since the earlier
        // version still lives there. For a new project the folder is removed on the worker, behind
        // any job already waiting.
        if (!state->existing && !refused) {
            ProjectStore* store = m_deps.store;
            m_worker->submit([store, id = state->record.id] {
                VELISTO_LOG_IF_FAILED(store->deleteProject(id),
                                      "An unsaved project's folder could not be removed");
            });
        }
    }
    // Called without waiting for the folder's removal.
    if (state->done)
        state->done(std::move(result));
}

// ---- Drawn masks ------------------------------------------------------------

void ProjectEditing::persistDrawMaskImages(VideoControllerViewModel& vm,
                                           const std::vector<ImageLayers::Container>& layers,
                                           const std::string& projectID, std::function<void()> done) {
    RenderController& controller = vm.renderController();
    // The renderers' bitmaps count first, and the newest history entry only fills gaps, because
    // try_emplace keeps what is there. With A in the registry and A and B in the history, A comes
    // from the registry and B from the history.
    DrawMaskBitmaps images = controller.maskRendererRegistry().drawMaskImages(layers);
    if (!controller.filtersHistory().empty())
        for (const auto& [id, bitmap] : controller.filtersHistory().back().drawMaskImages)
            images.try_emplace(id, bitmap);
    const auto ids = drawMaskIDs(layers);
    // Holds the id of every drawn mask in the layers, also of those without a bitmap now, so that
    // pruning spares the files they were saved with.
    std::set<std::string> keep(ids.begin(), ids.end());
    const bool canRender = vm.renderContext() != nullptr;
    if (!canRender && !images.empty()) {
        VELISTO_LOG_ERROR("Project save: no render context for draw masks");
        // The save goes on without new mask images; files written by earlier saves stay for the
        // ids in keep.
        images.clear();
    }
    ProjectStore* store = m_deps.store;
    onWorker<bool>(
        [store, images = std::move(images), keep = std::move(keep), projectID] {
            for (const auto& [id, bitmap] : images) {
                const std::string png = bitmap ? renderDrawMaskPNG(*bitmap) : std::string();
                if (png.empty()) {
                    VELISTO_LOG_ERROR("Project save: failed to encode draw mask ", id);
                    // One mask that cannot be encoded or written is logged and skipped; the others
                    // and the save itself continue.
                    continue;
                }
                auto written = [&]() -> Expected<void> {
                    VELISTO_JSON_TRY(folder, store->masksFolderURL(projectID));
                    // The id becomes a file name, so it is checked first; one that is refused must
                    // not lead to a path elsewhere.
                    auto name = checkedPathComponent(id + ".png");
                    if (!name)
                        return std::unexpected(name.error());
                    return writeFileAtomically(folder / *name, png);
                }();
                if (!written)
                    VELISTO_LOG_ERROR("Project save: failed to write draw mask ", id, ": ",
                                      written.error().description);
            }
            // Runs after the writes and looks only at keep, so an image taken from the history for
            // a mask no longer in the layers does not stay.
            store->pruneMasks(projectID, keep);
            // The value means nothing; onWorker() stores a result, and std::make_shared cannot
            // hold void.
            return true;
        },
        [done = std::move(done)](bool) {
            if (done)
                done();
        });
}

// ---- Restore ------------------------------------------------------------------

std::function<void(const std::string&)>
ProjectEditing::restoreDependency(std::shared_ptr<std::weak_ptr<VideoControllerViewModel>> vm,
                                  SavedProjectValue project) {
    // The returned function may outlive both this object and the view model, so it holds each of
    // them weakly. The slot is read at the call and not now, because the view model does not exist
    // yet when this is made.
    return [this, alive = std::weak_ptr<bool>(m_alive), vm = std::move(vm),
            project = std::move(project)](const std::string& id) {
        auto living = alive.lock();
        auto model = vm->lock();
        // Another project's id is ignored; this function restores only the project it was made
        // for.
        if (!living || !*living || !model || id != project.id)
            return;
        restoreProject(*model, project);
    };
}

// Runs as a chain of callbacks: masks, filters, disabled state, then the preview for a photo or
// the playhead for a video. A step that finds the view model gone ends the chain there, without
// calling done.
void ProjectEditing::restoreProject(VideoControllerViewModel& vm, const SavedProjectValue& project,
                                    std::function<void()> done) {
    // Set before the work starts, so a save made from now on goes to this project and not to a new
    // one.
    m_currentProject = project;
    vm.currentProject = project.id;
    // A count and not a flag, so that with two overlapping restores isRestoring() holds until both
    // are finished.
    ++m_restoring;
    // Wraps the caller's done, so the count goes down on the same path that reports the end. The
    // weak flag guards the member, while the caller's done runs either way.
    done = [this, alive = std::weak_ptr<bool>(m_alive), done = std::move(done)] {
        if (auto living = alive.lock(); living && *living)
            --m_restoring;
        if (done)
            done();
    };
    // Posted, so restoreProject() returns to its caller before the edit is touched.
    dispatcherOr(m_dispatcher)
        .post([this, alive = m_alive, weakVM = std::weak_ptr(vm.shared_from_this()), project,
               done = std::move(done)]() mutable {
            auto vm = weakVM.lock();
            if (!*alive || !vm)
                return;
            restoreMaskLayers(*vm, project, [this, weakVM, project, done = std::move(done)]() mutable {
                auto vm = weakVM.lock();
                if (!vm)
                    return;
                vm->renderController().applySaved(
                    project.filters, project.id, vm->input().image, true,
                    [this, weakVM, project, done = std::move(done)]() mutable {
                        auto vm = weakVM.lock();
                        if (!vm)
                            return;
                        // Comes after the filters are in place, since it acts on the edit they
                        // form.
                        vm->renderController().applyDisabledState(project.disabledState);
                        // Taken after everything is applied, so entries made by the restore itself
                        // do not count as unsaved edits: if it leaves 2 entries, the baseline is 2
                        // and the editor opens unedited.
                        vm->baselineHistoryDepth =
                            static_cast<int>(vm->renderController().filtersHistory().size());
                        if (!vm->currentIsVideo()) {
                            vm->refreshPreview(true);
                            if (done)
                                done();
                            return;
                        }
                        vm->updateVideoComposition();
                        const auto time = project.lastPlaybackTimeSeconds;
                        // An unset, infinite, NaN, zero or negative time is no place to seek to;
                        // the video then stays where it is and the restore is finished.
                        if (!time || !std::isfinite(*time) || *time <= 0 || !vm->videoPlayer()) {
                            if (done)
                                done();
                            return;
                        }
                        // An exact seek: the playhead comes back where it was saved,
                        // not at the nearest key frame.
                        vm->videoPlayer()->seek(
                            *time, SeekTolerance::exact(),
                            [dispatcher = m_dispatcher, done = std::move(done)](bool) mutable {
                                // done lowers the restore count, which belongs to the main thread,
                                // so it is posted and not run inside the seek's callback.
                                dispatcherOr(dispatcher).post([done = std::move(done)] {
                                    if (done)
                                        done();
                                });
                            });
                    });
            });
        });
}

void ProjectEditing::restoreMaskLayers(VideoControllerViewModel& vm, const SavedProjectValue& project,
                                       std::function<void()> done) {
    // Here done runs at once, inside this call; with layers to restore it runs later.
    if (!project.maskLayers || project.maskLayers->layers.empty()) {
        done();
        return;
    }
    // The painted images are read on the worker first; a missing or
    // unreadable file is skipped.
    ProjectStore* store = m_deps.store;
    const std::vector<std::string> drawIDs = project.maskLayers->drawMasks();
    onWorker<DrawMaskBitmaps>(
        [store, id = project.id, drawIDs] {
            DrawMaskBitmaps images;
            // Without a masks folder the result is empty, and the layers are still restored, only
            // without painted images.
            const auto folder = store->existingMasksFolderURL(id);
            if (!folder)
                return images;
            for (const auto& drawID : drawIDs) {
                auto name = checkedPathComponent(drawID + ".png");
                if (!name || !isFile(*folder / *name))
                    continue;
                if (auto bitmap = loadDrawMaskPNG(*folder / *name))
                    images[drawID] = *bitmap;
            }
            return images;
        },
        [weakVM = std::weak_ptr(vm.shared_from_this()), saved = *project.maskLayers,
         done = std::move(done)](DrawMaskBitmaps images) mutable {
            auto vm = weakVM.lock();
            if (!vm)
                return;
            // The writer and the image are captured themselves, so applying a layer's filters does
            // not need the view model again.
            auto writer = vm->renderController().savedEditWriter();
            ApplySavedFilters apply = [writer,
                                       image = vm->input().image](const SavableFiltersModel& filters,
                                                                  std::shared_ptr<EditorFilters> store,
                                                                  std::function<void()> applied) {
                writer->apply(filters, std::move(store), image, std::move(applied));
            };
            makeMaskLayers(saved, std::move(apply),
                           [weakVM, images = std::move(images),
                            done = std::move(done)](std::vector<ImageLayers::Container> layers) mutable {
                               auto vm = weakVM.lock();
                               if (!vm)
                                   return;
                               MaskRendererRegistry& registry = vm->renderController().maskRendererRegistry();
                               // The painted images go in before the layers that use them. The
                               // registry is pruned only after the new stack is set, and the
                               // reload id is renewed last, so whoever reloads on it finds the
                               // finished stack.
                               registry.restoreRenderers(images);
                               MaskLayersRender& stack = vm->renderController().maskLayersRender();
                               stack.setMaskLayers(layers);
                               // A selection left from the previous stack may name a mask that is
                               // not in this one.
                               if (stack.selectedMaskID())
                                   stack.setSelectedMaskID(std::nullopt);
                               registry.pruneRenderers(layers);
                               stack.renewReloadID();
                               done();
                           });
        });
}

// ---- Graded preview -------------------------------------------------------------

void ProjectEditing::enqueueGradedPreviewRender(VideoControllerViewModel& vm) {
    // The same limit as in saveProject(): a batch of two or more media has no project to preview.
    if (!projectsEnabled() || vm.inputs().size() > 1)
        return;
    // Each request puts its own task in the slot and waits for the one it replaced. With A, B and
    // C asked for in turn, B starts when A finishes and C when B does, so previews are written in
    // the order of the requests.
    auto previous = vm.currentSaveTask;
    auto task = TaskHandle::make();
    vm.currentSaveTask = task;
    auto start = [this, alive = std::weak_ptr<bool>(m_alive), weakVM = std::weak_ptr(vm.shared_from_this()),
                  task, dispatcher = m_dispatcher] {
        // Posted, so a finishing request never runs the next one inside its
        // own finish().
        dispatcherOr(dispatcher).post([this, alive, weakVM, task] {
            auto living = alive.lock();
            auto vm = weakVM.lock();
            if (!living || !*living || !vm) {
                // Finished even though nothing was rendered; otherwise the next request in the
                // chain would wait forever.
                task->finish();
                return;
            }
            renderGradedPreview(*vm, [task] { task->finish(); });
        });
    };
    // A cancelled task is not waited for.
    if (!previous || previous->isCancelled())
        start();
    else
        previous->whenFinished(std::move(start));
}

// Collects the source and a snapshot of the edit on the main thread, then renders and writes on
// the worker. Every path has to end in finished(), because the next request in the chain waits for
// it.
void ProjectEditing::renderGradedPreview(VideoControllerViewModel& vm, std::function<void()> finished) {
    // Nothing has been saved or restored yet, so there is no folder for a preview.
    if (!m_currentProject) {
        finished();
        return;
    }
    const auto fail = [finished](const Error& error) {
        VELISTO_LOG_ERROR("Graded preview render failed: ", error.description);
        finished();
    };
    RenderController& controller = vm.renderController();
    // Puts the newest drawn masks back into the registry before the snapshot below is made, so
    // that the snapshot can include them.
    if (!controller.filtersHistory().empty() && !controller.filtersHistory().back().drawMaskImages.empty())
        controller.maskRendererRegistry().restoreRenderers(controller.filtersHistory().back().drawMaskImages);
    auto context = vm.renderContext();
    if (!context) {
        fail(renderImageFailed());
        return;
    }
    // Either still or video is set, never both; time and colorSpace are filled in for a video
    // only.
    struct Source {
        ImagePtr still;
        std::optional<fs::path> video;
        double time = 0;
        ColorSpaceId colorSpace = ColorSpaceId::SRGB;
    };
    Source source;
    if (vm.currentIsVideo()) {
        if (!vm.videoPlayer() || !vm.videoURL()) {
            fail(renderImageFailed());
            return;
        }
        source.video = *vm.videoURL();
        source.time = vm.videoPlayer()->currentTime();
        source.colorSpace = engineColorSpace(vm.colorSpace());
    } else {
        source.still = vm.inputOriginalImage();
        if (!source.still) {
            fail(renderImageFailed());
            return;
        }
    }
    EditRenderEngineFactory factory =
        m_deps.engineFactory ? m_deps.engineFactory : controller.engineFactory();
    // Taken here, so the worker renders this state and does not read the live controller while
    // editing goes on.
    auto snapshot = controller.makeRenderSnapshot(true);
    ProjectStore* store = m_deps.store;
    auto reload = m_deps.reloadProjects;
    // The job uses this for m_previewRenderer without a life check; that holds because the
    // destructor waits for the worker.
    m_worker->submit([this, store, context, snapshot, source, id = m_currentProject->id, finished, fail,
                      reload, factory = std::move(factory), dispatcher = m_dispatcher]() mutable {
        // Wrapped in a function of its own, so each early return for an error still reaches the
        // post below, which ends the request.
        auto result = [&]() -> Expected<void> {
            ImagePtr image = source.still;
            std::optional<double> time;
            if (source.video) {
                ImageGeneratorOptions options;
                // Half a second either way is close enough for a small picture: asked for 10 s,
                // the frame may come from 9.5 to 10.5 s.
                options.tolerance = SeekTolerance{0.5, 0.5};
                options.maximumWidth = options.maximumHeight = kProjectImageMaxSide;
                VELISTO_JSON_TRY(frame, copyStillFrame(*source.video, source.time, std::move(options)));
                frame.image.setColorSpace(source.colorSpace);
                image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(frame.image)),
                                          BufferImageOptions{.alphaPremultiplied = true, .opaque = true});
                // The frame's real time and not the requested one, so edits that depend on time
                // match the picture that was taken.
                time = frame.actualTime;
            }
            // Made by the first preview and kept for later ones, so the factory is asked only
            // once. Only the worker uses it, which is why it needs no lock. Without an engine the
            // picture is rendered ungraded.
            if (!m_previewRenderer) {
                auto engine = factory ? factory() : nullptr;
                m_previewRenderer = std::make_unique<EditRenderer>(
                    engine ? std::move(engine) : std::make_unique<UngradedRenderEngine>());
            }
            // Graded at the size the editor shows it (size-dependent effects
            // such as grain and blurs look as they did), then reduced.
            ImagePtr graded = m_previewRenderer->render(*snapshot, image, time);
            if (!graded || graded->isEmpty())
                return std::unexpected(renderImageFailed());
            // renderProjectImage() does the reducing, after the grading.
            VELISTO_JSON_TRY(buffer, renderProjectImage(*context, graded));
            VELISTO_JSON_TRY(folder, store->projectFolder(id));
            // A project deleted meanwhile gets no folder back.
            if (!isDirectory(folder))
                return makeError(kErrorDomain, 1, "The project no longer exists.", folder.string());
            return writeProjectJPEG(buffer, folder / ProjectStore::kPreviewFileName);
        }();
        // Uses captured copies and not this, so the request also ends when this object has gone in
        // the meantime.
        dispatcherOr(dispatcher).post([result = std::move(result), finished, fail, reload] {
            if (!result) {
                fail(result.error());
                return;
            }
            // The request ends once the list shows the new preview.
            if (reload)
                reload(finished);
            else
                finished();
        });
    });
}

} // namespace velisto
