// The project side of the app store: the media selection, the project list
// and the project actions.

#include "Services/Store/VelistoStore.h"

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Store/TemporaryCopies.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <array>
#include <future>

namespace velisto {
namespace fs = std::filesystem;
using VSModels::PhotoPickerModel;

namespace {

// Both conversions walk this one table, so a name written to the setting reads back as the same
// order. A new enumerator needs a row here; without one it would be stored as "editedNewest" and
// its choice lost.
constexpr std::array<std::pair<ProjectSort, std::string_view>, 4> kSorts{{
    {ProjectSort::editedNewest, "editedNewest"},
    {ProjectSort::editedOldest, "editedOldest"},
    {ProjectSort::createdNewest, "createdNewest"},
    {ProjectSort::createdOldest, "createdOldest"},
}};

// The picture of a medium, small enough for the editor's first frame; an
// empty image when the file does not decode.
std::shared_ptr<const Image> readPicture(const fs::path& file) {
    // A file that does not open and one that opens but gives no thumbnail both fall through to the
    // same empty image, so callers have no error case to handle.
    auto source = ImageSource::open(file);
    if (source)
        if (auto pixels = source->thumbnail(2048))
            return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
    return Image::empty();
}

// Gives none when the project has no thumbnail URL, when the file does not open or when it does
// not decode. Callers put the empty image in its place, so a lost thumbnail never stops a project
// from opening.
std::optional<std::shared_ptr<const Image>> readThumbnail(const ProjectStore& store,
                                                          const SavedProjectValue& project) {
    const auto url = store.thumbnailURL(project.thumbnailRelativePath);
    if (!url)
        return std::nullopt;
    auto source = ImageSource::open(*url);
    if (!source)
        return std::nullopt;
    auto pixels = source->decode();
    if (!pixels)
        return std::nullopt;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
}

// Turns an identifier into a single file name: "AB/L0/001" becomes "AB_L0_001". With the slashes
// left in, joining it to a folder would point into subfolders.
std::string underscored(std::string identifier) {
    std::replace(identifier.begin(), identifier.end(), '/', '_');
    return identifier;
}

PhotoPickerModel::MediaType pickerMediaType(ProjectMediaType type) {
    return type == ProjectMediaType::video ? PhotoPickerModel::MediaType::video
                                           : PhotoPickerModel::MediaType::photo;
}

} // namespace

std::string_view rawValue(ProjectSort sort) {
    for (const auto& [value, raw] : kSorts)
        if (value == sort)
            return raw;
    // Reached only by a value outside the table; the fallback matches the one used when reading
    // the setting.
    return "editedNewest";
}

void sortProjects(std::vector<VelistoStore::ProjectListEntry>& entries, ProjectSort sort) {
    const bool byCreation = sort == ProjectSort::createdNewest || sort == ProjectSort::createdOldest;
    const bool newestFirst = sort == ProjectSort::editedNewest || sort == ProjectSort::createdNewest;
    // The comparison must stay strict: for equal dates it answers false both ways, which the sort
    // requires and which lets the stable sort keep their order. Dates 10, 30, 20 come out as 30,
    // 20, 10 when newest is first.
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        const auto first = byCreation ? a.project.createdAt : a.project.updatedAt;
        const auto second = byCreation ? b.project.createdAt : b.project.updatedAt;
        return newestFirst ? first > second : first < second;
    });
}

// The match is exact, including case, so "createdoldest" is an unknown value and gives
// editedNewest.
ProjectSort projectSortFromRawValue(std::string_view raw) {
    for (const auto& [value, text] : kSorts)
        if (text == raw)
            return value;
    return ProjectSort::editedNewest;
}

