#include "Features/VideoDetails/Export/ExportBatchPreviewsViewModel.h"

#include "CoreFolder/Editor/StillImageLoader.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Media/ImageGenerator.h"

#include <algorithm>

namespace velisto {

namespace {

struct PassJob {
    std::vector<std::pair<std::string, ExportBatchPreviewsViewModel::Medium>> media;
    std::shared_ptr<const EditRenderSnapshot> edit;
    EditRenderEngineFactory engineFactory;
    std::shared_ptr<RenderContext> context;
    ColorSpaceId colorSpace = ColorSpaceId::SRGB;
    std::shared_ptr<std::atomic<bool>> cancel;
};

// The medium's picture; without one, a photo is read from its file and a
// video gives its first frame.
ImagePtr sourcePicture(const ExportBatchPreviewsViewModel::Medium& medium) {
    if (medium.photo)
        return medium.photo;
    if (medium.mediaType != ExportBatchPreviewsViewModel::Medium::MediaType::photo) {
        ImageGeneratorOptions options;
        options.maximumWidth = options.maximumHeight = kBatchPreviewMaxPixelSize;
        auto frame = copyStillFrame(medium.url, 0.0, options);
        if (!frame)
            return nullptr;
        return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(frame->image)),
                                 BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
    }
    auto source = ImageSource::open(medium.url);
    if (!source)
        return nullptr;
    auto pixels = source->thumbnail(kBatchPreviewMaxPixelSize);
    if (!pixels)
        return nullptr;
    // Transparency follows what the file holds (as the editor's still does),
    // not the spelling of its extension: a "PNG" with alpha keeps it.
    BufferImageOptions options;
    options.alphaPremultiplied = false;
    options.opaque = !source->info().hasAlpha;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)), options);
}

ImagePtr boundedPicture(const ImagePtr& picture) {
    const Rect extent = picture->extent();
    const double longer = std::max(extent.width, extent.height);
    if (longer <= kBatchPreviewMaxPixelSize)
        return picture;
    const double scale = kBatchPreviewMaxPixelSize / longer;
    return picture->transformed(AffineTransform::scale(scale, scale));
}

std::shared_ptr<const PixelBuffer> renderPreview(const PassJob& job, EditRenderer& renderer,
                                                 const ExportBatchPreviewsViewModel::Medium& medium) {
    if (!job.context)
        return nullptr;
    const ImagePtr picture = sourcePicture(medium);
    if (!picture || picture->isEmpty() || picture->extent().isInfinite())
        return nullptr;
    const ImagePtr graded = renderer.render(*job.edit, boundedPicture(picture), std::nullopt);
    if (!graded || !graded->extent().isFinite())
        return nullptr;
    RenderRequest request;
    request.cancel = job.cancel.get();
    request.straightAlpha = true;
    auto pixels = job.context->render(graded, graded->extent(), PixelFormat::RGBA8, job.colorSpace, request);
    if (!pixels)
        return nullptr;
    return std::make_shared<const PixelBuffer>(std::move(*pixels));
}

} // namespace

ExportBatchPreviewsViewModel::ExportBatchPreviewsViewModel(MainDispatcher* dispatcher)
    : m_dispatcher(dispatcher ? *dispatcher : mainDispatcher()) {}

ExportBatchPreviewsViewModel::~ExportBatchPreviewsViewModel() {
    cancelPass();
    m_worker.reset();
}

void ExportBatchPreviewsViewModel::load(const std::shared_ptr<VideoControllerViewModel>& player) {
    if (!player)
        return;
    if (m_player.lock() == player) {
        refreshPreviews();
        return;
    }
    m_player = player;
    m_selectedIDs.clear();
    m_knownIDs.clear();
    for (const auto& medium : player->inputs())
        m_selectedIDs.insert(medium.id);
    bind(*player);
    updateItems(player->inputs());
}

void ExportBatchPreviewsViewModel::bind(VideoControllerViewModel& player) {
    m_cancellables.clear();
    m_lastFiltersID = player.renderController().filtersID();
    std::weak_ptr<int> alive = m_lifetime;
    std::weak_ptr<VideoControllerViewModel> weakPlayer = m_player;
    m_cancellables.add(player.onChange([this, alive, weakPlayer](VideoControllerProperty property) {
        if (property != VideoControllerProperty::inputs || !alive.lock())
            return;
        if (auto editor = weakPlayer.lock())
            updateItems(editor->inputs());
    }));
    m_cancellables.add(
        player.renderController().onChange([this, alive, weakPlayer](RenderControllerProperty property) {
            if (!alive.lock())
                return;
            auto editor = weakPlayer.lock();
            if (!editor)
                return;
            if (property == RenderControllerProperty::splitMaskConfig) {
                refreshPreviews();
            } else if (property == RenderControllerProperty::filtersID) {
                const auto& id = editor->renderController().filtersID();
                if (!id || id == m_lastFiltersID)
                    return;
                m_lastFiltersID = id;
                refreshPreviews();
            }
        }));
}

