#include "Services/Presets/PresetsViewModel.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "Platform/ImageCore/Filter.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Presets/SavedEdit/SavedEditApply.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Logger.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace velisto {

namespace {

constexpr double kPreviewBox = 300;

// The LUTs previews resolve against: the app store's, loaded into its
// shared table off the main thread.
class StoreLutLibrary final : public SavedLutLibrary {
public:
    StoreLutLibrary(VelistoStore& store, std::function<void(std::function<void()>)> runInBackground)
        : m_store(store), m_runInBackground(std::move(runInBackground)) {}

    std::vector<LUTValue> candidates() const override { return m_store.lutCandidates(); }

    void load(const LUTValue& lut, std::shared_ptr<const Image> image, std::function<void()> done) override {
        m_runInBackground(
            [luts = m_store.lutsStore(), lut, image = std::move(image), done = std::move(done)] {
                if (auto loaded = luts->load(lut, image, ColorSpaceId::Rec709); !loaded)
                    VELISTO_LOG_WARNING("A LUT of a preset could not be loaded: ", loaded.error().detail);
                if (done)
                    done();
            });
    }

private:
    VelistoStore& m_store;
    std::function<void(std::function<void()>)> m_runInBackground;
};

// The image's pixels rendered once, kept as a buffer image; the image
// itself when it cannot be rendered.
ImagePtr materialised(const ImagePtr& image, RenderContext& context, PixelFormat format, ColorSpaceId space) {
    if (!image || image->isEmpty() || image->extent().isInfinite())
        return image;
    auto pixels = context.render(image, image->extent(), format, space);
    if (!pixels) {
        VELISTO_LOG_WARNING("A preset preview could not be rendered: ", pixels.error().detail);
        return image;
    }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
}

} // namespace

// The prepared source of one start or update, materialised on first use by
// the worker; only the worker touches `pixels`.
struct PresetsViewModel::PreparedSource {
    ImagePtr recipe;
    ImagePtr pixels;
};

struct PresetsViewModel::Worker {
    SerialExecutor executor{"preset-preview"};
    // Made and used on the rendering thread only.
    std::unique_ptr<EditRenderer> renderer;
};

std::shared_ptr<PresetsViewModel> PresetsViewModel::create(std::shared_ptr<RenderContext> renderContext,
                                                           ImagePtr sourcePhoto, MediaType mediaType,
                                                           Dependencies dependencies) {
    auto model = std::make_shared<PresetsViewModel>(std::move(renderContext), std::move(sourcePhoto),
                                                    mediaType, std::move(dependencies));
    std::weak_ptr<PresetsViewModel> weak = model;
    VelistoStore& store = model->m_deps.store;
    model->m_bag.add(store.onReload.connect([weak, &store] {
        if (!weak.lock())
            return;
        store.reloadPresets([weak](Expected<void>) {
            if (auto self = weak.lock())
                self->reloadGroups();
        });
    }));
    // A strip started before this first load lands shows its presets once it does.
    store.reloadLUTs([weak](Expected<void>) {
        if (auto self = weak.lock(); self && self->m_started)
            self->reloadGroups();
    });
    return model;
}

PresetsViewModel::PresetsViewModel(std::shared_ptr<RenderContext> renderContext, ImagePtr sourcePhoto,
                                   MediaType mediaType, Dependencies dependencies)
    : m_deps(std::move(dependencies)),
      m_dispatcher(m_deps.dispatcher ? m_deps.dispatcher : &mainDispatcher()),
      m_renderContext(std::move(renderContext)), m_sourceImageUIImage(std::move(sourcePhoto)),
      m_destinationMediaType(mediaType), m_worker(std::make_shared<Worker>()) {
    if (!m_deps.useLegacyHighlightsShadows)
        m_deps.useLegacyHighlightsShadows = [] { return AppSettings::useLegacyHighlightsShadows().value(); };
    if (!m_deps.print)
        m_deps.print = [](const std::string& line) { std::cout << line << std::endl; };
    m_applier = std::make_unique<SavedEditApplier>(
        std::make_shared<StoreLutLibrary>(
            m_deps.store, [this](std::function<void()> work) { runInBackground(std::move(work)); }),
        *m_dispatcher);
}

