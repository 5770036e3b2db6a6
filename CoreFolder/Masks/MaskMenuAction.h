#pragma once

// The actions of the mask layer menu, in the menu's order.

#include "CoreFolder/Masks/ImageLayers.h"
#include "CoreFolder/Masks/MaskTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

struct MaskMenuActionType {
    enum class Kind {
        addMaskToLayer,
        remove, // "delete"
        resetEdits,
        duplicate,
        duplicateLayer,
        hideMask,
        showMask,
        invertMask,
        toggleLayerEdits,
        setMaskCombination,
        move,
        selectLayer,
        addNewLinearMask,
        addNewRadialMask,
        addNewDrawMask,
        addNewImageMask,
        addNewLuminanceRangeMask,
        divider,
    };

    Kind kind = Kind::divider;
    // The mask or layer the action names (for selectLayer: the selection).
    std::optional<std::string> id;
    // addMaskToLayer: the new mask's kind; addMaskToLayer, setMaskCombination: the mode.
    MaskType maskType;
    ImageLayers::MaskCombinationMode mode = ImageLayers::MaskCombinationMode::add;
    // move: signed offset.
    int offset = 0;

    static MaskMenuActionType make(Kind kind, std::optional<std::string> id = std::nullopt) {
        MaskMenuActionType action;
        action.kind = kind;
        action.id = std::move(id);
        return action;
    }
    static MaskMenuActionType addMaskToLayer(std::string layerID, MaskType type,
                                             ImageLayers::MaskCombinationMode mode) {
        MaskMenuActionType action = make(Kind::addMaskToLayer, std::move(layerID));
        action.maskType = std::move(type);
        action.mode = mode;
        return action;
    }
    static MaskMenuActionType setMaskCombination(std::string maskID, ImageLayers::MaskCombinationMode mode) {
        MaskMenuActionType action = make(Kind::setMaskCombination, std::move(maskID));
        action.mode = mode;
        return action;
    }
    static MaskMenuActionType move(std::string id, int offset) {
        MaskMenuActionType action = make(Kind::move, std::move(id));
        action.offset = offset;
        return action;
    }

    // The menu title, localised; empty for addMaskToLayer, selectLayer and divider.
    std::string title() const;
    // The symbol name of the icon map.
    std::string_view systemImage() const;

    bool operator==(const MaskMenuActionType&) const = default;
};

// One entry of a list of actions; `id` only tells entries apart.
struct MaskMenuAction {
    std::string id;
    MaskMenuActionType type;
};

// The header's add menu: image edit layer, a divider, linear, radial and
// draw masks, and (when offered) a divider and the HSL qualifier; each
// entry with a fresh id.
std::vector<MaskMenuAction> addLayerActions(bool showsLuminanceRangeMask);

} // namespace velisto
