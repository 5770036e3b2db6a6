/*
 * Bakes in a fixed order: check the point count, build the filters with their resets, load the
 * LUTs they name, get the folder and the render context, then give the cube writer a transform
 * that calls back into the pipeline. Each step before the writer returns its error at once, so a
 * bake that cannot succeed costs no rendering. The pipeline and the context are kept from one
 * export to the next, while the filters are built anew for each.
 */
#include "Services/Luts/LUTExporter.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/LUTRender/LutResolver.h"
#include "GradingTools/Pipeline/FilterActivity.h"
#include "Services/Luts/CubeWriter.h"
#include "Services/Luts/ImageRecipeTransform.h"
#include "Services/Luts/LutErrors.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"

#include <vector>

namespace velisto {

namespace {

using Type = EditorFilterTypes;

constexpr const char* kPipelineId = "11";

} // namespace

// The filters a cube cannot hold: those that reach beyond a pixel's colour.
// Built on first use, after the catalogue's own tables.
std::span<const EditorFilterTypes> lutExportResetTypes() {
    // The static vector is built once, under the language's own locking, and not changed
    // afterwards, so the returned span stays valid for later callers.
    static const std::vector<Type> types = [] {
        std::vector<Type> area;
        for (const Type type : allCases<Type>())
            if (reach(type) == FilterReach::area)
                area.push_back(type);
        return area;
    }();
    return types;
}

// The store is moved into its member first, and the resolver is then made from the member, because
// the parameter is empty by then. The pipeline needs the resolver in turn, so the members must
// stay declared in this order.
LUTExporter::LUTExporter(std::shared_ptr<LoadedLutsStore> lutsStore)
    : m_lutsStore(std::move(lutsStore)), m_resolver(makeLutResolver(m_lutsStore)),
      m_pipeline(kPipelineId, m_resolver) {}

// The context exists only if an export got far enough to ask for it.
LUTExporter::~LUTExporter() {
    if (m_renderContext)
        m_renderContext->reclaim();
}

FilterSnapshot LUTExporter::makeExportFilters(const FilterSnapshot& filters) {
    // Read at each call, so a changed setting takes effect with the next export.
    m_pipeline.useLegacyHighlightsShadows = AppSettings::useLegacyHighlightsShadows().value();
    FilterSnapshot::Records records;
    // The slots are filled first because the reset loop below dereferences them.
    for (const FilterProperty property : allFilterProperties())
        records[static_cast<std::size_t>(property)] =
            std::make_shared<const FilterSliderConfig>(filters.record(property));
    for (const Type type : lutExportResetTypes()) {
        auto& record = records[static_cast<std::size_t>(keyPathByFilterType(type))];
        // The shared configs are const, so a reset copies the record, changes only its value and
        // puts a new pointer in the slot.
        FilterSliderConfig reset = *record;
        reset.value = defaultValue(type).value;
        record = std::make_shared<const FilterSliderConfig>(std::move(reset));
    }
    return FilterSnapshot(std::move(records), std::make_shared<const DisabledFilters>(filters.disabled()));
}

Expected<void> LUTExporter::loadLuts(const FilterSnapshot& exportFilters) {
    // An inactive LUT filter is not loaded, so a missing file it names cannot fail the bake.
    if (!isFilterActive(Type::luts, std::nullopt, exportFilters))
        return {};
    const auto* stack = exportFilters.config(Type::luts).value.get<payload::Luts>();
    if (!stack)
        return {};
    for (const auto& entry : stack->luts) {
        if (!m_lutsStore)
            return std::unexpected(
                luts::invalidLUTError("no loaded-LUT store for " + entry.lut.path.string()));
        // Reuses the filter the editor already loaded for this file.
        if (auto loaded = m_lutsStore->load(entry.lut); !loaded)
            return std::unexpected(loaded.error());
        // What the pipeline's stack will ask; a LUT it would leave out fails
        // the bake here rather than baking a different look.
        if (auto resolved = m_resolver(entry.lut); !resolved)
            return std::unexpected(resolved.error());
    }
    return {};
}

std::shared_ptr<RenderContext> LUTExporter::renderContext() {
    // Created on first use; if creation gave null, the next export tries again.
    if (!m_renderContext)
        m_renderContext = RenderContextManager::createOptimizedContext();
    return m_renderContext;
}

Expected<std::filesystem::path> LUTExporter::exportLUT(const FilterSnapshot& filters, int points,
                                                       std::chrono::system_clock::time_point now) {
    if (points != kBakeSmallPoints && points != kBakeLargePoints)
        return std::unexpected(makeLUTExportError(
            LUTExportError::unsupportedLUTType, "bakes have 33 or 64 points, not " + std::to_string(points)));
    // Held by shared pointer so that the grading callback can keep the same constant filters for
    // as long as it lives.
    const auto exportFilters = std::make_shared<const FilterSnapshot>(makeExportFilters(filters));
    if (auto loaded = loadLuts(*exportFilters); !loaded)
        return std::unexpected(loaded.error());
    auto folder = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!folder)
        return std::unexpected(folder.error());
    auto context = renderContext();
    if (!context)
        return std::unexpected(makeLUTExportError(LUTExportError::invalidLookupTable, "no render context"));

    // The lock ends when this callback returns the recipe; the rendering of it happens later in
    // the transform, so slices can render side by side. The exporter is captured as a plain
    // pointer and must outlive the transform.
    ImageGrade grade = [this, exportFilters](const ImagePtr& lattice) -> Expected<ImagePtr> {
        const ImageModel image = ImageModel::make(lattice);
        std::lock_guard lock(m_pipelineMutex);
        ImagePtr graded = m_pipeline.render(*exportFilters, image);
        if (!graded)
            return std::unexpected(
                makeLUTExportError(LUTExportError::invalidLookupTable, "the pipeline gave no image"));
        return graded;
    };
    return writeBakedCube(imageRecipeTransform(std::move(grade), ColorSpaceId::SRGB, context), points,
                          lutExportTitle(now), *folder);
}

} // namespace velisto