PresetsViewModel::~PresetsViewModel() = default;

Subscription PresetsViewModel::onChange(std::function<void(PresetsProperty)> callback) const {
    return m_changed.connect(std::move(callback));
}

void PresetsViewModel::runInBackground(std::function<void()> work) {
    if (m_deps.runInBackground)
        m_deps.runInBackground(std::move(work));
    else
        m_worker->executor.submit(std::move(work));
}

const ImagePtr& PresetsViewModel::sourceImage() {
    if (!m_sourceImage) {
        m_sourceImage = m_sourceImageUIImage;
        m_prepared = std::make_shared<PreparedSource>(PreparedSource{m_sourceImage, nullptr});
    }
    return m_sourceImage;
}

void PresetsViewModel::removeImage(const std::string& presetID) {
    if (m_images.erase(presetID) > 0)
        changed(PresetsProperty::images);
}

void PresetsViewModel::start() {
    if (m_started)
        return;
    if (!m_renderContext)
        m_renderContext = RenderContextManager::shared().context();
    prepareSourceImage(m_sourceImageUIImage);
    m_started = true;
    reloadGroups();
}

void PresetsViewModel::update(ImagePtr sourcePhoto, std::shared_ptr<RenderContext> renderContext,
                              MediaType mediaType) {
    m_destinationMediaType = mediaType;
    if (!m_started) {
        m_sourceImageUIImage = std::move(sourcePhoto);
        start();
        return;
    }
    if (renderContext)
        m_renderContext = std::move(renderContext);
    m_sourceImageUIImage = std::move(sourcePhoto);
    prepareSourceImage(m_sourceImageUIImage);
    if (!m_images.empty()) {
        m_images.clear();
        changed(PresetsProperty::images);
    }
    reloadGroups();
}

void PresetsViewModel::reloadGroups() {
    std::map<std::string, std::vector<PresetImage>> groups;
    for (const auto& preset : m_deps.store.loadedPresets().value()) {
        const auto cached = m_images.find(preset.id);
        groups[preset.category.value_or(std::string())].push_back(
            PresetImage{preset.id, preset, cached != m_images.end() ? cached->second : nullptr});
    }
    // std::map orders its keys by plain string comparison.
    m_groupedPresets.clear();
    for (auto& [key, values] : groups)
        m_groupedPresets.push_back(PresetGroup{key, std::move(values)});
    changed(PresetsProperty::groupedPresets);
    m_reloadID = makeUUIDString();
    changed(PresetsProperty::reloadID);
}

ImagePtr PresetsViewModel::preparedSource(const ImagePtr& photo) {
    if (!photo || photo->isEmpty() || photo->extent().isInfinite())
        return photo;
    // Engine images hold premultiplied colour: the previews grade the
    // straight colour, as the photo's pixels are.
    ImagePtr image = photo->unpremultiplyingAlpha();
    const Rect extent = image->extent();
    const double scale = std::min(kPreviewBox / extent.width, kPreviewBox / extent.height);
    if (extent.width * scale < 1 || extent.height * scale < 1 || scale == 1)
        return image;
    auto scaled = image->applyingFilter("CILanczosScaleTransform", FilterInputs{{"inputScale", scale}});
    if (!scaled || !*scaled)
        return image->transformed(AffineTransform::scale(scale, scale));
    return *scaled;
}

void PresetsViewModel::prepareSourceImage(const ImagePtr& photo) {
    m_sourceImage = preparedSource(photo);
    m_prepared = std::make_shared<PreparedSource>(PreparedSource{m_sourceImage, nullptr});
    changed(PresetsProperty::sourceImage);
}

