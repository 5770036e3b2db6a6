/*
 * Grades one picture with one LUT on a serial thread and returns the pixels. Both render()
 * overloads queue a task that passes through renderUnlessStopping() to renderNow(). There the LUT
 * is loaded into the store, the picture is scaled down if needed, and the pipeline runs on a
 * filter set made for this render. The pipeline's resolver is built over the same store, so
 * loading has to come before the pipeline runs.
 */
#include "CoreFolder/LUTRender/LutOnlyRenderEngine.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/LUTRender/LutResolver.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace {

constexpr std::string_view kCancelledDomain = "Velisto.LutOnlyRenderEngine";
// The missing-picture error uses the same domain, so only the code tells the two apart. The codes
// must stay different, or isCancelledRender() would take a missing picture for a shutdown.
constexpr int kCancelledCode = 1;
constexpr int kMissingPictureCode = 2;

// Function-local statics are destroyed in the reverse order of their
// making: made while the engine is made, they outlive an engine that is
// itself a static's member (the shared store's), and so its last render.
void makeProcessObjects() {
    (void)FilterRegistry::shared();
    (void)KernelRegistry::shared();
    (void)RenderContextManager::shared();
    (void)logger();
}

// The error keeps the standard invalid-LUT wording; the detail says which step failed.
Error invalidLUT(std::string detail) {
    Error error = VelistoError(VelistoError::Kind::InvalidLUT).toError();
    error.detail = std::move(detail);
    return error;
}

// The input as an opaque image no larger than the engine's limit.
Expected<ImagePtr> preparedInput(const std::shared_ptr<const PixelBuffer>& buffer) {
    // A fault of the picture, not of the LUT: the preview photo is missing
    // or could not be decoded.
    if (!buffer || buffer->empty())
        return std::unexpected(Error{"Velisto.LutOnlyRenderEngine", kMissingPictureCode,
                                     "The preview picture is missing or unreadable.",
                                     "Reinstall Velisto, or choose another preview photo.",
                                     "the picture to render over has no pixels"});
    ImagePtr image = Image::fromBuffer(buffer, BufferImageOptions{true, true});
    const int longer = std::max(buffer->width(), buffer->height());
    if (longer <= LutOnlyRenderEngine::kMaxInputSide)
        return image;
    // The longer side decides, which keeps the proportions: 4000 x 3000 gives 1600 / 4000 = 0.4
    // and so 1600 x 1200. Without the cast the integer division would give 0.
    const double scale = static_cast<double>(LutOnlyRenderEngine::kMaxInputSide) / longer;
    auto scaled = image->applyingFilter("CILanczosScaleTransform", FilterInputs{{"inputScale", scale}});
    if (!scaled || !*scaled)
        return std::unexpected(invalidLUT("the input image could not be scaled"));
    const Rect extent = (*scaled)->extent();
    // Scaling can leave a fraction of a pixel: 3000 x 2001 becomes about 1600 x 1067.2. Rounding
    // down to 1600 x 1067 drops the last, partly covered row.
    return (*scaled)->cropped(Rect{extent.x, extent.y, std::floor(extent.width), std::floor(extent.height)});
}

} // namespace

bool isCancelledRender(const Error& error) {
    return error.domain == kCancelledDomain && error.code == kCancelledCode;
}

// The resolver is made from the member, since the parameter has already been moved from. This
// relies on m_store being declared before m_pipeline.
LutOnlyRenderEngine::LutOnlyRenderEngine(std::shared_ptr<LoadedLutsStore> store)
    : m_store(std::move(store)), m_pipeline("lut-only", makeLutResolver(m_store)) {
    makeProcessObjects();
}

// The executor, destroyed after this body, runs what is queued: those
// renders now answer at once.
LutOnlyRenderEngine::~LutOnlyRenderEngine() {
    // Atomic because the destroying thread sets it while the render thread reads it. Each task
    // checks it once, at its start, so a render already past the check runs to its end.
    m_stopping = true;
}

