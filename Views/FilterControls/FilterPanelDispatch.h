#pragma once

// Which tool panel a filter row gets, and how a group panel and its header
// are laid out: the fixed rules of the grouped filter panel, as tables and
// pure functions (no Qt). Panel kinds are the names under which panel
// modules register their panels (FilterPanelRegistry).

#include "GradingTools/Values/EditorFilterValue.h"
#include "GradingTools/Values/SliderGroup.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <string_view>

namespace velisto {

// The place of one filter's tool panel in its group.
struct FilterPanelSlot {
    // The registered panel kind; empty for a row that shows nothing (crop).
    std::string_view kind;
    // Whether a centred vertical stack holds the panel (its rows stack in it).
    bool inStack = false;
    double topPadding = 0;
    double bottomPadding = 0;
    bool operator==(const FilterPanelSlot&) const = default;
};

// The panel of a record by the case of its value; the colour grade shows
// the compact wheels when the compact style is asked for.
FilterPanelSlot panelSlot(EditorFilterValue::Case kind, bool colorGradeUsesCompactStyle);

// The header accessory of a group ("" for none): the tone-curve presets, the
// LUT sort menu, the colour separation display mask menu, the three-strip presets.
std::string_view headerAccessoryKind(SliderGroup group);

// The header state of one group, recomputed by the owner on every change.
struct FilterGroupToggle {
    bool isOpen = false;
    bool isEnabled = true;
    bool hasChanges = false;
    bool operator==(const FilterGroupToggle&) const = default;
};

// A closed group with changes has a heavy title; every other a semibold one.
bool groupTitleIsHeavy(const FilterGroupToggle& toggle);
// A tap on the title: switches the group off when on, on when off; nothing
// for the groups that cannot be switched as a whole (textures and the curves).
void runGroupSwitch(SliderGroup group, const FilterGroupToggle& toggle, const GroupActionHandler& onAction);

// What a group header shows, from its three environment values.
struct HeaderLayout {
    bool showsRow = false;
    bool showsTitle = false;
    bool showsAccessory = false;
    bool showsOverflowMenu = false;
    bool showsInfo = false;
    // The header padding: the header's inset (4 vertically, 12
    // horizontally) and the rows' top padding of 12.
    bool hasHeaderArea = false;
    bool operator==(const HeaderLayout&) const = default;
};
HeaderLayout headerLayout(bool title, bool menu, bool info, bool showsHeaderPadding, bool showsOverflowMenu);

} // namespace velisto
