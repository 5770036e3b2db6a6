// The user preset operations of RemoteLutLoader: "UserPresets/userFilter.json"
// and the drawn-mask folders under "UserPresets/masks".

#include "Services/Luts/LibraryFiles.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Utf8.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <system_error>

namespace velisto {

namespace {

constexpr const char* kPresetsFolder = "UserPresets/";
constexpr const char* kPresetsFile = "userFilter.json";
constexpr const char* kMasksFolder = "masks";
constexpr const char* kStagingSuffix = ".staging";
constexpr const char* kBackupSuffix = ".backup";
// Beside each staging folder: the preset record its images belong to,
// written once every image is on disk. A save is committed when the listed
// record equals it; only then does recovery finish moving the images.
constexpr const char* kRecordSuffix = ".record";
// "." + id + "-" + 36-character UUID + suffix.
constexpr std::size_t kUuidLength = 36;

// The preset id of a leftover named "." + id + "-" + UUID + `suffix`.
std::optional<std::string> leftoverPresetId(const std::string& name, std::string_view suffix) {
    if (!name.starts_with(".") || !name.ends_with(suffix))
        return std::nullopt;
    const std::size_t tail = 1 + kUuidLength + suffix.size();
    if (name.size() <= tail + 1 || name[name.size() - tail] != '-')
        return std::nullopt;
    return name.substr(1, name.size() - tail - 1);
}

// Ids become folder and file names: they must be safe components, and may
// not begin with "." so they never meet the staging and backup folders.
Expected<void> checkId(std::string_view what, const std::string& id) {
    if (id.empty() || id.starts_with(".") || !checkedPathComponent(id) || !checkedPathComponent(id + ".png"))
        return std::unexpected(library::unsafeNameError(what, id));
    return {};
}

std::string sortedJoined(const std::set<std::string>& ids) {
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ", ") + id;
    return text;
}

// PresetDrawMaskAssetError.assetSetMismatch.
Error assetSetMismatch(const std::set<std::string>& required, const std::set<std::string>& provided) {
    std::set<std::string> missing, extra;
    std::set_difference(required.begin(), required.end(), provided.begin(), provided.end(),
                        std::inserter(missing, missing.end()));
    std::set_difference(provided.begin(), provided.end(), required.begin(), required.end(),
                        std::inserter(extra, extra.end()));
    return Error{"Velisto.PresetDrawMaskAssetError", 1,
                 "Draw Mask assets do not match the preset (missing: [" + sortedJoined(missing) +
                     "], extra: [" + sortedJoined(extra) + "])."};
}

std::unexpected<Error> fileSystemError(const std::string& what, const std::filesystem::path& path,
                                       const std::error_code& ec) {
    return makeError(kLutLibraryErrorDomain, ec.value(), "The preset's mask images could not be saved.",
                     what + " " + path.string() + ": " + ec.message());
}

bool entryExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

Expected<std::vector<SavedPresetsValue>> RemoteLutLoader::readUserPresets() {
    std::lock_guard lock(m_mutex);
    auto folder = fileURL(kPresetsFolder);
    if (!folder)
        return std::unexpected(folder.error());
    auto list = library::readJsonFile<std::vector<SavedPresetsValue>>(*folder / kPresetsFile);
    if (!list)
        return std::unexpected(list.error());
    return list->value_or(std::vector<SavedPresetsValue>{});
}

Expected<void> RemoteLutLoader::writeUserPresets(const std::vector<SavedPresetsValue>& presets) {
    std::lock_guard lock(m_mutex);
    auto folder = fileURL(kPresetsFolder);
    if (!folder)
        return std::unexpected(folder.error());
    json::Json array = json::Json::array();
    for (const auto& preset : presets)
        array.push_back(json::encode(preset));
    auto text = json::dump(array, -1);
    if (!text) {
        VELISTO_LOG_ERROR("Failed to encode the user presets: ", json::describe(text.error()));
        return std::unexpected(text.error());
    }
    return writeFileAtomically(*folder / kPresetsFile, *text);
}

Expected<std::filesystem::path> RemoteLutLoader::presetMasksRoot(bool create) {
    auto folder = fileURL(kPresetsFolder);
    if (!folder)
        return std::unexpected(folder.error());
    const auto root = *folder / kMasksFolder;
    if (create) {
        std::error_code ec;
        std::filesystem::create_directories(root, ec);
        if (ec)
            return fileSystemError("creating", root, ec);
    }
    return root;
}

Expected<std::filesystem::path> RemoteLutLoader::presetMasksFolder(const std::string& presetID) {
    if (auto ok = checkId("preset id", presetID); !ok)
        return std::unexpected(ok.error());
    auto root = presetMasksRoot(false);
    if (!root)
        return std::unexpected(root.error());
    return *root / presetID;
}

Expected<std::vector<SavedPresetsValue>> RemoteLutLoader::loadPresets() {
    std::lock_guard lock(m_mutex);
    auto folder = fileURL(kPresetsFolder);
    if (!folder)
        return std::unexpected(folder.error());
    std::vector<SavedPresetsValue> presets;
    auto list = library::readJsonFile<std::vector<SavedPresetsValue>>(*folder / kPresetsFile);
    if (list) {
        presets = list->value_or(std::vector<SavedPresetsValue>{});
        // Only a readable list tells a committed save from one cut short.
        VELISTO_LOG_IF_FAILED(recoverInterruptedMaskSaves(presets),
                              "Masks of an interrupted save could not be recovered");
        for (auto& preset : presets) {
            preset.category = kUserPresetsCategory;
            preset.isUser = true;
        }
    } else {
        VELISTO_LOG_ERROR("Failed to load user presets: ", list.error().description);
    }
    if (m_options.builtInPresets) {
        auto looks = m_options.builtInPresets();
        presets.insert(presets.end(), looks.begin(), looks.end());
    }
    return presets;
}

Expected<std::filesystem::path> RemoteLutLoader::stageDrawMaskAssets(const SavedPresetsValue& preset,
                                                                     const DrawMaskAssets& assets) {
    const std::set<std::string> required = drawMaskIds(preset);
    std::set<std::string> provided;
    for (const auto& [id, bytes] : assets)
        provided.insert(id);
    if (required != provided)
        return std::unexpected(assetSetMismatch(required, provided));
    if (auto ok = checkId("preset id", preset.id); !ok)
        return std::unexpected(ok.error());
    for (const auto& id : required) {
        if (auto ok = checkId("mask id", id); !ok)
            return std::unexpected(ok.error());
    }
    auto root = presetMasksRoot(true);
    if (!root)
        return std::unexpected(root.error());
    const auto staging = *root / ("." + preset.id + "-" + makeUUIDString() + kStagingSuffix);
    std::error_code ec;
    if (!std::filesystem::create_directory(staging, ec) || ec)
        return fileSystemError("creating", staging, ec ? ec : std::make_error_code(std::errc::file_exists));
    const auto fail = [&](Error error) -> Expected<std::filesystem::path> {
        VELISTO_LOG_IF_FAILED(removeItemInside(staging, *root), "A leftover could not be removed");
        return std::unexpected(std::move(error));
    };
    for (const auto& [id, bytes] : assets) {
        if (auto written = writeFileAtomically(staging / (id + ".png"), bytes); !written)
            return fail(written.error());
    }
    std::set<std::string> found;
    for (const auto& entry : folderEntries(staging, ec)) {
        if (entry.path().extension() == ".png")
            found.insert(entry.path().stem().string());
    }
    if (ec)
        return fail(fileSystemError("listing", staging, ec).error());
    if (found != required)
        return fail(assetSetMismatch(required, found));
    auto record = json::dump(json::encode(preset), -1);
    if (!record)
        return fail(record.error());
    if (auto written = writeFileAtomically(staging.string() + kRecordSuffix, *record); !written)
        return fail(written.error());
    return staging;
}

Expected<void> RemoteLutLoader::replacePresetMasks(const std::string& presetID,
                                                   const std::filesystem::path& staging, bool hasMasks) {
    auto target = presetMasksFolder(presetID);
    if (!target)
        return std::unexpected(target.error());
    auto root = presetMasksRoot(true);
    if (!root)
        return std::unexpected(root.error());
    const auto backup = *root / ("." + presetID + "-" + makeUUIDString() + kBackupSuffix);
    std::error_code ec;
    bool movedAside = false;
    if (entryExists(*target)) {
        std::filesystem::rename(*target, backup, ec);
        if (ec)
            return fileSystemError("moving aside", *target, ec);
        movedAside = true;
    }
    if (hasMasks)
        std::filesystem::rename(staging, *target, ec);
    else if (auto removed = removeItemInside(staging, *root); !removed)
        ec = std::make_error_code(std::errc::io_error);
    if (ec) {
        const auto failure = fileSystemError(hasMasks ? "moving into place" : "removing", staging, ec);
        VELISTO_LOG_IF_FAILED(removeItemInside(*target, *root), "A leftover could not be removed");
        if (movedAside && entryExists(backup)) {
            std::error_code restore;
            std::filesystem::rename(backup, *target, restore);
        }
        return failure;
    }
    if (movedAside)
        VELISTO_LOG_IF_FAILED(removeItemInside(backup, *root), "A leftover could not be removed");
    return {};
}

Expected<void> RemoteLutLoader::recoverInterruptedMaskSaves(const std::vector<SavedPresetsValue>& listed) {
    // A save that was cut short leaves ".<id>-<uuid>.staging" with its
    // ".record" (moved into place when the listed record equals the staged
    // one: the save was committed; dropped otherwise) and
    // ".<id>-<uuid>.backup" (the previous images: put back when the preset
    // has no folder, dropped otherwise). Stagings go first, so a move cut
    // short is finished before its backup is looked at.
    auto root = presetMasksRoot(false);
    if (!root || !entryExists(*root))
        return {};
    removeStaleTemporaries(*root);
    std::error_code ec;
    std::vector<std::filesystem::path> stagings, backups, records;
    for (const auto& entry : folderEntries(*root, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("."))
            continue;
        if (name.ends_with(kStagingSuffix))
            stagings.push_back(entry.path());
        else if (name.ends_with(kBackupSuffix))
            backups.push_back(entry.path());
        else if (name.ends_with(std::string(kStagingSuffix) + kRecordSuffix))
            records.push_back(entry.path());
    }
    for (const auto& staging : stagings) {
        const auto id = leftoverPresetId(staging.filename().string(), kStagingSuffix);
        const auto listedRecord = std::find_if(listed.begin(), listed.end(),
                                               [&](const SavedPresetsValue& p) { return id && p.id == *id; });
        const auto stagedRecord = readWholeFile(staging.string() + kRecordSuffix);
        const auto staged = stagedRecord ? json::parse(*stagedRecord) : Expected<json::Json>();
        if (id && checkId("preset id", *id) && listedRecord != listed.end() && stagedRecord && staged &&
            *staged == json::encode(*listedRecord)) {
            const bool hasMasks = !std::filesystem::is_empty(staging, ec);
            if (replacePresetMasks(*id, staging, hasMasks)) {
                VELISTO_LOG_INFO("Finished saving the mask images of preset ", *id, " after an interruption");
                continue;
            }
        }
        VELISTO_LOG_IF_FAILED(removeItemInside(staging, *root), "A leftover could not be removed");
    }
    for (const auto& record : records)
        VELISTO_LOG_IF_FAILED(removeItemInside(record, *root), "A leftover could not be removed");
    for (const auto& path : backups) {
        if (const auto id = leftoverPresetId(path.filename().string(), kBackupSuffix)) {
            if (checkId("preset id", *id) && !entryExists(*root / *id)) {
                std::error_code restore;
                std::filesystem::rename(path, *root / *id, restore);
                if (!restore) {
                    VELISTO_LOG_INFO("Restored the mask images of preset ", *id,
                                     " after an interrupted save");
                    continue;
                }
            }
        }
        VELISTO_LOG_IF_FAILED(removeItemInside(path, *root), "A leftover could not be removed");
    }
    return {};
}

Expected<void> RemoteLutLoader::savePreset(const SavedPresetsValue& value, bool isNew,
                                           const std::optional<DrawMaskAssets>& drawMaskAssets) {
    std::lock_guard lock(m_mutex);
    auto saved = savePresetLocked(value, isNew, drawMaskAssets);
    if (!saved) {
        VELISTO_LOG_ERROR("Failed to save preset ", value.id, ": ", saved.error().description);
        return saved;
    }
    sendReload();
    return {};
}

Expected<void> RemoteLutLoader::savePresetLocked(const SavedPresetsValue& value, bool isNew,
                                                 const std::optional<DrawMaskAssets>& drawMaskAssets) {
    if (auto ok = checkId("preset id", value.id); !ok)
        return ok;
    if (auto text = checkUtf8Name("preset name", value.name); !text)
        return text;
    // An unreadable file ends the save: it is never overwritten.
    auto previous = readUserPresets();
    if (!previous)
        return std::unexpected(previous.error());
    VELISTO_LOG_IF_FAILED(recoverInterruptedMaskSaves(*previous),
                          "Masks of an interrupted save could not be recovered");
    std::vector<SavedPresetsValue> presets = *previous;
    SavedPresetsValue saved = value;
    if (isNew) {
        saved.name = value.name + "-" + std::to_string(previous->size());
        presets.insert(presets.begin(), saved);
    } else if (auto found = std::find_if(presets.begin(), presets.end(),
                                         [&](const SavedPresetsValue& p) { return p.id == value.id; });
               found != presets.end()) {
        *found = value;
    } else {
        // Nothing to replace: writing the unchanged list and reloading
        // would report an update that never happened.
        return makeError(kLutLibraryErrorDomain, static_cast<int>(LutLibraryErrorCode::presetNotFound),
                         "The preset could not be updated.", "no stored user preset has the id " + value.id,
                         "Save the current edit as a new preset instead.");
    }
    if (!drawMaskAssets)
        return writeUserPresets(presets);
    // The images go to disk first and the record commits the save; the
    // move into place comes last and, when cut short, is finished by
    // recovery (see recoverInterruptedMaskSaves).
    auto staging = stageDrawMaskAssets(saved, *drawMaskAssets);
    if (!staging)
        return std::unexpected(staging.error());
    auto root = presetMasksRoot(false);
    const auto dropStaging = [&] {
        if (root) {
            VELISTO_LOG_IF_FAILED(removeItemInside(*staging, *root), "A leftover could not be removed");
            VELISTO_LOG_IF_FAILED(removeItemInside(staging->string() + kRecordSuffix, *root),
                                  "A leftover could not be removed");
        }
    };
    if (auto committed = writeUserPresets(presets); !committed) {
        dropStaging();
        return committed;
    }
    auto moved = replacePresetMasks(value.id, *staging, !drawMaskAssets->empty());
    if (!moved && !writeUserPresets(*previous))
        // The record stays committed: the staging is kept for recovery.
        return moved;
    dropStaging();
    return moved;
}

Expected<void> RemoteLutLoader::deletePreset(const std::string& id) {
    std::lock_guard lock(m_mutex);
    // Refused when the file cannot be read: writing the list without its
    // content would wipe every preset.
    auto presets = readUserPresets();
    if (!presets)
        return std::unexpected(presets.error());
    std::erase_if(*presets, [&](const SavedPresetsValue& p) { return p.id == id; });
    if (auto written = writeUserPresets(*presets); !written)
        return written;
    sendReload();
    if (auto folder = presetMasksFolder(id)) {
        if (auto root = presetMasksRoot(false))
            VELISTO_LOG_IF_FAILED(removeItemInside(*folder, *root), "A leftover could not be removed");
    }
    return {};
}

Expected<void> RemoteLutLoader::duplicatePreset(const SavedPresetsValue& preset) {
    std::lock_guard lock(m_mutex);
    SavedPresetsValue copy = preset;
    copy.id = makeUUIDString();
    copy.isUser = true;
    auto presets = readUserPresets();
    if (!presets)
        return std::unexpected(presets.error());
    presets->insert(presets->begin(), copy);
    std::optional<std::filesystem::path> copiedFolder;
    auto source = presetMasksFolder(preset.id);
    if (source && entryExists(*source)) {
        auto root = presetMasksRoot(true);
        if (!root)
            return std::unexpected(root.error());
        const auto target = *root / copy.id;
        std::error_code ec;
        std::filesystem::copy(*source, target, std::filesystem::copy_options::recursive, ec);
        if (ec) {
            VELISTO_LOG_IF_FAILED(removeItemInside(target, *root), "A leftover could not be removed");
            return fileSystemError("copying", *source, ec);
        }
        copiedFolder = target;
    } else if (!source) {
        return std::unexpected(source.error());
    }
    if (auto written = writeUserPresets(*presets); !written) {
        if (copiedFolder)
            if (auto root = presetMasksRoot(false))
                VELISTO_LOG_IF_FAILED(removeItemInside(*copiedFolder, *root),
                                      "A leftover could not be removed");
        return written;
    }
    sendReload();
    return {};
}

} // namespace velisto
