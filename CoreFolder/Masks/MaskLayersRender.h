#pragma once

// MaskLayersRender: the stack of mask layers of the open edit, with its
// selection, every operation of the mask menu, the colour pick of the HSL
// qualifier and the cached composite mask previews of a layer.
//
// Main thread only; one per render controller. It keeps the registry of
// brush renderers in step with the drawn masks it adds, copies and deletes.
// Observers learn of changes through onChange (the property that changed)
// and the process-wide mask-change subject.

#include "CoreFolder/Masks/ImageLayers.h"
#include "CoreFolder/Masks/LayeredRenderPipeline.h"
#include "CoreFolder/Masks/LuminanceRangeMask.h"
#include "CoreFolder/Masks/MaskMenuAction.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "CoreFolder/Masks/ValueBinding.h"
#include "GradingTools/Values/SliderConfig.h"
#include "TuCommon/Subject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// What the on-canvas controls send while a mask is dragged.
struct MaskMovingInfo {
    std::string layerID;
    std::string maskID;
    bool isMoving = false;
    // One id per drag of an on-canvas control, the same in all its reports,
    // so the drag's end records one undo step; none from senders that have
    // no drag.
    std::optional<std::string> eventID;
    bool operator==(const MaskMovingInfo&) const = default;
};

enum class MaskLayersProperty {
    maskLayers,
    selectedMaskID,
    presentedLuminanceRangeMaskID,
    pickingQualifierMaskID,
    qualifierEditingMaskID,
    reloadID,
    editMovingContainerID,
};

class MaskLayersRender {
public:
    // `registry`: the brush renderers (the process-wide one unless given).
    explicit MaskLayersRender(MaskRendererRegistry& registry = MaskRendererRegistry::shared());
    MaskLayersRender(const MaskLayersRender&) = delete;
    MaskLayersRender& operator=(const MaskLayersRender&) = delete;

    // Process-wide: a fresh UUID string after every mask-menu action, a
    // qualifier pick and a switch of full overlays to lines.
    static PassthroughSubject<std::string>& maskChangedSubject();
    static PassthroughSubject<MaskMovingInfo>& layerMovingSubject();

    // ---- State ---------------------------------------------------------------
    const std::vector<ImageLayers::Container>& maskLayers() const { return m_maskLayers; }
    // Replaces the whole stack (history restore, project open); drops the
    // previews of layers that are gone.
    void setMaskLayers(std::vector<ImageLayers::Container> layers);
    const std::optional<std::string>& selectedMaskID() const { return m_selectedMaskID; }
    void setSelectedMaskID(std::optional<std::string> id);
    const std::optional<std::string>& presentedLuminanceRangeMaskID() const {
        return m_presentedLuminanceRangeMaskID;
    }
    // Leaving a qualifier's editor, however it comes about (its back button,
    // the panel closing, another selection, the split turning on), is this
    // id moving off the mask: its pick and its matte-while-editing end, and
    // its full matte is lowered to lines, so nothing of it stays over the
    // picture. Replaced stacks (setMaskLayers) keep to the same rule.
    void setPresentedLuminanceRangeMaskID(std::optional<std::string> id);
    const std::optional<std::string>& pickingQualifierMaskID() const { return m_pickingQualifierMaskID; }
    void setPickingQualifierMaskID(std::optional<std::string> id);
    const std::optional<std::string>& qualifierEditingMaskID() const { return m_qualifierEditingMaskID; }
    void setQualifierEditingMaskID(std::optional<std::string> id);
    const std::string& reloadID() const { return m_reloadID; }
    void renewReloadID();
    const std::optional<std::string>& editMovingContainerID() const { return m_editMovingContainerID; }
    void setEditMovingContainerID(std::optional<std::string> id);
    const ImagePtr& previewSourceImage() const { return m_previewSourceImage; }
    void setPreviewSourceImage(ImagePtr image) { m_previewSourceImage = std::move(image); }
    LayeredRenderPipeline& previewPipeline() { return m_previewPipeline; }
    MaskRendererRegistry& registry() { return m_registry; }

    [[nodiscard]] Subscription onChange(std::function<void(MaskLayersProperty)> callback) const;

    // Everything a render of the layers reads, frozen for any thread.
    std::vector<ImageLayers::ContainerSnapshot> layerSnapshots() const {
        return ImageLayers::snapshot(m_maskLayers);
    }

    // ---- Queries ---------------------------------------------------------------
    // The bindings hold the stack weakly: once it is gone, get returns the
    // value captured when the binding was made and set does nothing.
    const ImageLayers::Container* selectedContainer() const;
    const ImageLayers::Value* selectedMask() const;
    std::optional<ValueBinding<SliderConfig>> selectedMaskFeatherSlider();
    std::optional<ValueBinding<LuminanceRangeMaskData>> luminanceRangeData(const std::string& maskID);
    ValueBinding<ImageLayers::Container> binding(const ImageLayers::Container& layer);
    // The layer's combined mask at a size over the preview source, cached
    // while the layer's masks, the size and the source stay the same.
    ImagePtr compositeMaskPreview(const ImageLayers::Container& layer, SizeF size);
    std::size_t compositePreviewCacheSize() const { return m_compositePreviewCache.size(); }