PresetsViewModel::PresetImage* PresetsViewModel::findTile(const SavedPresetsValue& preset) {
    const std::string key = preset.category.value_or(std::string());
    const auto group = std::find_if(m_groupedPresets.begin(), m_groupedPresets.end(),
                                    [&](const PresetGroup& g) { return g.key == key; });
    if (group == m_groupedPresets.end())
        return nullptr;
    const auto tile = std::find_if(group->values.begin(), group->values.end(),
                                   [&](const PresetImage& t) { return t.id == preset.id; });
    return tile == group->values.end() ? nullptr : &*tile;
}

void PresetsViewModel::renderPresetPreview(const SavedPresetsValue& preset, std::function<void()> done) {
    PresetImage* tile = findTile(preset);
    if (!tile) {
        m_deps.print("no save " + preset.name);
        if (done)
            done();
        return;
    }
    if (const auto cached = m_images.find(preset.id); cached != m_images.end()) {
        if (tile->image != cached->second) {
            tile->image = cached->second;
            changed(PresetsProperty::groupedPresets);
        }
        if (done)
            done();
        return;
    }
    const auto store = std::make_shared<EditorFilters>();
    std::weak_ptr<PresetsViewModel> weak = weak_from_this();
    m_applier->apply(
        preset.filters, store, m_sourceImageUIImage, [weak, store, preset, done = std::move(done)] {
            auto self = weak.lock();
            if (!self)
                return;
            EditRenderSnapshot edit;
            edit.pipelineType = RenderPipelineType::version2;
            edit.filters = store->snapshot();
            edit.split.enabled = false;
            edit.useLegacyHighlightsShadows = self->m_deps.useLegacyHighlightsShadows();
            self->sourceImage();
            auto context =
                self->m_renderContext ? self->m_renderContext : RenderContextManager::shared().context();
            self->runInBackground([weak, worker = self->m_worker, prepared = self->m_prepared, context,
                                   luts = self->m_deps.store.lutsStore(), edit = std::move(edit), preset,
                                   dispatcher = self->m_dispatcher, done]() mutable {
                if (!prepared->pixels)
                    prepared->pixels =
                        materialised(prepared->recipe, *context, PixelFormat::RGBAHalf, ColorSpaceId::Rec709);
                if (!worker->renderer)
                    worker->renderer = std::make_unique<EditRenderer>(makePipelineEngineFactory(luts)());
                ImagePtr preview = prepared->pixels;
                if (prepared->pixels) {
                    ImagePtr graded = worker->renderer->render(edit, prepared->pixels, std::nullopt);
                    preview = graded ? materialised(graded, *context, PixelFormat::RGBA8, ColorSpaceId::SRGB)
                                     : prepared->pixels;
                }
                dispatcher->post([weak, preset = std::move(preset), preview = std::move(preview), done] {
                    if (auto model = weak.lock())
                        model->finishPreview(preset, preview);
                    if (done)
                        done();
                });
            });
        });
}

void PresetsViewModel::finishPreview(const SavedPresetsValue& preset, ImagePtr preview) {
    m_images[preset.id] = preview;
    changed(PresetsProperty::images);
    // The groups may have changed while the preview rendered.
    if (PresetImage* tile = findTile(preset)) {
        tile->image = std::move(preview);
        changed(PresetsProperty::groupedPresets);
    }
}

void PresetsViewModel::savePreset(const SavedPresetsValue& preset, VelistoStore::Done done) {
    m_deps.store.performPresetOperation(
        [preset](LutLoader& loader) { return loader.savePreset(preset, false, std::nullopt); },
        std::move(done));
}

void PresetsViewModel::duplicatePreset(const SavedPresetsValue& preset, VelistoStore::Done done) {
    m_deps.store.performPresetOperation(
        [preset](LutLoader& loader) { return loader.duplicatePreset(preset); }, std::move(done));
}

void PresetsViewModel::deletePresets(const std::vector<std::string>& ids, VelistoStore::Done done) {
    m_deps.store.performPresetOperation(
        [ids](LutLoader& loader) -> Expected<void> {
            for (const auto& id : ids)
                if (auto deleted = loader.deletePreset(id); !deleted)
                    return deleted;
            return {};
        },
        std::move(done));
}

} // namespace velisto