// Each call with true counts as a new session, even when the editor is already active, because the
// count is raised without looking at the old flag.
void VelistoStore::setMediaEditorActive(bool active) {
    if (active)
        ++m_editorSessionCount;
    m_isMediaEditorActive = active;
    if (active)
        return;
    std::vector<fs::path> files;
    {
        // The list is emptied by a swap under the lock and the files are deleted after it is
        // released, so a worker recording a new copy never waits for file removal.
        std::lock_guard lock(m_temporaryCopies->lock);
        files.swap(m_temporaryCopies->files);
    }
    auto temporary = appDirectory(AppDirectory::Temporary);
    // Each removal is confined to the temporary folder, and a failed one is only logged, so the
    // remaining files still get their turn.
    for (const fs::path& file : files)
        if (temporary)
            VELISTO_LOG_IF_FAILED(removeItemInside(file, *temporary), "A leftover could not be removed");
}

void VelistoStore::selectMedia(std::vector<PhotoPickerModel> items, std::int64_t initialIndex) {
    if (items.empty())
        return;
    // Comes before the send, so receivers of onSelected already see the editor active and the
    // raised session count.
    setMediaEditorActive(true);
    // Taken before the items are moved into the selection. With three items the last index is 2,
    // so a requested 7 becomes 2 and -1 becomes 0; the empty check above keeps the range valid.
    const auto last = static_cast<std::int64_t>(items.size()) - 1;
    MediaSelection selection{makeUUIDString(), std::move(items),
                             std::clamp<std::int64_t>(initialIndex, 0, last), std::nullopt};
    logEditorSessionStarted(selection.items);
    onSelected.send(selection);
}

// Each item lands in exactly one count, so the three add up to media_count. The external flag is
// tested first: an item that has an asset identifier but is not external counts as sandbox.
void VelistoStore::logEditorSessionStarted(const std::vector<PhotoPickerModel>& items) const {
    std::int64_t sandbox = 0;
    std::int64_t externalPhotos = 0;
    std::int64_t externalFiles = 0;
    for (const PhotoPickerModel& item : items) {
        if (!item.isExternalReference)
            ++sandbox;
        else if (item.originalAssetIdentifier)
            ++externalPhotos;
        else
            ++externalFiles;
    }
    m_deps.telemetry.logEvent("editor_session_started",
                              TelemetryParameters{{"media_count", static_cast<std::int64_t>(items.size())},
                                                  {"sandbox_count", sandbox},
                                                  {"external_photos_count", externalPhotos},
                                                  {"external_files_count", externalFiles}});
}

void VelistoStore::loadProjects(std::function<void()> done) {
    // The number is raised and later compared on the main thread only, so it needs no lock. If
    // loads 4 and 5 overlap, load 4 finds 5 at its publishing step and leaves the list alone.
    const std::uint64_t generation = ++m_projectsGeneration;
    ProjectStore* store = m_projectStore;
    runInBackground([this, store, generation, done = std::move(done)]() mutable {
        std::vector<ProjectListEntry> entries;
        std::vector<Error> problems;
        // The photo library the projects' media come from: an index that does
        // not read is said with the list's own problems, in one alert.
        if (auto problem = store->library().indexProblem())
            problems.push_back(std::move(*problem));
        auto listing = store->listIndex();
        if (!listing)
            problems.push_back(listing.error());
        else if (!listing->skipped.empty())
            problems.push_back(json::skippedRecordsError(ProjectStore::kErrorDomain,
                                                         ProjectStore::kIndexFileName, listing->skipped));
        if (listing) {
            const auto* index = &listing->entries;
            // The checks run in parallel (a bounded number at a time); results
            // keep the index order whatever order they finish in.
            constexpr std::size_t kParallelChecks = 16;
            // Sized before any check starts, so each task writes its own slot and the vector never
            // reallocates under a running task.
            entries.resize(index->size());
            for (std::size_t start = 0; start < index->size(); start += kParallelChecks) {
                std::vector<std::future<void>> checks;
                // With 40 entries the batches are 0–15, 16–31 and 32–39; the minimum stops the
                // last one at the end of the index.
                for (std::size_t i = start; i < std::min(index->size(), start + kParallelChecks); ++i)
                    checks.push_back(std::async(std::launch::async, [store, &index, &entries, i] {
                        entries[i] = ProjectListEntry{(*index)[i], store->mediaAvailability((*index)[i])};
                    }));
                // Waiting here ends a batch before the next begins, and keeps the locals the tasks
                // hold by reference alive until they finish.
                for (auto& check : checks)
                    check.get();
            }
        }
        postToMain([this, generation, entries = std::move(entries), problems = std::move(problems),
                    done = std::move(done)]() mutable {
            // An older load finishing late must not replace a newer list.
            if (generation == m_projectsGeneration) {
                // Called even with no problems, since an empty list clears the earlier ones. When
                // the index could not be listed, the entries are empty and an empty list is
                // published.
                reportReadProblems("projects", std::move(problems));
                // The setting is read at publishing time, so an order chosen while the load was
                // running still applies.
                sortProjects(entries, projectSortFromRawValue(AppSettings::projectsSort().value()));
                m_loadedProjects.send(std::move(entries));
            }
            // Outside the generation check, so a superseded load still answers its caller.
            if (done)
                done();
        });
    });
}