void LutOnlyRenderEngine::render(LutRenderRequest request, std::shared_ptr<const PixelBuffer> image,
                                 std::optional<ColorSpaceId> colorSpace, Completion completion) {
    // The task takes over the request and a share of the picture, so the caller may drop both as
    // soon as this returns.
    m_executor.submit([this, request = std::move(request), image = std::move(image), colorSpace,
                       completion = std::move(completion)] {
        Expected<PixelBuffer> result = renderUnlessStopping(request, image, colorSpace);
        if (completion)
            completion(std::move(result));
    });
}

std::future<Expected<PixelBuffer>> LutOnlyRenderEngine::render(LutRenderRequest request,
                                                               std::shared_ptr<const PixelBuffer> image,
                                                               std::optional<ColorSpaceId> colorSpace) {
    // A shutdown or a failed render arrives as an error value inside the future.
    return m_executor.submit([this, request = std::move(request), image = std::move(image), colorSpace] {
        return renderUnlessStopping(request, image, colorSpace);
    });
}

Expected<PixelBuffer>
LutOnlyRenderEngine::renderUnlessStopping(const LutRenderRequest& request,
                                          const std::shared_ptr<const PixelBuffer>& image,
                                          std::optional<ColorSpaceId> colorSpace) {
    if (m_stopping)
        return std::unexpected(Error{std::string(kCancelledDomain),
                                     kCancelledCode,
                                     "The preview was not rendered.",
                                     {},
                                     "the renderer shut down before " + request.lutPath.string()});
    return renderNow(request, image, colorSpace);
}

Expected<PixelBuffer> LutOnlyRenderEngine::renderNow(const LutRenderRequest& request,
                                                     const std::shared_ptr<const PixelBuffer>& image,
                                                     std::optional<ColorSpaceId> colorSpace) {
    LUTValue lut;
    lut.path = request.lutPath;
    lut.resourceType = request.resourceType;
    lut.isUserUpload = true;
    lut.intensity = 1.0;
    // Puts the LUT into the store, where the pipeline will look for it. A read error ends the
    // render before any work on the picture.
    auto loaded = m_store->load(lut, nullptr, colorSpace);
    if (!loaded)
        return std::unexpected(loaded.error());
    // A missing filter does not stop the render here; a pipeline that then gives no image is
    // answered with an error further down.
    if (!loaded->filter)
        VELISTO_LOG_WARNING("⚠️ [LutOnlyRenderEngine] LUT load returned nil filter for: ",
                            lut.path.string());

    // A store of this render alone, confined to this thread.
    EditorFilters filters;
    // The pipeline takes its LUTs from a filter record, so the request is wrapped as one. The list
    // is replaced, not extended, which leaves exactly one LUT at full intensity.
    filters.modify(FilterProperty::luts, [&](FilterSliderConfig& record) {
        auto value = record.value.lutsValue();
        EditorFilterValue::Luts::Data entry;
        entry.id = makeUUIDString();
        entry.lut = lut;
        value.luts = {entry};
        record.value = value;
    });

    auto input = preparedInput(image);
    if (!input)
        return std::unexpected(input.error());
    ImagePtr graded = m_pipeline.renderLutsOnly(*filters.snapshot(), ImageModel::make(*input));
    if (!graded)
        return std::unexpected(invalidLUT("the LUT-only render gave no image for " + lut.path.string()));
    RenderRequest renderRequest;
    renderRequest.straightAlpha = true;
    // The area comes from the prepared input, not from the graded image, so the result has the
    // input's size whatever extent the pipeline reports. The colorSpace argument affects only the
    // loading of the LUT; the output is sRGB in every case.
    return RenderContextManager::shared().context()->render(graded, (*input)->extent(), PixelFormat::RGBA8,
                                                            ColorSpaceId::SRGB, renderRequest);
}

} // namespace velisto
