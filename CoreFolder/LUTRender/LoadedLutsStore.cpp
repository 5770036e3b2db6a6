/*
 * Turns LUT files into filters through the injected reader and keeps them in a table under their
 * normalised path. load() reuses a stored filter or reads the file, then stores a new value;
 * registerValue() stores ready values and passes the others to load(). The mutex guards the table
 * only and is released around the reader, so a slow file does not block other lookups.
 */
#include "CoreFolder/LUTRender/LoadedLutsStore.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

namespace velisto {

namespace {

// Purely textual: luts/./a/../x.cube becomes luts/x.cube. A relative path is not made absolute, so
// it has a different key from the absolute path of the same file.
std::string keyOf(const std::filesystem::path& path) {
    return path.lexically_normal().string();
}

} // namespace

LoadedLutsStore::LoadedLutsStore(LutFilterReader reader) : m_reader(std::move(reader)) {}

Expected<UniqueLUTValue> LoadedLutsStore::load(const LUTValue& lut, ImagePtr image,
                                               std::optional<ColorSpaceId> colorSpace) {
    const std::string key = keyOf(lut.path);
    std::shared_ptr<const Filter> filter;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_loadedByID.find(key);
        // An entry with a null filter counts as not loaded, so the file is read again.
        if (found != m_loadedByID.end() && found->second.filter)
            filter = found->second.filter;
    }
    if (!filter) {
        if (!m_reader)
            return makeError("Velisto.LoadedLutsStore", 1, "Invalid Lookup Table (LUT)",
                             "no LUT reader is installed");
        auto read = m_reader(lut, colorSpace);
        if (!read)
            return std::unexpected(read.error());
        filter = std::move(*read);
        // A null filter is logged but is no error: the value is stored and returned without one,
        // so callers must check the filter.
        if (!filter)
            VELISTO_LOG_ERROR("CubeDataLoaderImage returned nil filter for LUT: ", lut.path.string(),
                              " (id: ", key, ")");
    }
    UniqueLUTValue value;
    // The list value's id is the path key, while value.id is new on each load: two loads of one
    // path can share a filter but not that id.
    value.lut = LUTListValue{key, lut, std::move(image), nullptr};
    value.intensity = 1.0;
    value.id = makeUUIDString();
    value.filter = std::move(filter);
    // Locked afresh after the read. If two threads loaded the same path meanwhile, the later value
    // replaces the earlier one in the table, and each caller keeps its own.
    std::lock_guard lock(m_mutex);
    m_loadedByID[key] = value;
    return value;
}

Expected<std::optional<UniqueLUTValue>>
LoadedLutsStore::registerValue(const UniqueLUTValue& value, std::optional<ColorSpaceId> colorSpace) {
    if (!value.lut.lut)
        return std::optional<UniqueLUTValue>{};
    if (value.filter) {
        std::lock_guard lock(m_mutex);
        m_loadedByID[keyOf(value.lut.lut->path)] = value;
        return std::optional<UniqueLUTValue>{value};
    }
    auto loaded = load(*value.lut.lut, value.lut.image, colorSpace);
    if (!loaded)
        return std::unexpected(loaded.error());
    return std::optional<UniqueLUTValue>{std::move(*loaded)};
}

std::optional<UniqueLUTValue> LoadedLutsStore::findFilter(const std::filesystem::path& lutPath) const {
    const std::string key = keyOf(lutPath);
    std::lock_guard lock(m_mutex);
    const auto found = m_loadedByID.find(key);
    if (found == m_loadedByID.end())
        return std::nullopt;
    if (!found->second.filter)
        VELISTO_LOG_WARNING("findFilter: LUT stored but filter is nil for id: ", key,
                            ", path: ", lutPath.string());
    // Returned by value, so it stays usable after the lock is released or the table is emptied.
    return found->second;
}

void LoadedLutsStore::removeAll() {
    std::lock_guard lock(m_mutex);
    m_loadedByID.clear();
}

std::size_t LoadedLutsStore::count() const {
    std::lock_guard lock(m_mutex);
    return m_loadedByID.size();
}

Expected<ImagePtr> applyLutFilter(const Filter& lutFilter, const ImagePtr& image) {
    auto copy = FilterRegistry::shared().make(lutFilter.name());
    if (!copy)
        return std::unexpected(copy.error());
    FilterInputs inputs = lutFilter.inputs();
    // The picture is set on this call's own input list, not on lutFilter, which other renders may
    // be using.
    inputs.set("inputImage", image);
    if (auto set = (*copy)->setInputs(inputs); !set)
        return std::unexpected(set.error());
    return (*copy)->output();
}

} // namespace velisto
