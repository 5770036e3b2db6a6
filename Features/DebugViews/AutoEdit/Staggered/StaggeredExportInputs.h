#pragma once

// What the staggered export renders: the open photo decoded at full size,
// the metadata both stills carry, the partial grade (only the chosen
// panels, or everything but them) for the base store and every mask layer,
// and the piece of file name that names the chosen panels.
//
// Chosen panels are always taken in the editor's display order. Staging
// runs on the main thread (it reads live stores); decoding blocks on file
// I/O and runs on a worker.

#include "CoreFolder/Masks/ImageLayers.h"
#include "GradingTools/Store/EditorFilters.h"
#include "GradingTools/Values/ColorSpaceType.h"
#include "GradingTools/Values/SliderGroup.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

// The photo, upright (a camera RAW file at full scale, upright once; any
// other by its EXIF orientation), tagged with the medium's colour space;
// alpha kept when `keepsAlpha`, else opaque. No URL: RenderImageFailed; a
// missing or unreadable file: CannotLoadImage.
Expected<ImagePtr> loadSourcePhoto(const std::optional<std::filesystem::path>& url, ColorSpaceType colorSpace,
                                   bool keepsAlpha);
// The file's metadata with orientation 1 (the written pixels are upright);
// none without a URL or for a file that cannot be read.
std::optional<ImageMetadata> imageMetadata(const std::optional<std::filesystem::path>& url);

// The chosen panels in display order.
std::vector<SliderGroup> orderedSelection(const std::set<SliderGroup>& selections);
// A separate store with the same records and switched-off filters.
std::shared_ptr<EditorFilters> cloneFilters(const EditorFilters& grade);
// includeOnlySelected: the crop and the chosen panels' tools, every other
// tool at its default. excludeSelected: the whole grade with the chosen
// panels' tools at their defaults. Switched-off filters are kept for the
// tools the store keeps.
std::shared_ptr<EditorFilters>
stagedFilters(const EditorFilters& grade, const std::set<SliderGroup>& selections, bool includeOnlySelected);
// Copies of the layers (masks, id, name, enabled flag) with stores staged
// from each layer's own store the same way.
std::vector<ImageLayers::Container> stagedMaskLayers(const std::vector<ImageLayers::Container>& layers,
                                                     const std::set<SliderGroup>& selections,
                                                     bool includeOnlySelected);
// The panels' raw values in display order joined by "_", spaces made "_"
// ("Color_Space_Transform_Balance"); empty for no panel.
std::string selectionFileTag(const std::set<SliderGroup>& selections);

} // namespace velisto
