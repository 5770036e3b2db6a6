/*
 * Builds the top menu's row by filtering a fixed list of candidates by layout, medium and mask
 * flag, then placing separators between those that remain.
 */
#include "Views/CompactEditor/Controls/TopFiltersMenu.h"

namespace velisto {

std::vector<TopMenuEntry> topMenuEntries(EditorLayout layout, EditorMediaType mediaType,
                                         bool hideMaskOption) {
    const bool fullscreen = layout == EditorLayout::Fullscreen;
    const bool photo = mediaType == EditorMediaType::photo;
    const bool regular = layout == EditorLayout::Regular;
    // The order here is the row's order. A photo in Fullscreen keeps undoMenu and
    // fullscreenSwitch, giving undoMenu, separator, fullscreenSwitch; a video adds a separator and
    // fullScreenVideo.
    const std::pair<TopMenuEntry, bool> candidates[] = {
        {TopMenuEntry::undoMenu, true},
        {TopMenuEntry::filtersSwitch, !fullscreen},
        {TopMenuEntry::masksSwitch, !fullscreen && !hideMaskOption},
        {TopMenuEntry::split, !fullscreen},
        {TopMenuEntry::crop, !fullscreen},
        {TopMenuEntry::smartCrop, !fullscreen && photo},
        {TopMenuEntry::fullscreenSwitch, true},
        {TopMenuEntry::fullScreenVideo, fullscreen && !photo},
        {TopMenuEntry::exportLUT, regular},
        {TopMenuEntry::saveMenu, regular},
    };
    std::vector<TopMenuEntry> row;
    for (auto [entry, shown] : candidates) {
        if (!shown)
            continue;
        if (!row.empty())
            row.push_back(TopMenuEntry::separator);
        row.push_back(entry);
    }
    return row;
}

} // namespace velisto