void VelistoStore::setProjectSortMode(ProjectSort sort) {
    // Stored before the list is sorted again, so a load that publishes later uses the same order.
    // The current list is copied, sorted and sent whole, with no file read.
    AppSettings::projectsSort().setValue(std::string(rawValue(sort)));
    auto entries = m_loadedProjects.value();
    sortProjects(entries, sort);
    m_loadedProjects.send(std::move(entries));
}

void VelistoStore::openProject(const ProjectIndexEntry& entry, std::function<void()> done) {
    // The id is copied because the entry is only a reference and may be gone, for instance after a
    // list reload, when the worker gets to it.
    runInBackground([this, id = entry.id, done = std::move(done)]() mutable {
        std::optional<SavedProjectValue> project;
        std::optional<PhotoPickerModel> model;
        if (auto read = m_projectStore->readProject(id)) {
            project = std::move(*read);
            model = photoPickerModel(*project);
        } else {
            VELISTO_LOG(LogLevel::Error, "Project could not be opened: ", read.error().description, " ",
                        read.error().detail);
        }
        postToMain(
            [this, project = std::move(project), model = std::move(model), done = std::move(done)]() mutable {
                // An unreadable project and an unreachable medium end the same way for the user;
                // only the first is logged above.
                if (!project || !model) {
                    onError.send(
                        VelistoError::sourceUnavailable(localized("Source media unavailable")).toError());
                    // The reload checks availability again, so the list can show what has just
                    // been found missing. It takes over `done`, which therefore answers after the
                    // reload, and the return keeps it from being called twice.
                    loadProjects(std::move(done));
                    return;
                }
                setMediaEditorActive(true);
                onSelected.send(MediaSelection{makeUUIDString(), {std::move(*model)}, 0, std::move(project)});
                if (done)
                    done();
            });
    });
}

void VelistoStore::duplicateProject(const ProjectIndexEntry& entry, std::function<void()> done) {
    runInBackground([this, id = entry.id, done = std::move(done)]() mutable {
        auto copy = m_projectStore->duplicateProject(id);
        postToMain([this, copy = std::move(copy), done = std::move(done)]() mutable {
            if (!copy) {
                onError.send(copy.error());
                if (done)
                    done();
                return;
            }
            // The new project reaches the list through a full reload, and `done` answers after
            // that. A failed copy leaves the list as it is.
            loadProjects(std::move(done));
        });
    });
}

