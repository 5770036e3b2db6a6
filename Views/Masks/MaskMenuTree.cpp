/*
 * Builds the rows and pull-down menus of the mask tree from the layer stack, which it only reads.
 * maskMenuRows walks the layers and asks layerGroupMenu for the menu of a group header and
 * maskMenu for that of the selected mask. Each button carries finished actions with the ids
 * already in them, so a choice can be sent on without looking at the stack again. Whether a mask
 * is alone in its layer or shares it decides if its menu addresses the layer or the mask.
 */
#include "Views/Masks/MaskMenuTree.h"

#include "TuCommon/Localization.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace {

using Kind = MaskMenuActionType::Kind;
using Mode = ImageLayers::MaskCombinationMode;

// The title comes in as the untranslated key and is localised here, so callers must not translate
// it first.
MaskMenuItem button(std::string_view title, std::string_view symbol, std::vector<MaskMenuActionType> actions,
                    bool enabled = true) {
    MaskMenuItem item;
    item.title = localized(title);
    item.symbol = std::string(symbol);
    item.actions = std::move(actions);
    item.enabled = enabled;
    return item;
}

MaskMenuItem submenu(std::string_view title, std::string_view symbol, std::vector<MaskMenuItem> children) {
    MaskMenuItem item;
    item.kind = MaskMenuItem::Kind::submenu;
    item.title = localized(title);
    item.symbol = std::string(symbol);
    item.children = std::move(children);
    return item;
}

// Only full visibility counts as shown; with any other value the menus offer Show Mask.
bool isShown(const ImageLayers::Value& mask) {
    return mask.settings.visibility == MaskVisibility::full;
}

std::string_view modeSymbol(Mode mode) {
    switch (mode) {
    case Mode::add:
        return "plus";
    case Mode::subtract:
        return "minus";
    case Mode::intersect:
        return "multiply";
    }
    // Reached only by a value outside the named modes. The switch has no default, so a compiler
    // can warn when a mode is added.
    return "plus";
}

// New masks for a layer; their values and ids are made anew each time.
MaskMenuItem addMaskMenu(const ImageLayers::Container& layer, Mode mode, bool showsLuminanceRangeMask) {
    // Capturing by reference holds because the lambda is used up within this call. Every item it
    // makes carries the same mode, which is all that sets the entries of the Add and Subtract
    // menus apart.
    const auto add = [&](std::string_view title, std::string_view symbol, MaskType type) {
        return button(title, symbol, {MaskMenuActionType::addMaskToLayer(layer.id, std::move(type), mode)});
    };
    std::vector<MaskMenuItem> items{
        add("Linear Mask", "plus", NormalizedGradientPoints{makeUUIDString(), {0.5, 0.3}, {0.5, 0.5}, false}),
        add("Radial Mask", "circle",
            NormalizedRadialGradientData{makeUUIDString(), {0.5, 0.5}, 0.25f, 0.25f, 0, 0, false}),
        add("Draw Mask", "scribble.variable", DrawMaskData{makeUUIDString(), {0.5, 0.3}}),
    };
    // The divider takes an index of its own, so the qualifier is child 4 and not 3 in the paths
    // that triggerMenuItem follows. Coming last, the pair leaves the indices of the three items
    // before it unchanged.
    if (showsLuminanceRangeMask) {
        items.push_back(MaskMenuItem::divider());
        items.push_back(add("HSL Qualifier", "eyedropper.halffull", LuminanceRangeMaskData{}));
    }
    // Any mode but subtract gets the Add wording; the callers here pass only add and subtract.
    return mode == Mode::subtract ? submenu("Subtract", "minus.circle", std::move(items))
                                  : submenu("Add", "plus.circle", std::move(items));
}

