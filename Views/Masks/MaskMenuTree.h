#pragma once

// The mask layer menu as data: the rows of the tree (layers last-first, a
// layer of several masks as a header with one indented row per mask, the
// unmasked base image last), their highlights, switches, thumbnails,
// connectors and pull-down menus with enabled items and the actions each
// item sends. Built from the stack on every change; the QML view draws it
// and tests read it without a window. Plain C++, main thread.

#include "CoreFolder/Masks/MaskLayersRender.h"

#include <optional>
#include <string>
#include <vector>

namespace velisto {

struct MaskMenuItem {
    enum class Kind { button, divider, submenu };
    Kind kind = Kind::button;
    std::string title; // localised
    std::string symbol;
    bool enabled = true;
    bool destructive = false;
    // Choosing it leaves the surrounding menu open (the blending modes).
    bool keepsMenuOpen = false;
    // A button's edit: one action, or several as one batch (a group's hide).
    std::vector<MaskMenuActionType> actions;
    std::vector<MaskMenuItem> children;

    static MaskMenuItem divider() { return {Kind::divider}; }
};

struct MaskThumbnail {
    // preview: one mask's own picture; composite: a layer's combined mask;
    // kindIcon: the kind's symbol on a tile (rows inside a group).
    enum class Kind { preview, composite, kindIcon };
    Kind kind = Kind::preview;
    MaskType mask;
    bool subtractBadge = false;
    // The symbol of a kind icon or of a preview without a picture.
    std::string symbol;
};

struct MaskMenuRow {
    enum class Kind { single, groupHeader, groupedMask, baseImage };
    enum class Highlight { none, full, group };
    Kind kind = Kind::single;
    // The mask (single, grouped, base image) or the layer (group header).
    std::string id;
    std::string layerID;
    // What a tap selects: the mask, a group's last mask, none for the base.
    std::optional<std::string> selectsID;
    std::string name;
    Highlight highlight = Highlight::none;
    bool showsSwitch = false;
    bool layerEnabled = true;
    bool showsMenu = false;
    std::vector<MaskMenuItem> menu;
    MaskThumbnail thumbnail;
    // Grouped rows: the connector ends here (└) rather than running on (├).
    bool connectorIsLast = false;
    // A divider follows (after a single row and after a group's last row).
    bool dividerAfter = false;
};

// The id of the base image's pseudo mask.
inline constexpr const char* kBaseImageRowID = "default001";

std::vector<MaskMenuRow> maskMenuRows(const MaskLayersRender& stack, bool showsLuminanceRangeMask);

// The ellipsis menus of a layer group header and of the selected row.
std::vector<MaskMenuItem> layerGroupMenu(const ImageLayers::Container& layer, const MaskLayersRender& stack,
                                         bool showsLuminanceRangeMask);
std::vector<MaskMenuItem> maskMenu(const ImageLayers::Value& mask, const ImageLayers::Container& layer,
                                   const MaskLayersRender& stack, bool showsLuminanceRangeMask);

// The symbol of a mask kind on a group's rows.
std::string_view maskKindSymbol(MaskType::Kind kind);

} // namespace velisto
