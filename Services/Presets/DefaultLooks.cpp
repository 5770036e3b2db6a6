#include "Services/Presets/DefaultLooks.h"

#include "GradingTools/Values/ModuleResources.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"

#include <mutex>
#include <set>

namespace velisto {

namespace {

constexpr const char* kDefaultLutsBundle = "DefaultLuts";

struct LooksFile {
    const char* category;
    const char* classicFile;
    const char* currentFile;
};
constexpr LooksFile kLooksFiles[] = {
    {kCinemaLooksCategory, "Cinema.json", "CinemaV2.json"},
    {kDeepLooksCategory, "DeepLooks.json", "DeepLooksV2.json"},
};

// A damaged or missing file would otherwise log at every preset reload.
void logOnce(const std::filesystem::path& file, const Error& error) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard lock(mutex);
    if (logged.insert(file.string()).second)
        VELISTO_LOG_WARNING("The default looks of ", file.filename().string(),
                            " are not available: ", error.description, " ", error.detail);
}

std::optional<std::filesystem::path> installedBundle() {
    const auto candidates = moduleBundleCandidates();
    auto bundle = findBundle(kDefaultLutsBundle, candidates);
    if (!bundle)
        return std::nullopt;
    return bundle->root;
}

} // namespace

Expected<std::vector<SavedPresetsValue>> loadData(const std::string& category,
                                                  const std::filesystem::path& file) {
    auto text = readWholeFile(file);
    if (!text)
        return std::unexpected(text.error());
    auto parsed = json::parse(*text);
    if (!parsed)
        return std::unexpected(parsed.error());
    auto looks = json::decode<std::vector<SavedPresetsValue>>(*parsed);
    if (!looks)
        return std::unexpected(looks.error());
    for (auto& look : *looks) {
        look.category = category;
        look.isUser = false;
    }
    return looks;
}

std::vector<SavedPresetsValue> loadDefaultLooks(RenderPipelineType pipeline,
                                                const std::optional<std::filesystem::path>& bundlePath) {
    const auto bundle = bundlePath ? bundlePath : installedBundle();
    std::error_code ec;
    if (!bundle || !std::filesystem::is_directory(*bundle, ec))
        return {};
    std::vector<SavedPresetsValue> result;
    for (const auto& group : kLooksFiles) {
        const auto file =
            *bundle / (pipeline == RenderPipelineType::version2 ? group.currentFile : group.classicFile);
        auto looks = loadData(group.category, file);
        if (!looks) {
            logOnce(file, looks.error());
            continue;
        }
        result.insert(result.end(), std::make_move_iterator(looks->begin()),
                      std::make_move_iterator(looks->end()));
    }
    return result;
}

} // namespace velisto