// The mask's present mode stays in the list but disabled, so a choice always means a change. A
// subtracting mask, for example, gets a minus on the submenu itself and a greyed Subtract beside
// usable Add and Intersect items.
MaskMenuItem blendingModeMenu(const ImageLayers::Value& mask) {
    std::vector<MaskMenuItem> items;
    for (auto [mode, title] : {std::pair{Mode::add, "Add"}, std::pair{Mode::subtract, "Subtract"},
                               std::pair{Mode::intersect, "Intersect"}}) {
        MaskMenuItem item =
            button(title, modeSymbol(mode), {MaskMenuActionType::setMaskCombination(mask.id, mode)},
                   mask.combinationMode != mode);
        item.keepsMenuOpen = true;
        items.push_back(std::move(item));
    }
    return submenu("Blending Mode", modeSymbol(mask.combinationMode), std::move(items));
}

// Takes a layer's id or a mask's. Up sends -1 for both, but the caller must say which ends are
// blocked, because layers and masks are listed in opposite directions.
MaskMenuItem moveMenu(const std::string& id, bool upDisabled, bool downDisabled) {
    return submenu("Move", "arrow.up.arrow.down",
                   {button("Move Up", "arrow.up", {MaskMenuActionType::move(id, -1)}, !upDisabled),
                    button("Move Down", "arrow.down", {MaskMenuActionType::move(id, +1)}, !downDisabled)});
}

// The action holds only the id, so the caller's choice between a mask's and a layer's id decides
// what is removed.
MaskMenuItem deleteItem(const std::string& id) {
    MaskMenuItem item = button("Delete", "trash", {MaskMenuActionType::make(Kind::remove, id)});
    item.destructive = true;
    return item;
}

// The last layer is shown as the top row, so this is the test that blocks Move Up. Layers are
// compared by id, not by address, so a copy of a layer works as well; an empty stack gives false
// before back() is reached.
bool isLastLayer(const ImageLayers::Container& layer, const MaskLayersRender& stack) {
    return !stack.maskLayers().empty() && stack.maskLayers().back().id == layer.id;
}
bool isFirstLayer(const ImageLayers::Container& layer, const MaskLayersRender& stack) {
    return !stack.maskLayers().empty() && stack.maskLayers().front().id == layer.id;
}

// The row gets its own copy of the mask's value, from which the view model later reads the kind,
// the geometry and the picture.
MaskThumbnail previewOf(const ImageLayers::Value& mask) {
    MaskThumbnail thumb;
    thumb.kind = MaskThumbnail::Kind::preview;
    thumb.mask = mask.value;
    // The symbol shown when the kind has no picture (yet).
    thumb.symbol = mask.value.kind() == MaskType::Kind::image ? "photo" : "paintbrush.fill";
    return thumb;
}

} // namespace

std::string_view maskKindSymbol(MaskType::Kind kind) {
    switch (kind) {
    case MaskType::Kind::radial:
        return "circle";
    case MaskType::Kind::linear:
        return "line.diagonal";
    case MaskType::Kind::draw:
        return "paintbrush.fill";
    case MaskType::Kind::luminanceRange:
        return "eyedropper.halffull";
    case MaskType::Kind::image:
        return "photo";
    }
    return "photo";
}

// Add, Subtract, Duplicate, Move and Delete address the layer, while Invert Mask and Reset Edits
// go to its last mask, the same one a tap on the header selects. The checks for an empty layer are
// needed because back() has no element to return there.
std::vector<MaskMenuItem> layerGroupMenu(const ImageLayers::Container& layer, const MaskLayersRender& stack,
                                         bool showsLuminanceRangeMask) {
    std::vector<MaskMenuItem> items{addMaskMenu(layer, Mode::add, showsLuminanceRangeMask),
                                    addMaskMenu(layer, Mode::subtract, showsLuminanceRangeMask),
                                    MaskMenuItem::divider()};
    if (!layer.masks.empty()) {
        // One batch for the whole layer: one edit, one undo step.
        const bool anyShown = std::ranges::any_of(layer.masks, isShown);
        // One shown mask is enough to offer Hide for the whole layer. With masks shown, hidden and
        // shown, the batch holds three hideMask actions, one of them for the mask already hidden;
        // showMask is sent only when none is shown.
        std::vector<MaskMenuActionType> batch;
        for (const ImageLayers::Value& mask : layer.masks)
            batch.push_back(MaskMenuActionType::make(anyShown ? Kind::hideMask : Kind::showMask, mask.id));
        items.push_back(anyShown ? button("Hide Mask", "eye.slash", std::move(batch))
                                 : button("Show Mask", "eye", std::move(batch)));
        items.push_back(button("Invert Mask", "arrow.up.arrow.down",
                               {MaskMenuActionType::make(Kind::invertMask, layer.masks.back().id)}));
    }
    items.push_back(button("Duplicate", "rectangle.stack.fill.badge.plus",
                           {MaskMenuActionType::make(Kind::duplicateLayer, layer.id)}));
    if (!layer.masks.empty())
        items.push_back(button("Reset Edits", "arrow.counterclockwise",
                               {MaskMenuActionType::make(Kind::resetEdits, layer.masks.back().id)}));
    items.push_back(MaskMenuItem::divider());
    items.push_back(moveMenu(layer.id, isLastLayer(layer, stack), isFirstLayer(layer, stack)));
    items.push_back(MaskMenuItem::divider());
    items.push_back(deleteItem(layer.id));
    return items;
}

