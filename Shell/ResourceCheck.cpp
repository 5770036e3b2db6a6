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
// The loading animation, the empty LUT list's picture, the LUT tutorials'
// steps, the Film tab's and the dashboard tabs' pictures and the empty
// projects list's animation.
constexpr InterfacePicture kInterfacePictures[] = {
    {"export_loading", "json"},  {"empty_state", "png"},      {"demo", "png"},
    {"tut_sRGB", "png"},         {"tut_rec709Cineon", "png"}, {"tut_Kodak LUT", "png"},
    {"tut_creative_lut", "png"}, {"tut_log3_lut", "png"},     {"tab_film", "png"},
    {"share_lut_icon", "png"},   {"tab_luts", "png"},         {"tab_luts_selected", "png"},
    {"tab_add_lut", "png"},      {"tab_new_edit", "png"},     {"projects_empty_state", "json"},
};

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : std::string(separator)) + item;
    return text;
}

// One line for the files of one folder: "<what> (a.png, b.png)".
void addGroup(std::vector<std::string>& missing, std::string_view what,
              const std::vector<std::string>& files) {
    if (!files.empty())
        missing.push_back(std::string(what) + " (" + joined(files, ", ") + ")");
}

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
    std::vector<std::string> textures;
    for (const auto texture : allCases<GrainOverlayFiltersOptions>())
        if (!textureImage(texture))
            textures.push_back(std::string(imageName(texture)) + ".png");
    addGroup(missing, "the overlay textures in Textures/", textures);
}

void checkInterface(std::vector<std::string>& missing) {
    std::vector<std::string> pictures;
    for (const auto& picture : kInterfacePictures)
        if (interfacePictureUrl(picture.name, picture.extension).isEmpty())
            pictures.push_back(std::string(picture.name) + "." + picture.extension);
    addGroup(missing, "the interface pictures in Interface/", pictures);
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
    const std::string list = joined(missing, "; ");
    return makeError("Velisto.Resources", 1, "Files are missing", std::to_string(missing.size()) + " missing",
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
