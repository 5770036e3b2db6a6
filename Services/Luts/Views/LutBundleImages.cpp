/*
 * Resolves a picture name to a PNG path in the default LUT bundle.
 */
#include "Services/Luts/Views/LutBundleImages.h"

#include "GradingTools/Values/ModuleResources.h"
#include "Services/Store/VelistoStore.h"

namespace velisto {

std::optional<std::filesystem::path> lutBundleImage(std::string_view name) {
    // Searched once per run, so a miss is kept until restart too.
    static const auto bundle = [] {
        const auto candidates = moduleBundleCandidates();
        return findBundle(kDefaultLutsBundleName, candidates);
    }();
    if (!bundle)
        return std::nullopt;
    return bundle->url(name, "png", "Images");
}

} // namespace velisto