// The mask must belong to the layer passed with it, since its place is found by comparing ids with
// the layer's first and last mask. From two masks on, the items address the mask itself; a lone
// mask stands for its layer, so Duplicate, Move and Delete take the layer's id instead.
std::vector<MaskMenuItem> maskMenu(const ImageLayers::Value& mask, const ImageLayers::Container& layer,
                                   const MaskLayersRender& stack, bool showsLuminanceRangeMask) {
    const bool grouped = layer.masks.size() >= 2;
    const bool isImage = mask.value.kind() == MaskType::Kind::image;
    std::vector<MaskMenuItem> items;
    // A grouped mask chooses how it combines with its neighbours, and adding masks is left to the
    // header's menu. A lone image mask gets neither.
    if (grouped) {
        items.push_back(blendingModeMenu(mask));
    } else if (!isImage) {
        items.push_back(addMaskMenu(layer, Mode::add, showsLuminanceRangeMask));
        items.push_back(addMaskMenu(layer, Mode::subtract, showsLuminanceRangeMask));
    }
    if (!isImage) {
        items.push_back(
            isShown(mask)
                ? button("Hide Mask", "eye.slash", {MaskMenuActionType::make(Kind::hideMask, mask.id)})
                : button("Show Mask", "eye", {MaskMenuActionType::make(Kind::showMask, mask.id)}));
        items.push_back(button("Invert Mask", "arrow.up.arrow.down",
                               {MaskMenuActionType::make(Kind::invertMask, mask.id)}));
    }
    items.push_back(button("Duplicate", "rectangle.stack.fill.badge.plus",
                           {grouped ? MaskMenuActionType::make(Kind::duplicate, mask.id)
                                    : MaskMenuActionType::make(Kind::duplicateLayer, layer.id)}));
    // For a group, this item is in the header's menu instead.
    if (!grouped)
        items.push_back(button("Reset Edits", "arrow.counterclockwise",
                               {MaskMenuActionType::make(Kind::resetEdits, mask.id)}));
    items.push_back(MaskMenuItem::divider());
    const std::string& target = grouped ? mask.id : layer.id;
    // Layers are shown from last to first, masks from first to last, so the blocked ends are
    // swapped. Of masks A, B, C in a group, A cannot move up and C cannot move down; of layers 1,
    // 2, 3, layer 3 is the top row and cannot move up.
    const bool upDisabled = grouped ? layer.masks.front().id == mask.id : isLastLayer(layer, stack);
    const bool downDisabled = grouped ? layer.masks.back().id == mask.id : isFirstLayer(layer, stack);
    items.push_back(moveMenu(target, upDisabled, downDisabled));
    items.push_back(MaskMenuItem::divider());
    items.push_back(deleteItem(target));
    return items;
}

