#pragma once

// The state behind the preset strip: every preset of the app store (the
// user's and the default looks) grouped by category, a small graded preview
// of each, and the strip's store operations (rename, duplicate, delete).
//
// Threads: the model belongs to the main thread. Previews are made in three
// steps, so the main thread never waits for a render:
//  1. main: the preset's filters are applied to a fresh EditorFilters store
//     (SavedEditApplier; its LUTs load off the main thread);
//  2. worker: that store's snapshot is rendered without mask layers through
//     an EditRenderer of the worker's own over the prepared source, into a
//     small buffer;
//  3. main (MainDispatcher::post): the preview is cached by preset id and
//     set on the preset's tile when the tile is still listed.
// The source is prepared once per start() or update(): fitted into
// 300 x 300 and unpremultiplied, then rendered once on the worker (stored
// in BT.709) for every preview to share.
//
// Made through create(): the store subscription and worker completions
// hold the model weakly and do nothing once it is gone.

#include "CoreFolder/RenderController/EditRenderSnapshot.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Presets/SavedEdit/SavedPresetsValue.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class SavedEditApplier;
class SerialExecutor;

enum class PresetsProperty { groupedPresets, reloadID, images, sourceImage };

class PresetsViewModel : public std::enable_shared_from_this<PresetsViewModel> {
public:
    using MediaType = VSModels::PhotoPickerModel::MediaType;

    // One preset in the strip, with its rendered preview (none until rendered).
    struct PresetImage {
        std::string id;
        SavedPresetsValue preset;
        ImagePtr image;
    };
    // The presets of one category ("" for presets without one), in store order.
    struct PresetGroup {
        std::string key;
        std::vector<PresetImage> values;
    };

    struct Dependencies {
        VelistoStore& store;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
        // Runs preview renders and LUT loads; default: a serial worker of the
        // model's own. Tests may run work inline.
        std::function<void(std::function<void()>)> runInBackground;
        // Read for every preview; default: the app setting.
        std::function<bool()> useLegacyHighlightsShadows;
        // Receives the "no save <name>" line; default: standard output.
        std::function<void(const std::string&)> print;
    };

    // Sets the fields, subscribes to the store's reloads and starts a LUT
    // reload (its failure ignored). Renders and groups nothing.
    static std::shared_ptr<PresetsViewModel> create(std::shared_ptr<RenderContext> renderContext,
                                                    ImagePtr sourcePhoto, MediaType mediaType,
                                                    Dependencies dependencies);
    ~PresetsViewModel();
    PresetsViewModel(const PresetsViewModel&) = delete;
    PresetsViewModel& operator=(const PresetsViewModel&) = delete;

    [[nodiscard]] Subscription onChange(std::function<void(PresetsProperty)> callback) const;

    // ---- State (main thread) ---------------------------------------------------
    // Sorted by key, ascending.
    const std::vector<PresetGroup>& groupedPresets() const { return m_groupedPresets; }
    // A fresh UUID string after every regrouping; empty before the first.
    const std::string& reloadID() const { return m_reloadID; }
    // None until start() or update() supplies one (callers test it to learn
    // whether the model still has to be set up).
    const std::shared_ptr<RenderContext>& renderContext() const { return m_renderContext; }
    const ImagePtr& sourceImageUIImage() const { return m_sourceImageUIImage; }
    MediaType destinationMediaType() const { return m_destinationMediaType; }
    // The prepared source; made from sourceImageUIImage unchanged when
    // nothing was prepared yet.
    const ImagePtr& sourceImage();
    bool started() const { return m_started; }
    // The preview cache, by preset id.
    const std::map<std::string, ImagePtr>& images() const { return m_images; }
    // Drops one cached preview ("Update Using Current").
    void removeImage(const std::string& presetID);

    // ---- Operations (main thread) --------------------------------------------------
    void start();
    void reloadGroups();
    // Before start(): stores the photo and starts (the context is not used).
    // After: keeps a given context, prepares the photo, empties the cache and
    // regroups.
    void update(ImagePtr sourcePhoto, std::shared_ptr<RenderContext> renderContext, MediaType mediaType);
    void prepareSourceImage(const ImagePtr& photo);
    // The photo fitted into 300 x 300 (keeping its proportions; a fit under
    // one pixel keeps its size) and unpremultiplied. A recipe; renders nothing.
    static ImagePtr preparedSource(const ImagePtr& photo);
    // Caches and shows the preset's preview. A cached preset gets its cached
    // preview at once; an unlisted one only prints "no save <name>". `done`
    // runs on the main thread when the preview is stored (or at once when
    // nothing is rendered).
    void renderPresetPreview(const SavedPresetsValue& preset, std::function<void()> done = {});

    // The store operations; `done` gets the library's result on the main
    // thread. The model's fields stay as they are: the library's reload
    // signal regroups the strip.
    void savePreset(const SavedPresetsValue& preset, VelistoStore::Done done = {});
    void duplicatePreset(const SavedPresetsValue& preset, VelistoStore::Done done = {});
    // In order; the first failure ends the loop and is passed on.
    void deletePresets(const std::vector<std::string>& ids, VelistoStore::Done done = {});

    PresetsViewModel(std::shared_ptr<RenderContext> renderContext, ImagePtr sourcePhoto, MediaType mediaType,
                     Dependencies dependencies);

private:
    struct Worker;
    struct PreparedSource;

    void changed(PresetsProperty property) const { m_changed.send(property); }
    PresetImage* findTile(const SavedPresetsValue& preset);
    void runInBackground(std::function<void()> work);
    void finishPreview(const SavedPresetsValue& preset, ImagePtr preview);

    Dependencies m_deps;
    MainDispatcher* m_dispatcher;
    std::vector<PresetGroup> m_groupedPresets;
    std::string m_reloadID;
    std::shared_ptr<RenderContext> m_renderContext;
    ImagePtr m_sourceImageUIImage;
    MediaType m_destinationMediaType = MediaType::photo;
    ImagePtr m_sourceImage;
    bool m_started = false;
    std::map<std::string, ImagePtr> m_images;
    // What the worker renders from: renewed by each prepareSourceImage(), so
    // its one materialised copy belongs to one source.
    std::shared_ptr<PreparedSource> m_prepared;
    std::unique_ptr<SavedEditApplier> m_applier;
    SubscriptionBag m_bag;
    mutable Signal<PresetsProperty> m_changed;
    // Declared last: destroyed first, finishing queued work while the rest exists.
    std::shared_ptr<Worker> m_worker;
};

} // namespace velisto
