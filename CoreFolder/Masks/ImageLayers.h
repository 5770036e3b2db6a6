#pragma once

// The mask layers of an edit. A layer (Container) owns its own filter store
// and one or more masks (Value) that decide where that store's grade applies.
//
// Containers are copied as values by the layer stack and the edit history;
// `filter` is a reference to the layer's live store. Render threads never
// read it: they take a ContainerSnapshot on the main thread.

#include "CoreFolder/Masks/MaskTypes.h"
#include "GradingTools/Store/EditorFilters.h"
#include "GradingTools/Store/FilterSnapshot.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto::ImageLayers {

// How a mask joins the masks before it in its layer.
enum class MaskCombinationMode { add, subtract, intersect };
std::string_view combinationModeName(MaskCombinationMode mode);
// The mode of a raw value, exact and case-sensitive; none for any other text
// (the saved-stack loader reads none as intersect).
std::optional<MaskCombinationMode> combinationModeFromRawValue(std::string_view raw);
// Hashes the raw value string.
std::size_t hashValue(MaskCombinationMode mode);

struct Value {
    std::string id;
    MaskSettings settings;
    MaskType value;
    bool isInverted = false;
    MaskCombinationMode combinationMode = MaskCombinationMode::add;
    // The mask's display name.
    std::string layerName;
    bool operator==(const Value&) const = default;
};

struct Container {
    std::vector<Value> masks;
    std::shared_ptr<EditorFilters> filter = std::make_shared<EditorFilters>();
    std::string id;
    std::optional<std::string> layerName;
    bool isEnabled = true;

    // The layer's own name (also when empty), else its last mask's name (also
    // when empty), else the localised "Mask".
    std::string displayName() const;
    // Exactly one mask, and that mask stands for the whole image.
    bool isImageEditLayer() const;
    bool operator==(const Container&) const = default;
};

// A layer frozen for a render on any thread: the masks as values and the
// store's immutable snapshot.
struct ContainerSnapshot {
    std::string id;
    std::vector<Value> masks;
    std::shared_ptr<const FilterSnapshot> filters;
    bool isEnabled = true;

    bool isImageEditLayer() const;
    bool operator==(const ContainerSnapshot&) const = default;
};

ContainerSnapshot snapshot(const Container& layer);
std::vector<ContainerSnapshot> snapshot(const std::vector<Container>& layers);

} // namespace velisto::ImageLayers

namespace velisto {

// A new store with the same records and disabled set as `source`: editing
// one afterwards leaves the other as it is.
std::shared_ptr<EditorFilters> copyFilterStore(const EditorFilters& source);

} // namespace velisto