    // ---- Operations ------------------------------------------------------------
    void addNewMaskLayer(const MaskType& type);
    void addImageEditLayer();
    void addMask(const std::string& layerID, const MaskType& type,
                 ImageLayers::MaskCombinationMode combination);
    void select(std::optional<std::string> maskID);
    void setFilters(std::shared_ptr<EditorFilters> filters, const std::string& layerID);
    void deleteMask(const std::string& id);
    void deleteLayer(const std::string& layerID);
    void resetEdits(const std::string& maskID);
    void duplicateMask(const std::string& id);
    void duplicateLayer(const std::string& layerID);
    void moveMask(const std::string& id, int offset);
    void moveLayer(const std::string& layerID, int offset);
    void setCombinationMode(const std::string& maskID, ImageLayers::MaskCombinationMode mode);
    void toggleLayerEdits(const std::string& layerID);
    void setMaskShown(const std::string& id, bool shown);
    void invertMask(const std::string& id);
    void hideFullMaskOverlays();
    // `point` normalised (0 to 1), origin top-left.
    void pickQualifierColor(const std::string& maskID, PointF point);
    // The mask menu's single entry: performs the action, prunes the brush
    // renderers and sends a mask-change event.
    void handleAction(const MaskMenuActionType& action);
    // Several actions as one edit (a group's hide or show): each performed
    // in order, then one pruning and one mask-change event.
    void handleActions(const std::vector<MaskMenuActionType>& actions);

    // A mask name not used by any mask of the stack.
    std::string uniqueLayerName(const std::string& base) const;
    // Replaces one mask's value in place (the on-canvas controls' bindings).
    void setMaskValue(const std::string& maskID, const MaskType& value);
    // Notifies only when the visibility really changes.
    void setMaskVisibility(const std::string& maskID, MaskVisibility visibility);
    // The on-canvas controls' write-backs: the mask's geometry (and, when
    // given, its visibility) in one mutation with one notification. The
    // mask's id, inversion, combination mode and name, and the payload's own
    // id and inversion, are kept; a missing layer or mask does nothing.
    void updateLinearMask(const std::string& containerID, const std::string& maskID,
                          const NormalizedGradientPoints& data,
                          std::optional<MaskVisibility> visibility = std::nullopt);
    void updateRadialMask(const std::string& containerID, const std::string& maskID,
                          const NormalizedRadialGradientData& data,
                          std::optional<MaskVisibility> visibility = std::nullopt);
    void updateDrawMask(const std::string& containerID, const std::string& maskID, const DrawMaskData& data,
                        std::optional<MaskVisibility> visibility = std::nullopt);

private:
    struct Location {
        std::size_t layer = 0;
        std::size_t mask = 0;
    };
    void perform(const MaskMenuActionType& action);
    void leaveQualifier(const std::string& maskID);
    std::optional<Location> locate(const std::string& maskID) const;
    std::optional<std::size_t> layerIndex(const std::string& layerID) const;
    ImageLayers::Value* maskIn(const std::string& containerID, const std::string& maskID);
    void commitUpdate(ImageLayers::Value& mask, MaskType value, std::optional<MaskVisibility> visibility);
    ImageLayers::Value makeMask(const MaskType& type, MaskVisibility visibility,
                                ImageLayers::MaskCombinationMode mode, const std::string& baseName) const;
    ImageLayers::Value copiedMask(const ImageLayers::Value& source);
    std::string signature(const ImageLayers::Value& mask) const;
    void layersChanged();
    void clearIDsMatching(const std::vector<std::string>& ids);
    void sendMaskChanged() const;
    void changed(MaskLayersProperty property) const { m_changed.send(property); }
    bool setID(std::optional<std::string>& field, std::optional<std::string> value,
               MaskLayersProperty property);

    MaskRendererRegistry& m_registry;
    std::vector<ImageLayers::Container> m_maskLayers;
    std::optional<std::string> m_selectedMaskID;
    std::optional<std::string> m_presentedLuminanceRangeMaskID;
    std::optional<std::string> m_pickingQualifierMaskID;
    std::optional<std::string> m_qualifierEditingMaskID;
    std::string m_reloadID;
    LayeredRenderPipeline m_previewPipeline;
    ImagePtr m_previewSourceImage;
    // A preview is reused only for the very source image it was drawn over:
    // the entry watches that image without keeping it alive, so a source
    // freed and replaced by another one at the same address never matches.
    struct CachedPreview {
        std::string signature;
        std::weak_ptr<const Image> source;
        bool hadSource = false;
        ImagePtr image;

        bool drawnOver(const ImagePtr& current) const {
            return hadSource ? current && source.lock() == current : !current;
        }
    };
    std::map<std::string, CachedPreview> m_compositePreviewCache;
    std::optional<std::string> m_editMovingContainerID;
    QualifierSampler m_sampler;
    // Bindings hold this weakly.
    std::shared_ptr<MaskLayersRender*> m_self;
    mutable Signal<MaskLayersProperty> m_changed;
};

// Default mask names, before they are made unique.
std::string defaultMaskName(const MaskType& type);

} // namespace velisto
