#pragma once

// The compact editor screen's derived values: how far the preview rises
// above an open slider panel, how low the histogram chip's bottom corners
// may go, how much room the chip leaves for an on-canvas mask strip, and
// when slider focus mode is on. Pure functions of what the screen reads, in
// window coordinates (points); recomputed on every change, never stored.

#include "CoreFolder/Masks/MaskTypes.h"
#include "TuCommon/ViewGeometry.h"

#include <optional>

namespace velisto {

// What the lift reads, in the order its rules look at it.
struct PreviewLiftInputs {
    bool liftsPreview = false;
    bool isSliderGroupOpen = false;
    bool fullscreenWhileEditing = false;
    bool isSliderFocusActive = false;
    // Window y where the fitted medium ends; none while the frame has no height.
    std::optional<double> mediaBottomY;
    // Window y of the open panel's top; 0 while not measured.
    double panelTopY = 0;
};

// Focus mode needs a drag and an open slider group: leaving the panel ends
// it even while the drag flag is still set.
bool isSliderFocusActive(bool isCompactSliderEditing, bool isSliderGroupOpen);

// The medium's size: a video's frame size; a photo's edited image (a crop
// changes it), else its unedited still; none when neither is known.
std::optional<ViewSize> compactMediaSize(bool isVideo, std::optional<ViewSize> videoFrameSize,
                                         std::optional<ViewSize> editedImageSize,
                                         std::optional<ViewSize> originalImageSize);

// The medium's height aspect-fitted into `previewFrame`; the frame's own
// height without a usable size.
double fittedMediaHeight(std::optional<ViewSize> mediaSize, const ViewRect& previewFrame);

// The window y where the fitted medium ends; none while the frame has no height.
std::optional<double> mediaBottomY(std::optional<ViewSize> mediaSize, const ViewRect& previewFrame);

// The first rule that applies: lift off, no group open, full screen while
// dragging, no media bottom, no panel top: 0; else how far the medium
// reaches below the panel top, never negative.
double previewLift(const PreviewLiftInputs& inputs);

// The lowest window y the chip's bottom corners may reach: the smallest of
// the bar's top, the panel's top and, while they show (a video's controls, a
// batch's media strip), the media controls' top, each only when measured
// (> 0); 0 when none is.
double histogramAnchorTop(double bottomChromeTop, double panelTopY, bool mediaControlsShown,
                          double mediaControlsTop);

// The on-canvas strip of radial, drawn and luminance-range masks needs this
// much room in the bottom-trailing corner.
inline constexpr double kMaskControlClearance = 54;

// `selectedLayerEnabled`: none without a selected layer. A disabled layer
// shows no control, so it needs no room.
double maskControlClearance(std::optional<bool> selectedLayerEnabled,
                            std::optional<MaskType::Kind> selectedMaskKind);

// Where the LUT export sheet takes its picture from: the player of a video
// that has one, else the unedited still, else a plain white image.
enum class LutExportSource { videoPlayer, originalImage, white };
LutExportSource lutExportSource(bool isVideo, bool hasVideoPlayer, bool hasOriginalImage);

} // namespace velisto
