/*
 * Wraps colorCubeFilterFromLUT in a lambda that captures nothing, passing its error on unchanged
 * and moving a finished filter into a shared pointer to const.
 */
#include "Services/Luts/LutFileReader.h"

#include "Services/Luts/CubeLoader.h"

namespace velisto {

LutFilterReader lutFileReader() {
    return [](const LUTValue& lut,
              std::optional<ColorSpaceId> colorSpace) -> Expected<std::shared_ptr<const Filter>> {
        auto filter =
            colorCubeFilterFromLUT(lut.path, lut.resourceType, colorSpace.value_or(ColorSpaceId::SRGB));
        if (!filter)
            return std::unexpected(filter.error());
        return std::shared_ptr<const Filter>(std::move(*filter));
    };
}

} // namespace velisto
