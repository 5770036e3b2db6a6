#pragma once

// The LUTs the open edit has loaded, as ready filters found again by file
// path, so a LUT file is read once. Thread-safe: every access to the table
// holds its lock; the lock is not held while a file is read.
//
// A LUT filter is shared by every render that uses it and is never changed
// after loading: renders apply it through applyLutFilter(), which works on a
// fresh copy, so concurrent renders never set inputs on a shared object.

#include "GradingTools/Values/LUTValue.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Filter.h"
#include "TuCommon/Error.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace velisto {

// One LUT of a list.
struct LUTListValue {
    std::string id;
    std::optional<LUTValue> lut;
    ImagePtr image;
    ImagePtr lutImage;
};

// One application of a loaded LUT: a fresh id, the shared filter (null when
// the file gave none).
struct UniqueLUTValue {
    LUTListValue lut;
    double intensity = 1.0;
    std::string id;
    std::shared_ptr<const Filter> filter;
};

// Reads a LUT file into a colour-cube filter: an error when the file cannot
// be read, a null filter when it yields none.
using LutFilterReader = std::function<Expected<std::shared_ptr<const Filter>>(
    const LUTValue& lut, std::optional<ColorSpaceId> colorSpace)>;

class LoadedLutsStore {
public:
    explicit LoadedLutsStore(LutFilterReader reader);

    // The value that now stands for the LUT's path: a stored filter is
    // reused without reading the file; otherwise the file is read (an error
    // is returned and nothing stored).
    Expected<UniqueLUTValue> load(const LUTValue& lut, ImagePtr image = nullptr,
                                  std::optional<ColorSpaceId> colorSpace = std::nullopt);
    // Stores a value that already has a filter as it is; loads the others.
    // Nothing for a value without a LUT.
    Expected<std::optional<UniqueLUTValue>>
    registerValue(const UniqueLUTValue& value, std::optional<ColorSpaceId> colorSpace = std::nullopt);
    // The stored value for the path, with or without a filter.
    std::optional<UniqueLUTValue> findFilter(const std::filesystem::path& lutPath) const;
    // Forgets every LUT (the open edit's session ends).
    void removeAll();
    std::size_t count() const;

private:
    LutFilterReader m_reader;
    mutable std::mutex m_mutex;
    std::map<std::string, UniqueLUTValue> m_loadedByID;
};

// The LUT filter applied to `image` on a fresh filter object of the same
// kind and inputs.
Expected<ImagePtr> applyLutFilter(const Filter& lutFilter, const ImagePtr& image);

} // namespace velisto
