/*
 * Turns a LUT value into a filter the grading pipeline can apply, by looking its path up in a
 * store that the returned closure keeps alive.
 */
#include "CoreFolder/LUTRender/LutResolver.h"

#include "GradingTools/Kernels/CompositingFilters.h"
#include "TuCommon/AppErrors.h"

namespace velisto {

LutFilterResolver makeLutResolver(std::shared_ptr<LoadedLutsStore> store) {
    return [store = std::move(store)](const LUTValue& lut) -> Expected<ResolvedLut> {
        // A null store takes the same route as an unknown path: both end in the InvalidLUT error
        // below.
        const auto loaded = store ? store->findFilter(lut.path) : std::nullopt;
        if (!loaded || !loaded->filter) {
            Error error = VelistoError(VelistoError::Kind::InvalidLUT).toError();
            error.detail = "no loaded filter for " + lut.path.string();
            return std::unexpected(error);
        }
        if (loaded->filter->name() == "CIColorCubeWithColorSpace")
            return resolvedLutFromColorCubeFilter(*loaded->filter);
        return ResolvedLut{
            std::shared_ptr<const GradingFilter>(std::make_shared<EngineFilterAdapter>(loaded->filter))};
    };
}

} // namespace velisto
