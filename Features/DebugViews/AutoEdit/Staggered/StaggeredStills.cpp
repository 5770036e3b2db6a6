/*
 * Freezes the open photo's grade into a job and later renders that job to two still files. The
 * first half reads the live controller and settings and copies what it needs, so the second half
 * can run elsewhere while editing goes on. Both stills share one decoded source, one set of
 * metadata and one renderer, and differ only in the grade snapshot and file name. The partial
 * still is written first, and a failure of the full one takes it back, so callers get two paths or
 * an error.
 */
#include "Features/DebugViews/AutoEdit/Staggered/StaggeredStills.h"

#include "CoreFolder/Editor/StillImageLoader.h"
#include "CoreFolder/LUTRender/LUTRender.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedFrameRenderer.h"
#include "Features/DebugViews/AutoEdit/Staggered/StaggeredExportInputs.h"
#include "Features/VideoDetails/Export/ImageExportWriter.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/StringUtils.h"
#include "TuCommon/Utf8.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace {

constexpr std::size_t kDigestBytes = 16;

// The longest start of `text` of at most `bytes` bytes that ends on a
// character boundary (invalid bytes count as one character each).
std::string_view utf8Prefix(std::string_view text, std::size_t bytes) {
    // Grows by whole characters: for "aé" and 2 bytes, "a" fits, but "é" would end at byte 3, so
    // the result is "a". The minimum length of 1 keeps the loop moving when the sequence length is
    // 0.
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(text, end), 1);
        if (end + length > bytes)
            break;
        end += length;
    }
    return text.substr(0, end);
}

// Makes repeated exports of the same selection get different names, so a new still does not
// replace an earlier one.
std::string uniquePart() {
    return makeUUIDString().substr(0, 8);
}

// Used both to make the pixel buffer and to encode it, so the two agree on the bit depth.
ImageExportConfiguration stillConfiguration() {
    return ImageExportConfiguration{ImageExportFormat::heic, 1.0, ImageBitDepth::eight};
}

// The source graded by `edit` and written to `path` with `metadata`.
Expected<std::filesystem::path> writeStill(EditRenderer& renderer, const EditRenderSnapshot& edit,
                                           const ImagePtr& source,
                                           const std::optional<ImageMetadata>& metadata,
                                           ColorSpaceType colorSpace, RenderContext& context,
                                           const std::filesystem::path& path) {
    const ImagePtr graded = renderer.render(edit, source, std::nullopt);
    // A missing image has nothing to write, and an infinite extent has no size from which a buffer
    // could be made.
    if (!graded || !graded->extent().isFinite())
        return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
    auto buffer = makeExportBuffer(graded, context, stillConfiguration(), engineColorSpace(colorSpace));
    if (!buffer)
        return std::unexpected(buffer.error());
    return saveExportImage(*buffer, path, stillConfiguration(), metadata);
}

} // namespace

std::string staggeredFileTag(std::string_view tag) {
    std::string cut(tag);
    if (cut.size() > kMaxPathComponentBytes) {
        // Leaves room for the digest and the underscore: at the 200 byte limit, 200 - 16 - 1 = 183
        // bytes of the tag are kept.
        const std::size_t keep = kMaxPathComponentBytes - kDigestBytes - 1;
        // The digest covers the whole tag, not the cut one, so selections that differ only after
        // the cut still get different names.
        cut = std::string(utf8Prefix(tag, keep)) + "_" + textDigest(tag);
    }
    // A tag that cannot be made into a name part becomes empty; the file name then has two
    // underscores in a row and still its unique part.
    return sanitizedPathComponent(cut).value_or(std::string());
}

std::string staggeredPartialFileName(bool includeOnlySelected, std::string_view tag) {
    return std::string("Velisto_staggered_") + (includeOnlySelected ? "only" : "without") + "_" +
           staggeredFileTag(tag) + "_" + uniquePart() + ".heic";
}

std::string staggeredFullFileName() {
    return "Velisto_staggered_full_" + uniquePart() + ".heic";
}

