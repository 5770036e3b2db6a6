/*
 * Decides what the mask overlay shows and condenses its inputs into strings that can be compared
 * to detect a change. The functions keep no state: each answer follows from the arguments alone.
 * The size given to the composite signature is expected to be rounded already, since the signature
 * itself only formats it.
 */
#include "CoreFolder/Masks/MaskOverlayRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velisto::MaskOverlay {

namespace {

// For a drawing with id "a1" the code is "D1" style text built from the letter and the id, here
// "Da1"; the other kinds give one letter, so changes to their geometry leave it alone.
std::string kindCode(const MaskType& type) {
    switch (type.kind()) {
    case MaskType::Kind::radial:
        return "R";
    case MaskType::Kind::linear:
        return "L";
    case MaskType::Kind::draw:
        // New drawn data counts as a new mask.
        return "D" + type.draw()->id;
    case MaskType::Kind::luminanceRange:
        return "U";
    case MaskType::Kind::image:
        return "I";
    }
    return "I";
}

std::string decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::string layerSignature(const MaskLayersRender& stack) {
    const ImageLayers::Container* layer = stack.selectedContainer();
    if (!layer)
        return "none";
    // Masks are joined in layer order, so reordering them changes the signature even when the set
    // is the same.
    std::string masks;
    for (const ImageLayers::Value& mask : layer->masks) {
        if (!masks.empty())
            masks += ",";
        masks += mask.id + ":" + kindCode(mask.value) + ":" +
                 std::string(ImageLayers::combinationModeName(mask.combinationMode));
    }
    return stack.reloadID() + "|" + layer->id + "|" + (layer->isEnabled ? "true" : "false") + "|" +
           stack.selectedMaskID().value_or("-") + "|" + masks;
}

bool showsCompositeFill(const ImageLayers::Container& layer, bool overlayHidden, SizeF size) {
    const bool anyFull = std::ranges::any_of(layer.masks, [](const ImageLayers::Value& m) {
        return m.settings.visibility == MaskVisibility::full;
    });
    // A single mask never gets the combined fill, even when shown in full.
    return layer.masks.size() > 1 && !overlayHidden && anyFull && size.width > 0 && size.height > 0;
}

SizeF roundedPreviewSize(SizeF size) {
    // Halves round away from zero, so 389.6 by 292.5 becomes 390 by 293, and layout jitter below a
    // point mostly leaves the result unchanged.
    return {std::round(size.width), std::round(size.height)};
}

std::string compositeSignature(const ImageLayers::Container& layer, SizeF roundedSize) {
    std::string out;
    for (const ImageLayers::Value& mask : layer.masks) {
        if (!out.empty())
            out += ",";
        out += mask.id + "|" + std::to_string(hashValue(mask.value)) + "|" +
               std::string(ImageLayers::combinationModeName(mask.combinationMode)) + "|" +
               (mask.isInverted ? "true" : "false");
    }
    // A layer without masks still gives a signature, made of the separator and the size.
    return out + "|" + decimal(roundedSize.width) + "x" + decimal(roundedSize.height);
}

// Editing or picking stands in for full visibility only; neither overrides a hidden overlay, a
// subtractive mask or an active combined fill.
bool showsQualifierMatte(const QualifierMatteState& s) {
    return s.isActiveMask && !s.isSubtractiveMask && !s.isCompositeFillActive && !s.isOverlayHidden &&
           (s.visibility == MaskVisibility::full || s.isEditing || s.isPicking);
}

std::optional<PointF> normalizedPick(PointF point, SizeF areaSize) {
    // Written as a negated comparison so that a NaN side is refused along with zero and negative
    // ones, before the division.
    if (!(areaSize.width > 0) || !(areaSize.height > 0))
        return std::nullopt;
    // A tap at x 100 in a width of 400 gives 0.25. Nothing is clamped, so a point outside the area
    // gives a fraction outside 0...1.
    return PointF{point.x / areaSize.width, point.y / areaSize.height};
}

} // namespace velisto::MaskOverlay
