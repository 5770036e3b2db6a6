#pragma once

// The fixed rules of the editor's LUT picker and its sort menu, as pure
// functions: the strip's order, the offered sort options, the folder flags,
// the thumbnail sizes and the chips' opacity. No Qt; any thread.

#include "GradingTools/Values/FilterRecords.h"
#include "GradingTools/Values/LUTValue.h"
#include "GradingTools/Values/OptionEnums.h"

#include <vector>

namespace velisto {

// The three thumbnail layouts: the folder strip while the stack is empty,
// a chip of the stack, the folder strip while the stack is not empty.
enum class LutThumbnailContext { big, small, selectedState };

// The container's width divided by the context's divisor (3, 5, 4); on a
// tablet, and in a panel wider than a phone's, at most 130, 80 or 100
// points.
double thumbnailWidth(LutThumbnailContext context, double containerWidth, bool isPad);

// The folder's LUTs in the order of `option`, stable. By name: ascending or
// descending display names (compareLUTsByName). By date: the dated LUTs by
// their dates (newest or oldest first), then the undated ones; equal dates
// and undated LUTs by name ascending. A total order, so mixed folders sort
// the same whatever order they arrive in.
std::vector<LUTValue> sortedLuts(std::vector<LUTValue> luts, LUTSortOption option);

// Whether the shown folder's LUTs are all the user's own and all dated;
// both false for no LUTs.
struct LutFolderFlags {
    bool isUserUploaded = false;
    bool hasDates = false;
    bool operator==(const LutFolderFlags&) const = default;
};
LutFolderFlags folderFlags(const std::vector<LUTValue>& luts);

// All four options when the shown folder is all dated user uploads,
// otherwise "A-Z" and "Z-A".
std::vector<LUTSortOption> offeredSortOptions(const payload::Luts& value);

// A stack chip's opacity: its intensity's filter value, never below 0.3.
double chipOpacity(const SliderConfig& intensity);

} // namespace velisto
