/*
 * Builds the tree of built-in LUT folders found below a bundle directory. The fixed category list
 * is walked in order, and each category contributes either its own files or its subfolders, which
 * are read recursively. A folder that cannot be listed is left out without failing the rest, so
 * the result can be shorter than the category list. No file extension is checked here.
 */
#include "Services/Store/VelistoStore.h"

#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Uuid.h"

#include <system_error>

namespace velisto {
namespace {

struct FolderListing {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders;
};

// The entries of a folder in the listing's own order, hidden ones left out;
// none when it cannot be opened.
std::optional<FolderListing> listFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto entries = folderEntries(folder, error);
    // No value means the folder could not be listed; an empty folder gives an empty listing and
    // still appears in the tree.
    if (error)
        return std::nullopt;
    FolderListing listing;
    for (const auto& entry : entries) {
        if (entry.path().filename().string().starts_with('.'))
            continue;
        // Each entry has its own error, so one whose kind cannot be read is dropped alone.
        // Whatever is not a directory counts as a file.
        std::error_code kindError;
        if (entry.is_directory(kindError))
            listing.folders.push_back(entry.path());
        else if (!kindError)
            listing.files.push_back(entry.path());
    }
    return listing;
}

LUTValue builtInLut(const std::filesystem::path& file) {
    LUTValue lut;
    lut.path = file;
    // The name keeps its extension, so "Warm.cube" stays "Warm.cube".
    lut.lutName = file.filename().string();
    lut.resourceType = LUTType::cube;
    lut.isUserUpload = false;
    lut.intensity = 1.0;
    return lut;
}

VSModels::LUTFolder makeFolder(const std::filesystem::path& path, std::string name) {
    VSModels::LUTFolder folder;
    // The id is new on every load; only the path ties a folder to the same one from an earlier
    // load.
    folder.id = makeUUIDString();
    folder.path = path;
    folder.name = std::move(name);
    return folder;
}

// A folder whose LUTs are its files and whose children are its subfolders,
// to any depth.
VSModels::LUTFolder readTree(const std::filesystem::path& path, const FolderListing& listing) {
    auto folder = makeFolder(path, path.filename().string());
    for (const auto& file : listing.files)
        folder.luts.push_back(builtInLut(file));
    // A subfolder that cannot be listed is skipped together with what lies below it, and its
    // siblings are still read.
    for (const auto& child : listing.folders)
        if (auto childListing = listFolder(child))
            folder.folders.push_back(readTree(child, *childListing));
    return folder;
}

} // namespace

const std::vector<BundledLut>& bundledLutCategories() {
    // The order here is the order of the result. Each text serves as both the directory name below
    // the bundle and the localization key, so changing one affects both uses.
    static const std::vector<BundledLut> categories{
        {false, "Creative"},
        {true, "Cineon"},
        {false, "Color Space Transform To Rec709"},
        {false, "Film"},
    };
    return categories;
}

std::vector<VSModels::LUTFolder> loadBundledLUTs(const std::optional<std::filesystem::path>& bundle) {
    std::vector<VSModels::LUTFolder> folders;
    if (!bundle)
        return folders;
    for (const auto& category : bundledLutCategories()) {
        const auto path = *bundle / category.path;
        const auto listing = listFolder(path);
        if (!listing)
            continue;
        auto folder = makeFolder(path, localized(category.path));
        // For "Cineon", a file "A/x.cube" ends up in the child folder "A".
        if (category.isSub) {
            // The category lists its subfolders only; files directly in it are not LUTs of it.
            for (const auto& child : listing->folders)
                if (auto childListing = listFolder(child))
                    folder.folders.push_back(readTree(child, *childListing));
        } else {
            // Subfolders are not read here: "Film/a.cube" is listed, "Film/Old/b.cube" is not.
            for (const auto& file : listing->files)
                folder.luts.push_back(builtInLut(file));
        }
        // A category that could be listed is added even when it holds no LUTs.
        folders.push_back(std::move(folder));
    }
    return folders;
}

} // namespace velisto
