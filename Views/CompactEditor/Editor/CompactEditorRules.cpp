/*
 * Pure geometry and choice functions over values passed in, with no state kept between calls. The
 * preview lift is built in steps: the fitted media height gives the media's bottom edge, which is
 * then compared with the panel's top. Vertical positions grow downwards, and a top of zero or less
 * counts as not measured yet.
 */
#include "Views/CompactEditor/Editor/CompactEditorRules.h"

#include <algorithm>

namespace velisto {

bool isSliderFocusActive(bool isCompactSliderEditing, bool isSliderGroupOpen) {
    return isCompactSliderEditing && isSliderGroupOpen;
}

std::optional<ViewSize> compactMediaSize(bool isVideo, std::optional<ViewSize> videoFrameSize,
                                         std::optional<ViewSize> editedImageSize,
                                         std::optional<ViewSize> originalImageSize) {
    if (isVideo)
        return videoFrameSize;
    return editedImageSize ? editedImageSize : originalImageSize;
}

double fittedMediaHeight(std::optional<ViewSize> mediaSize, const ViewRect& previewFrame) {
    // Without a usable size the media is taken to fill the frame, which also avoids dividing by
    // zero.
    if (!mediaSize || mediaSize->width <= 0 || mediaSize->height <= 0)
        return previewFrame.height;
    const double scale =
        std::min(previewFrame.height / mediaSize->height, previewFrame.width / mediaSize->width);
    return scale * mediaSize->height;
}

std::optional<double> mediaBottomY(std::optional<ViewSize> mediaSize, const ViewRect& previewFrame) {
    if (previewFrame.height <= 0)
        return std::nullopt;
    const double midY = previewFrame.y + previewFrame.height / 2;
    // The media is centred: 1600x900 in a 400x600 frame at y 100 scales by 0.25 to 225 high, so
    // its bottom is 400 + 112.5 = 512.5.
    return midY + fittedMediaHeight(mediaSize, previewFrame) / 2;
}

double previewLift(const PreviewLiftInputs& in) {
    if (!in.liftsPreview || !in.isSliderGroupOpen)
        return 0;
    if (in.fullscreenWhileEditing && in.isSliderFocusActive)
        return 0;
    if (!in.mediaBottomY || in.panelTopY <= 0)
        return 0;
    // Only the overlap is lifted: bottom 512.5 over a panel at 450 gives 62.5; media ending above
    // the panel gives 0.
    return std::max(*in.mediaBottomY - in.panelTopY, 0.0);
}

double histogramAnchorTop(double bottomChromeTop, double panelTopY, bool mediaControlsShown,
                          double mediaControlsTop) {
    std::optional<double> lowest;
    const auto collect = [&lowest](double y) {
        // Skipping unmeasured tops keeps a 0 from winning the minimum.
        if (y > 0)
            lowest = lowest ? std::min(*lowest, y) : y;
    };
    collect(bottomChromeTop);
    collect(panelTopY);
    if (mediaControlsShown)
        collect(mediaControlsTop);
    return lowest.value_or(0);
}

double maskControlClearance(std::optional<bool> selectedLayerEnabled,
                            std::optional<MaskType::Kind> selectedMaskKind) {
    // An empty selectedLayerEnabled is not equal to false, so the mask kind still decides.
    if (selectedLayerEnabled == false || !selectedMaskKind)
        return 0;
    switch (*selectedMaskKind) {
    case MaskType::Kind::radial:
    case MaskType::Kind::draw:
    case MaskType::Kind::luminanceRange:
        return kMaskControlClearance;
    case MaskType::Kind::linear:
    case MaskType::Kind::image:
        return 0;
    }
    return 0;
}

LutExportSource lutExportSource(bool isVideo, bool hasVideoPlayer, bool hasOriginalImage) {
    if (isVideo && hasVideoPlayer)
        return LutExportSource::videoPlayer;
    return hasOriginalImage ? LutExportSource::originalImage : LutExportSource::white;
}

} // namespace velisto
