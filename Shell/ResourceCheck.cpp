#include "Shell/ResourceCheck.h"

#include "GradingTools/Kernels/GradingTables.h"
#include "GradingTools/Values/ModuleResources.h"
#include "GradingTools/Values/OverlayTextures.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Services/Luts/Views/LutBundleImages.h"
#include "Services/Media/PreviewImage.h"
#include "Services/Presets/DefaultLooks.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Views/InterfacePictures.h"

#include <algorithm>
#include <filesystem>

namespace velisto {

namespace {

struct InterfacePicture {
    const char* name;
    const char* extension;
};
// The loading animation, the empty LUT list's picture and the LUT tutorials' steps.
constexpr InterfacePicture kInterfacePictures[] = {
    {"export_loading", "json"},  {"empty_state", "png"},      {"demo", "png"},
    {"tut_sRGB", "png"},         {"tut_rec709Cineon", "png"}, {"tut_Kodak LUT", "png"},
    {"tut_creative_lut", "png"}, {"tut_log3_lut", "png"},
};

void checkGradingBundle(std::vector<std::string>& missing) {
    const auto& bundle = moduleResourceBundle();
    if (!bundle) {
        missing.push_back("the grading tools' resource folder (" + std::string(moduleBundleName) +
                          ".bundle)");
        return;
    }
    if (!tables::colorSliceTables())
        missing.push_back("the Colour Slice tables (ColorSlice/saturation.f16, ColorSlice/depth.f16)");
    if (!tables::highlightShadowMaskTable())
        missing.push_back("the Highlights/Shadows table (ResolveHL/ResolveHLMasks.dat)");
    for (const auto texture : allCases<GrainOverlayFiltersOptions>())
        if (!textureImage(texture))
            missing.push_back("the overlay texture Textures/" + std::string(imageName(texture)) + ".png");
}

void checkInterface(std::vector<std::string>& missing) {
    for (const auto& picture : kInterfacePictures)
        if (interfacePictureUrl(picture.name, picture.extension).isEmpty())
            missing.push_back("the interface picture Interface/" + std::string(picture.name) + "." +
                              picture.extension);
    if (!demoPreviewImageURL())
        missing.push_back("the LUT preview photo Interface/demo.jpg");
}

void checkDefaultLuts(RenderPipelineType pipeline, std::vector<std::string>& missing) {
    const auto candidates = moduleBundleCandidates();
    const auto bundle = findBundle(kDefaultLutsBundleName, candidates);
    if (!bundle) {
        missing.push_back("the built-in LUTs (" + std::string(kDefaultLutsBundleName) + ".bundle)");
        return;
    }
    for (const auto& category : bundledLutCategories()) {
        std::error_code error;
        if (!std::filesystem::is_directory(bundle->root / category.path, error))
            missing.push_back("the built-in LUT category \"" + category.path + "\"");
    }
    if (!lutBundleImage("cube_icon"))
        missing.push_back("the cube icon Images/cube_icon.png");
    const auto looks = loadDefaultLooks(pipeline, bundle->root);
    for (const char* category : {kCinemaLooksCategory, kDeepLooksCategory})
        if (std::none_of(looks.begin(), looks.end(),
                         [&](const auto& look) { return look.category == category; }))
            missing.push_back("the default looks \"" + std::string(category).substr(1) + "\"");
}

} // namespace

std::vector<std::string> missingResources(RenderPipelineType pipeline) {
    std::vector<std::string> missing;
    checkGradingBundle(missing);
    checkInterface(missing);
    checkDefaultLuts(pipeline, missing);
    return missing;
}

std::optional<Error> missingResourcesError(const std::vector<std::string>& missing) {
    if (missing.empty())
        return std::nullopt;
    std::string list;
    for (const auto& item : missing)
        list += (list.empty() ? "" : ", ") + item;
    return makeError("Velisto.Resources", 1, "Files of the app are missing",
                     std::to_string(missing.size()) + " missing",
                     "Missing: " + list + ". Reinstall Velisto, or build it again with scripts/run.")
        .error();
}

void reportMissingResources(RenderPipelineType pipeline, ErrorAlertViewModel& alert) {
    const auto error = missingResourcesError(missingResources(pipeline));
    if (!error)
        return;
    VELISTO_LOG_ERROR(error->description, ". ", error->recoverySuggestion);
    alert.setError(*error);
}

} // namespace velisto