// Layer 1 with one mask and layer 2 with two give five rows: the header of layer 2, its two masks,
// the mask of layer 1 and the base image.
std::vector<MaskMenuRow> maskMenuRows(const MaskLayersRender& stack, bool showsLuminanceRangeMask) {
    const std::optional<std::string>& selected = stack.selectedMaskID();
    const auto isSelected = [&](const std::string& id) { return selected && *selected == id; };
    std::vector<MaskMenuRow> rows;
    const auto& layers = stack.maskLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const ImageLayers::Container& layer = *it;
        // A layer without masks gets no row, so a row index says nothing about the layer's index;
        // use layerID to find the layer.
        if (layer.masks.empty())
            continue;
        if (layer.masks.size() == 1) {
            const ImageLayers::Value& mask = layer.masks.front();
            MaskMenuRow row;
            row.kind = MaskMenuRow::Kind::single;
            row.id = mask.id;
            row.layerID = layer.id;
            row.selectsID = mask.id;
            row.name = mask.layerName;
            // Selection decides the switch, the menu button and whether a menu is built at all. An
            // unselected row keeps an empty menu, so triggerMenuItem finds no item in it.
            const bool on = isSelected(mask.id);
            row.highlight = on ? MaskMenuRow::Highlight::full : MaskMenuRow::Highlight::none;
            row.showsSwitch = on;
            row.showsMenu = on;
            row.layerEnabled = layer.isEnabled;
            if (on)
                row.menu = maskMenu(mask, layer, stack, showsLuminanceRangeMask);
            row.thumbnail = previewOf(mask);
            row.dividerAfter = true;
            rows.push_back(std::move(row));
            continue;
        }
        const bool containsSelection =
            std::ranges::any_of(layer.masks, [&](const ImageLayers::Value& m) { return isSelected(m.id); });
        MaskMenuRow header;
        header.kind = MaskMenuRow::Kind::groupHeader;
        header.id = layer.id;
        header.layerID = layer.id;
        header.selectsID = layer.masks.back().id;
        header.name = layer.displayName();
        // The weaker group highlight marks the header while the selected mask's own row gets the
        // full one. Unlike the mask rows, the header has its switch and menu whether or not the
        // selection is inside.
        header.highlight = containsSelection ? MaskMenuRow::Highlight::group : MaskMenuRow::Highlight::none;
        header.showsSwitch = true;
        header.showsMenu = true;
        header.layerEnabled = layer.isEnabled;
        header.menu = layerGroupMenu(layer, stack, showsLuminanceRangeMask);
        header.thumbnail.kind = MaskThumbnail::Kind::composite;
        rows.push_back(std::move(header));
        for (std::size_t i = 0; i < layer.masks.size(); ++i) {
            const ImageLayers::Value& mask = layer.masks[i];
            MaskMenuRow row;
            row.kind = MaskMenuRow::Kind::groupedMask;
            row.id = mask.id;
            row.layerID = layer.id;
            row.selectsID = mask.id;
            row.name = mask.layerName;
            const bool on = isSelected(mask.id);
            row.highlight = on ? MaskMenuRow::Highlight::full : MaskMenuRow::Highlight::none;
            row.showsMenu = on;
            row.layerEnabled = layer.isEnabled;
            if (on)
                row.menu = maskMenu(mask, layer, stack, showsLuminanceRangeMask);
            row.thumbnail.kind = MaskThumbnail::Kind::kindIcon;
            row.thumbnail.mask = mask.value;
            row.thumbnail.symbol = std::string(maskKindSymbol(mask.value.kind()));
            // Only subtract is marked; add and intersect look the same on this row.
            row.thumbnail.subtractBadge = mask.combinationMode == Mode::subtract;
            row.connectorIsLast = i + 1 == layer.masks.size();
            row.dividerAfter = row.connectorIsLast;
            rows.push_back(std::move(row));
        }
    }
    // Added even for an empty stack, so the result has at least this row. Its selectsID stays
    // empty, which matches its full highlight when no mask is selected.
    MaskMenuRow base;
    base.kind = MaskMenuRow::Kind::baseImage;
    base.id = kBaseImageRowID;
    base.name = localized("Original Image");
    base.highlight = selected ? MaskMenuRow::Highlight::none : MaskMenuRow::Highlight::full;
    base.thumbnail.kind = MaskThumbnail::Kind::preview;
    base.thumbnail.mask = MaskType(ImageMask{});
    base.thumbnail.symbol = "photo";
    rows.push_back(std::move(base));
    return rows;
}

} // namespace velisto
