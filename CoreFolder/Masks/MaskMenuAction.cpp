/*
 * Turns a menu action into what the menu shows for it, and builds the list of actions for adding a
 * layer. A single switch over the action's kind yields a title and a symbol together, and the two
 * public getters each take their half of that pair. The title passes through localisation on its
 * way out, while the symbol is returned as it stands.
 */
#include "CoreFolder/Masks/MaskMenuAction.h"

#include "TuCommon/Localization.h"
#include "TuCommon/Uuid.h"

namespace velisto {

namespace {

using Kind = MaskMenuActionType::Kind;
using Mode = ImageLayers::MaskCombinationMode;

// Both views point at string literals, so a symbol returned from a temporary Label stays valid
// after the Label is gone.
struct Label {
    std::string_view title;
    std::string_view symbol;
};

Label labelOf(const MaskMenuActionType& action) {
    switch (action.kind) {
    case Kind::addMaskToLayer:
        return {"", "plus"};
    case Kind::remove:
        return {"Delete", "trash"};
    case Kind::resetEdits:
        return {"Reset Edits", "arrow.counterclockwise"};
    case Kind::duplicate:
        return {"Duplicate", "rectangle.stack.fill.badge.plus"};
    case Kind::duplicateLayer:
        return {"Duplicate Layer", "rectangle.stack.fill.badge.plus"};
    case Kind::hideMask:
        return {"Hide Mask", "eye.slash"};
    case Kind::showMask:
        return {"Show Mask", "eye"};
    case Kind::invertMask:
        return {"Invert Mask", "arrow.up.arrow.down"};
    case Kind::toggleLayerEdits:
        return {"Toggle Edits", "circle.slash"};
    // A mode outside the three cases breaks out to the fallback at the end, which has no title.
    case Kind::setMaskCombination:
        switch (action.mode) {
        case Mode::add:
            return {"Add", "plus"};
        case Mode::subtract:
            return {"Subtract", "minus"};
        case Mode::intersect:
            return {"Intersect", "multiply"};
        }
        break;
    case Kind::move:
        // Only the sign counts: -1 and -3 both read "Move Up", while 0 falls on the "Move Down"
        // side.
        return action.offset < 0 ? Label{"Move Up", "arrow.up"} : Label{"Move Down", "arrow.down"};
    case Kind::selectLayer:
        return {"", "eye"};
    case Kind::addNewLinearMask:
        return {"Linear Mask", "plus"};
    case Kind::addNewRadialMask:
        return {"Radial Mask", "circle"};
    case Kind::addNewDrawMask:
        return {"Draw Mask", "scribble.variable"};
    case Kind::addNewImageMask:
        return {"Image Edit Layer", "square"};
    case Kind::addNewLuminanceRangeMask:
        return {"HSL Qualifier", "eyedropper.halffull"};
    case Kind::divider:
        return {"", "eye"};
    }
    return {"", "eye"};
}

} // namespace

std::string MaskMenuActionType::title() const {
    const Label label = labelOf(*this);
    // An empty title skips the lookup, so kinds without a title never reach localisation with an
    // empty key.
    return label.title.empty() ? std::string() : localized(label.title);
}

std::string_view MaskMenuActionType::systemImage() const {
    return labelOf(*this).symbol;
}

std::vector<MaskMenuAction> addLayerActions(bool showsLuminanceRangeMask) {
    std::vector<Kind> kinds{Kind::addNewImageMask, Kind::divider, Kind::addNewLinearMask,
                            Kind::addNewRadialMask, Kind::addNewDrawMask};
    // The divider is added with the entry it sets apart, so the menu never ends in a lone divider:
    // five entries without the qualifier, seven with it.
    if (showsLuminanceRangeMask) {
        kinds.push_back(Kind::divider);
        kinds.push_back(Kind::addNewLuminanceRangeMask);
    }
    std::vector<MaskMenuAction> actions;
    for (Kind kind : kinds)
        actions.push_back({makeUUIDString(), MaskMenuActionType::make(kind)});
    return actions;
}

} // namespace velisto
