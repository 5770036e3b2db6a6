#pragma once

// The rules of the mask overlay that need no view: when it rebuilds (the
// layer signature), when the combined fill and a qualifier's matte show,
// the signature that lets the combined fill skip unchanged refreshes, and
// how a colour-pick tap becomes a normalised point. Main thread only.

#include "CoreFolder/Masks/MaskLayersRender.h"

#include <optional>
#include <string>

namespace velisto::MaskOverlay {

// Changes exactly when the overlay must rebuild: the reload id, the
// selected layer, whether it is enabled, the selection and each mask's id,
// kind and mode ("none" without a selected layer). Geometry, visibility
// and inversion are left out: they reach the entries by a refresh.
std::string layerSignature(const MaskLayersRender& stack);

// The combined fill of a layer shows when the layer has several masks, the
// overlay is not hidden, some mask is shown in full and the size is
// positive.
bool showsCompositeFill(const ImageLayers::Container& layer, bool overlayHidden, SizeF size);

// The size the combined fill renders at: each side rounded to whole points.
SizeF roundedPreviewSize(SizeF size);

// The inputs of the combined fill: per mask id, a hash of its value, its
// mode and inversion, then the rounded size with one fractional digit
// ("...|390.0x293.0").
std::string compositeSignature(const ImageLayers::Container& layer, SizeF roundedSize);

// A qualifier mask's matte shows while it is the selected mask, not
// subtractive, the overlay is not hidden, the combined fill is not active,
// and it is shown in full or its qualifier is being edited or picked.
struct QualifierMatteState {
    bool isActiveMask = false;
    bool isSubtractiveMask = false;
    bool isCompositeFillActive = false;
    bool isOverlayHidden = false;
    MaskVisibility visibility = MaskVisibility::full;
    bool isEditing = false;
    bool isPicking = false;
};
bool showsQualifierMatte(const QualifierMatteState& state);

// A tap at `point` of an area of `areaSize` as a fraction of the area;
// none for an area without size.
std::optional<PointF> normalizedPick(PointF point, SizeF areaSize);

} // namespace velisto::MaskOverlay