std::optional<PhotoPickerModel> VelistoStore::photoPickerModel(const SavedProjectValue& project) {
    const ProjectStore& store = *m_projectStore;
    const auto thumbnail = readThumbnail(store, project);
    const auto pictureFor = [&](const fs::path& file) {
        // A video's picture comes from the stored thumbnail, while a photo is read from its own
        // file.
        if (project.mediaType == ProjectMediaType::video)
            return thumbnail.value_or(Image::empty());
        return readPicture(file);
    };
    if (const auto* asset = std::get_if<MediaRef::PhotoLibraryAsset>(&project.mediaRef.value)) {
        auto found = store.library().fetchAsset(asset->localIdentifier);
        // Two cases in one test: the library could not be asked, or it answered that it has no
        // such asset.
        if (!found || !*found)
            return std::nullopt;
        if (project.mediaType == ProjectMediaType::photo)
            return photoPickerModelForLibraryPhoto(asset->localIdentifier);
        auto temporary = appDirectory(AppDirectory::Temporary);
        if (!temporary)
            return std::nullopt;
        // The editor asks the library for the playable file; this only names it.
        return PhotoPickerModel{asset->localIdentifier,
                                thumbnail.value_or(Image::empty()),
                                *temporary / (underscored(asset->localIdentifier) + ".mov"),
                                PhotoPickerModel::MediaType::video,
                                "mov",
                                std::nullopt,
                                asset->localIdentifier,
                                true};
    }
    if (const auto* sandbox = std::get_if<MediaRef::SandboxFile>(&project.mediaRef.value)) {
        auto file = ProjectStore::resolvedMediaPath(sandbox->relativePath);
        if (!file || !fileExists(*file))
            return std::nullopt;
        return PhotoPickerModel{
            file->filename().string(), pictureFor(*file), *file,        pickerMediaType(project.mediaType),
            fileExtension(*file),      std::nullopt,      std::nullopt, false};
    }
    // The last of the three kinds of reference. std::get throws if the variant holds something
    // else, so a new kind needs its own branch above this line.
    const auto& bookmark = std::get<MediaRef::ExternalBookmark>(project.mediaRef.value);
    if (store.mediaAvailability(indexEntry(project)) == MediaAvailability::missing)
        return std::nullopt; // this also brings a lost bookmark back from "source.bookmark"
    auto url = store.bookmarks().resolveURL(bookmark.id);
    if (!url)
        return std::nullopt;
    return PhotoPickerModel{
        bookmark.id,         pictureFor(*url), *url,         pickerMediaType(project.mediaType),
        fileExtension(*url), std::nullopt,     std::nullopt, true};
}

std::optional<PhotoPickerModel>
VelistoStore::photoPickerModelForLibraryPhoto(const std::string& localIdentifier) {
    PhotoLibrary& library = m_projectStore->library();
    auto asset = library.fetchAsset(localIdentifier);
    if (!asset || !*asset)
        return std::nullopt;
    auto source = library.displayedURL(**asset);
    if (!source)
        return std::nullopt;
    auto data = readWholeFile(*source);
    auto info = ImageSource::open(*source);
    auto temporary = ensureContainerDirectory("", AppDirectory::Temporary);
    // The bytes, the detected type and the folder are all needed, so nothing is written unless the
    // three succeed.
    if (!data || !info || !temporary)
        return std::nullopt;
    // Named by what the data is, so later readers are not misled by ".jpg".
    const std::string ext(velisto::fileExtension(info->info().type.format));
    auto name = sanitizedPathComponent("project-" + underscored(localIdentifier) + "." + ext);
    if (!name)
        return std::nullopt;
    const fs::path target = *temporary / *name;
    if (!writeFileAtomically(target, *data))
        return std::nullopt;
    {
        // Recorded only once the file is written. The lock is needed because this runs on a worker
        // while closing the editor empties the list on the main thread.
        std::lock_guard lock(m_temporaryCopies->lock);
        m_temporaryCopies->files.push_back(target);
    }
    // Marked as not external because the editor works on the app's own copy; the asset identifier
    // is still carried along.
    return PhotoPickerModel{
        localIdentifier, readPicture(target), target, PhotoPickerModel::MediaType::photo, ext,
        std::nullopt,    localIdentifier,     false};
}

} // namespace velisto