StaggeredExportJob makeStaggeredExportJob(const VSModels::PhotoPickerModel& medium, ColorSpaceType colorSpace,
                                          RenderController& controller,
                                          const AutoEditConfiguration& configuration,
                                          std::shared_ptr<RenderContext> context) {
    const bool includeOnly =
        configuration.staggeredExportSelectionMode == StaggeredExportSelectionMode::includeOnlySelected;
    const auto& selections = configuration.staggeredExportSelections;
    const EditorFilters& grade = *controller.filters();
    const std::vector<ImageLayers::Container>& layers = controller.maskLayersRender().maskLayers();
    // Drawn once and used for both snapshots below, so the partial and the full still have the
    // same mask shapes.
    const DrawMaskBitmaps drawn =
        layers.empty() ? DrawMaskBitmaps{} : controller.maskRendererRegistry().drawMaskImages(layers);
    const bool legacyHighlights = AppSettings::useLegacyHighlightsShadows().value();

    StaggeredExportJob job;
    // An empty path leaves the source unset, which loadSourcePhoto later reports as
    // RenderImageFailed.
    if (!medium.url.empty())
        job.source = medium.url;
    job.colorSpace = colorSpace;
    std::string extension = medium.ext;
    // Lower-cased so that "PNG" also keeps its alpha. The unsigned char parameter matters because
    // tolower is undefined for negative values other than EOF.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    job.keepsAlpha = extension == "png";
    const PhasedVideoRenderState partial{stagedFilters(grade, selections, includeOnly),
                                         stagedMaskLayers(layers, selections, includeOnly), std::nullopt};
    // The vector copy still shares each layer's filter store with the editor, so the loop below
    // gives every copied layer a store of its own before freezing.
    std::vector<ImageLayers::Container> fullLayers = layers;
    for (ImageLayers::Container& layer : fullLayers)
        layer.filter = copyFilterStore(*layer.filter);
    const PhasedVideoRenderState full{copyFilterStore(grade), std::move(fullLayers), std::nullopt};
    job.partial = freeze(partial, drawn, legacyHighlights).edit;
    job.full = freeze(full, drawn, legacyHighlights).edit;
    job.partialName = staggeredPartialFileName(includeOnly, selectionFileTag(selections));
    job.fullName = staggeredFullFileName();
    job.engines = controller.engineFactory();
    job.context = std::move(context);
    return job;
}

// Expects a job with both snapshots set, as makeStaggeredExportJob leaves it. The source and the
// render context are checked before the folder is made, so a job failing there leaves nothing on
// disk.
Expected<std::vector<std::filesystem::path>> makeStaggeredExports(const StaggeredExportJob& job) {
    auto source = loadSourcePhoto(job.source, job.colorSpace, job.keepsAlpha);
    if (!source)
        return std::unexpected(source.error());
    const std::optional<ImageMetadata> metadata = imageMetadata(job.source);
    if (!job.context)
        return VelistoError(VelistoError::Kind::RenderImageFailed).unexpected();
    auto folder = ensureContainerDirectory(kStaggeredExportFolder);
    if (!folder)
        return std::unexpected(folder.error());

    // Without an engine factory the stills are rendered by the ungraded engine instead of failing.
    EditRenderer renderer(job.engines ? job.engines() : std::make_unique<UngradedRenderEngine>());
    auto partial = writeStill(renderer, *job.partial, *source, metadata, job.colorSpace, *job.context,
                              *folder / job.partialName);
    if (!partial)
        return std::unexpected(partial.error());
    auto full = writeStill(renderer, *job.full, *source, metadata, job.colorSpace, *job.context,
                           *folder / job.fullName);
    if (!full) {
        // Both stills or neither: a lone partial still is of no use.
        std::error_code ignored;
        // The error code keeps a failed removal from throwing, so the caller still receives the
        // render or write error.
        std::filesystem::remove(*partial, ignored);
        return std::unexpected(full.error());
    }
    return std::vector<std::filesystem::path>{*partial, *full};
}

} // namespace velisto