void ExportBatchPreviewsViewModel::updateItems(const std::vector<Medium>& media) {
    cancelPass();
    if (media.size() < 2) {
        const bool had = !m_items.empty() || m_isRendering;
        m_items.clear();
        m_selectedIDs.clear();
        m_knownIDs.clear();
        m_isRendering = false;
        if (had)
            changed.send();
        return;
    }

    std::set<std::string> ids;
    for (const auto& medium : media)
        ids.insert(medium.id);
    // Media new to the list are selected; the user's deselections of media
    // still in it stay; ids that left the list leave the selection.
    for (const auto& id : ids)
        if (!m_knownIDs.contains(id))
            m_selectedIDs.insert(id);
    std::erase_if(m_selectedIDs, [&](const std::string& id) { return !ids.contains(id); });
    m_knownIDs = ids;

    std::vector<Item> items;
    std::set<std::string> placed;
    for (const auto& medium : media) {
        if (!placed.insert(medium.id).second)
            continue; // a repeated id keeps its first medium
        Item item{medium.id, medium, nullptr, m_selectedIDs.contains(medium.id)};
        const auto old =
            std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.id == medium.id; });
        if (old != m_items.end())
            item.previewImage = old->previewImage;
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
    changed.send();
    refreshPreviews();
}

void ExportBatchPreviewsViewModel::cancelPass() {
    if (m_passCancel)
        m_passCancel->store(true);
    m_passCancel.reset();
    ++m_pass;
}

void ExportBatchPreviewsViewModel::refreshPreviews() {
    auto player = m_player.lock();
    if (!player)
        return;
    cancelPass();
    if (m_items.empty()) {
        if (m_isRendering) {
            m_isRendering = false;
            changed.send();
        }
        return;
    }
    m_passCancel = std::make_shared<std::atomic<bool>>(false);
    PassJob job{
        .media = {},
        .edit = player->renderController().makeRenderSnapshot(false),
        .engineFactory = player->renderController().engineFactory(),
        .context = player->renderContext(),
        .colorSpace = engineColorSpace(player->colorSpace()),
        .cancel = m_passCancel,
    };
    for (const auto& item : m_items)
        job.media.emplace_back(item.id, item.media);
    ++m_passCount;
    if (!m_isRendering) {
        m_isRendering = true;
        changed.send();
    }
    if (!m_worker)
        m_worker =
            std::make_unique<SerialExecutor>("BatchPreviews", SerialExecutor::WhenDestroyed::dropQueued);
    const std::uint64_t pass = m_pass;
    std::weak_ptr<int> alive = m_lifetime;
    MainDispatcher* dispatcher = &m_dispatcher;
    m_worker->submit([this, job = std::move(job), pass, alive, dispatcher] {
        if (job.cancel->load())
            return;
        EditRenderer renderer(job.engineFactory ? job.engineFactory()
                                                : std::make_unique<UngradedRenderEngine>());
        for (const auto& [id, medium] : job.media) {
            if (job.cancel->load())
                return;
            auto preview = renderPreview(job, renderer, medium);
            if (!preview)
                continue;
            dispatcher->post([this, alive, pass, id, preview] {
                if (alive.lock())
                    applyPreview(pass, id, preview);
            });
        }
        dispatcher->post([this, alive, pass] {
            if (alive.lock())
                finishPass(pass);
        });
    });
}

void ExportBatchPreviewsViewModel::applyPreview(std::uint64_t pass, const std::string& id,
                                                std::shared_ptr<const PixelBuffer> preview) {
    if (pass != m_pass)
        return;
    const auto item = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.id == id; });
    if (item == m_items.end())
        return;
    item->previewImage = std::move(preview);
    changed.send();
}

void ExportBatchPreviewsViewModel::finishPass(std::uint64_t pass) {
    if (pass != m_pass || !m_isRendering)
        return;
    m_isRendering = false;
    m_passCancel.reset();
    changed.send();
}

void ExportBatchPreviewsViewModel::toggleSelection(const std::string& id) {
    if (m_items.empty())
        return;
    if (!m_selectedIDs.erase(id))
        m_selectedIDs.insert(id);
    const auto item = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.id == id; });
    if (item == m_items.end())
        return;
    item->isSelected = m_selectedIDs.contains(id);
    changed.send();
}

std::pair<int, int> ExportBatchPreviewsViewModel::selectionCounts() const {
    const int selected = static_cast<int>(std::count_if(
        m_items.begin(), m_items.end(), [&](const Item& i) { return m_selectedIDs.contains(i.id); }));
    return {selected, static_cast<int>(m_items.size())};
}

std::vector<ExportBatchPreviewsViewModel::Medium>
ExportBatchPreviewsViewModel::selectedMedia(const std::vector<Medium>& media) const {
    if (m_items.empty())
        return media;
    std::vector<Medium> selected;
    for (const auto& medium : media)
        if (m_selectedIDs.contains(medium.id))
            selected.push_back(medium);
    return selected.empty() ? media : selected;
}

} // namespace velisto
