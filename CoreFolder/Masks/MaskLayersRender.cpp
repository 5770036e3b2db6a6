/*
 * Holds the stack of mask layers and carries out the edits on it. Menu actions enter through
 * handleActions, which sends them one by one to perform; bindings and controls call the edit
 * methods directly. An edit finds its target by id, changes m_maskLayers, then calls layersChanged
 * to drop outdated previews and notify. The selected, presented, picking and editing ids live
 * beside the stack and are kept in step by select, leaveQualifier and clearIDsMatching. Draw masks
 * also have a renderer in the registry under their draw id, so copying or deleting one must go
 * through the registry too.
 */
#include "CoreFolder/Masks/MaskLayersRender.h"

#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace velisto {

using ImageLayers::Container;
using ImageLayers::MaskCombinationMode;
using ImageLayers::Value;

std::string defaultMaskName(const MaskType& type) {
    switch (type.kind()) {
    case MaskType::Kind::radial:
        return localized("Radial Mask");
    case MaskType::Kind::linear:
        return localized("Linear Mask");
    case MaskType::Kind::draw:
        return localized("Draw Mask");
    case MaskType::Kind::luminanceRange:
        return localized("HSL Qualifier");
    case MaskType::Kind::image:
        return localized("Image");
    }
    // Reached just for a kind outside the cases above, and keeps the function returning a value.
    return localized("Image");
}

// m_self is the lifetime token of the bindings: they hold it weakly, and it expires with this
// object, so a late read or write finds nothing instead of a dangling pointer. The registry is
// kept by reference, also inside the pipeline's lambda, and must outlive this object.
MaskLayersRender::MaskLayersRender(MaskRendererRegistry& registry)
    : m_registry(registry), m_reloadID(makeUUIDString()),
      // It only combines the layers' masks (no grade is rendered through it).
      m_previewPipeline(LayerGradeRendererFactory{},
                        [&registry](const std::string& id) { return registry.drawMaskImage(id); }),
      m_self(std::make_shared<MaskLayersRender*>(this)) {}

// A function-local static, created on first use and shared by all instances, so a subscriber hears
// changes from any stack and not from one in particular. layerMovingSubject works the same way.
PassthroughSubject<std::string>& MaskLayersRender::maskChangedSubject() {
    static PassthroughSubject<std::string> subject;
    return subject;
}

PassthroughSubject<MaskMovingInfo>& MaskLayersRender::layerMovingSubject() {
    static PassthroughSubject<MaskMovingInfo> subject;
    return subject;
}

Subscription MaskLayersRender::onChange(std::function<void(MaskLayersProperty)> callback) const {
    return m_changed.connect([callback = std::move(callback)](MaskLayersProperty p) { callback(p); });
}

void MaskLayersRender::sendMaskChanged() const {
    // The payload is a fresh id for each send, not the id of a mask, so it cannot be used to look
    // anything up.
    maskChangedSubject().send(makeUUIDString());
}

// Setting an equal value sends nothing and returns false. The field is written before the
// notification, so a listener reads the new value.
bool MaskLayersRender::setID(std::optional<std::string>& field, std::optional<std::string> value,
                             MaskLayersProperty property) {
    if (field == value)
        return false;
    field = std::move(value);
    changed(property);
    return true;
}

void MaskLayersRender::setSelectedMaskID(std::optional<std::string> id) {
    setID(m_selectedMaskID, std::move(id), MaskLayersProperty::selectedMaskID);
}
void MaskLayersRender::setPresentedLuminanceRangeMaskID(std::optional<std::string> id) {
    // Copied before setID overwrites it. Going from A to B or from A to none leaves A; going from
    // none to A, or setting A again, leaves nothing.
    const std::optional<std::string> left = m_presentedLuminanceRangeMaskID;
    if (setID(m_presentedLuminanceRangeMaskID, std::move(id), MaskLayersProperty::presentedLuminanceRangeMaskID) &&
        left)
        leaveQualifier(*left);
}

namespace {

// Lowers to lines the full matte of every qualifier mask `lowers` picks;
// true when one changed.
bool lowerQualifierMattes(std::vector<Container>& layers, const std::function<bool(const Value&)>& lowers) {
    bool any = false;
    for (Container& layer : layers)
        for (Value& mask : layer.masks)
            if (mask.value.luminanceRange() && mask.settings.visibility == MaskVisibility::full && lowers(mask)) {
                // Only a full matte is lowered. A mask showing just its dot stays that way.
                mask.settings.visibility = MaskVisibility::linesOnly;
                any = true;
            }
    return any;
}

} // namespace

// Picking and editing end only if they belong to this mask, so leaving one qualifier does not
// disturb another. The mask may already be deleted: then no matte is found and no layer change is
// reported.
void MaskLayersRender::leaveQualifier(const std::string& maskID) {
    if (m_pickingQualifierMaskID == maskID)
        setPickingQualifierMaskID(std::nullopt);
    if (m_qualifierEditingMaskID == maskID)
        setQualifierEditingMaskID(std::nullopt);
    if (lowerQualifierMattes(m_maskLayers, [&](const Value& mask) { return mask.id == maskID; }))
        layersChanged();
}
void MaskLayersRender::setPickingQualifierMaskID(std::optional<std::string> id) {
    setID(m_pickingQualifierMaskID, std::move(id), MaskLayersProperty::pickingQualifierMaskID);
}
void MaskLayersRender::setQualifierEditingMaskID(std::optional<std::string> id) {
    setID(m_qualifierEditingMaskID, std::move(id), MaskLayersProperty::qualifierEditingMaskID);
}
void MaskLayersRender::setEditMovingContainerID(std::optional<std::string> id) {
    setID(m_editMovingContainerID, std::move(id), MaskLayersProperty::editMovingContainerID);
}

void MaskLayersRender::renewReloadID() {
    m_reloadID = makeUUIDString();
    changed(MaskLayersProperty::reloadID);
}

// Each edit of m_maskLayers ends here, and must call this after the change, since the cache is
// pruned against the stack as it now stands. Cached previews of layers still present are kept;
// their signature decides whether they can be reused.
void MaskLayersRender::layersChanged() {
    // Previews of layers that no longer exist are never asked for again.
    std::erase_if(m_compositePreviewCache, [&](const auto& entry) { return !layerIndex(entry.first); });
    changed(MaskLayersProperty::maskLayers);
}

void MaskLayersRender::setMaskLayers(std::vector<Container> layers) {
    m_maskLayers = std::move(layers);
    // A restored or opened stack shows no matte of a qualifier whose editor
    // is not open, as leaving the editor left it.
    lowerQualifierMattes(m_maskLayers, [this](const Value& mask) {
        // A string compared with an empty optional counts as different, so with no editor open
        // each full qualifier matte is lowered.
        return mask.id != m_presentedLuminanceRangeMaskID;
    });
    layersChanged();
}

// The indices hold until a layer or mask is inserted, erased or moved, so look the id up again
// after such a change instead of keeping a Location.
std::optional<MaskLayersRender::Location> MaskLayersRender::locate(const std::string& maskID) const {
    for (std::size_t l = 0; l < m_maskLayers.size(); ++l)
        for (std::size_t m = 0; m < m_maskLayers[l].masks.size(); ++m)
            if (m_maskLayers[l].masks[m].id == maskID)
                return Location{l, m};
    return std::nullopt;
}

std::optional<std::size_t> MaskLayersRender::layerIndex(const std::string& layerID) const {
    for (std::size_t l = 0; l < m_maskLayers.size(); ++l)
        if (m_maskLayers[l].id == layerID)
            return l;
    return std::nullopt;
}

// The pointer leads into m_maskLayers and is invalid once the stack is changed. A selected id
// whose mask is gone gives null, the same as no selection. selectedMask follows the same rules.
const Container* MaskLayersRender::selectedContainer() const {
    if (!m_selectedMaskID)
        return nullptr;
    const auto found = locate(*m_selectedMaskID);
    return found ? &m_maskLayers[found->layer] : nullptr;
}

const Value* MaskLayersRender::selectedMask() const {
    if (!m_selectedMaskID)
        return nullptr;
    const auto found = locate(*m_selectedMaskID);
    return found ? &m_maskLayers[found->layer].masks[found->mask] : nullptr;
}

std::optional<ValueBinding<SliderConfig>> MaskLayersRender::selectedMaskFeatherSlider() {
    const Value* mask = selectedMask();
    if (!mask || !mask->value.radial())
        return std::nullopt;
    // The closures keep the mask's id and not a pointer, because the vectors may reallocate or
    // reorder between calls. Looking it up each time also lets the binding follow a mask that has
    // moved.
    std::weak_ptr<MaskLayersRender*> weak = m_self;
    const std::string maskID = mask->id;
    const double captured = mask->value.radial()->feathering;
    // Reads the mask as it is now, so an undo or another writer shows at
    // once; the captured value only stands in once the mask is gone.
    auto read = [weak, maskID, captured] {
        SliderConfig slider(AdjustmentType::feathering);
        slider.currentValue = captured;
        auto self = weak.lock();
        if (!self)
            return slider;
        const auto at = (*self)->locate(maskID);
        if (!at)
            return slider;
        // If the mask has been given another type meanwhile, the captured feathering stays in the
        // slider.
        if (const auto* radial = (*self)->m_maskLayers[at->layer].masks[at->mask].value.radial())
            slider.currentValue = radial->feathering;
        return slider;
    };
    return ValueBinding<SliderConfig>{std::move(read), [weak, maskID](const SliderConfig& written) {
                                          auto self = weak.lock();
                                          if (!self)
                                              return;
                                          MaskLayersRender& stack = **self;
                                          const auto found = stack.locate(maskID);
                                          if (!found)
                                              return;
                                          Value& target = stack.m_maskLayers[found->layer].masks[found->mask];
                                          // A write to a mask that is no longer radial is dropped.
                                          // Otherwise the change is reported even when the
                                          // feathering is the same as before.
                                          if (auto* radial = target.value.radial()) {
                                              radial->feathering = written.currentValue;
                                              stack.layersChanged();
                                          }
                                      }};
}

std::optional<ValueBinding<LuminanceRangeMaskData>>
MaskLayersRender::luminanceRangeData(const std::string& maskID) {
    const auto found = locate(maskID);
    if (!found)
        return std::nullopt;
    const LuminanceRangeMaskData* data = m_maskLayers[found->layer].masks[found->mask].value.luminanceRange();
    if (!data)
        return std::nullopt;
    // Same scheme as the feather slider: a weak link, a lookup by id at each call, and the
    // captured data as the answer once the mask or its qualifier is gone.
    std::weak_ptr<MaskLayersRender*> weak = m_self;
    const LuminanceRangeMaskData captured = *data;
    return ValueBinding<LuminanceRangeMaskData>{
        [weak, maskID, captured] {
            auto self = weak.lock();
            if (!self)
                return captured;
            const auto at = (*self)->locate(maskID);
            if (!at)
                return captured;
            const auto* current = (*self)->m_maskLayers[at->layer].masks[at->mask].value.luminanceRange();
            return current ? *current : captured;
        },
        [weak, maskID](const LuminanceRangeMaskData& written) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto at = (*self)->locate(maskID);
            if (!at)
                return;
            Value& target = (*self)->m_maskLayers[at->layer].masks[at->mask];
            if (!target.value.luminanceRange())
                return;
            // The whole value is replaced, inversion included, so a writer should start from what
            // the binding reads and not from fresh data.
            target.value = MaskType(written);
            (*self)->layersChanged();
        }};
}

// Reads fall back on the layer as it was when the binding was made. Writes replace the whole
// container at the place found by the original id, so `written` must keep that id, or later reads
// and writes through this binding will no longer find the layer.
ValueBinding<Container> MaskLayersRender::binding(const Container& layer) {
    std::weak_ptr<MaskLayersRender*> weak = m_self;
    return {[weak, layer] {
                auto self = weak.lock();
                if (!self)
                    return layer;
                const auto index = (*self)->layerIndex(layer.id);
                return index ? (*self)->m_maskLayers[*index] : layer;
            },
            [weak, id = layer.id](const Container& written) {
                auto self = weak.lock();
                if (!self)
                    return;
                const auto index = (*self)->layerIndex(id);
                if (!index)
                    return;
                (*self)->m_maskLayers[*index] = written;
                (*self)->layersChanged();
            }};
}

// Builds a text that differs when something the preview depends on differs. A draw mask adds its
// renderer's content version, so new content shows up even when the mask's value is equal. A mask
// without a renderer counts as version 0.
std::string MaskLayersRender::signature(const Value& mask) const {
    std::string out = mask.id + "|" + std::to_string(hashValue(mask.value)) + "|" +
                      std::string(ImageLayers::combinationModeName(mask.combinationMode)) + "|" +
                      (mask.isInverted ? "true" : "false") + "|" +
                      std::string(visibilityName(mask.settings.visibility));
    if (const DrawMaskData* draw = mask.value.draw()) {
        const auto renderer = m_registry.renderer(draw->id);
        out += "|d" + std::to_string(renderer ? renderer->contentVersion() : 0);
    }
    return out;
}

ImagePtr MaskLayersRender::compositeMaskPreview(const Container& layer, SizeF size) {
    std::string key;
    for (const Value& mask : layer.masks)
        key += (key.empty() ? "" : ",") + signature(mask);
    // The preview depends on where it is drawn too, and over what (the
    // entry's source).
    key += "@" + std::to_string(size.width) + "x" + std::to_string(size.height);
    const auto cached = m_compositePreviewCache.find(layer.id);
    if (cached != m_compositePreviewCache.end() && cached->second.signature == key &&
        cached->second.drawnOver(m_previewSourceImage))
        return cached->second.image;
    ImagePtr image = m_previewPipeline.combinedMaskImage(layer.masks, m_previewSourceImage, size);
    // `layer` may be a caller's copy of a layer that has left the stack; caching it would keep an
    // entry until the next layersChanged. When no image comes back, the old entry is dropped so
    // that a stale preview is not left behind.
    if (image && layerIndex(layer.id))
        m_compositePreviewCache[layer.id] = {key, m_previewSourceImage, m_previewSourceImage != nullptr,
                                             image};
    else
        m_compositePreviewCache.erase(layer.id);
    return image;
}

// The bare base is used if free, even when numbered names exist. Otherwise the lowest free number
// is added: with "Radial Mask", "Radial Mask 1" and "Radial Mask 3 Copy" in the stack, 1 and 3 are
// used and the result is "Radial Mask 2".
std::string MaskLayersRender::uniqueLayerName(const std::string& base) const {
    std::set<std::string> names;
    for (const Container& layer : m_maskLayers)
        for (const Value& mask : layer.masks)
            names.insert(mask.layerName);
    if (!names.contains(base))
        return base;
    std::set<long long> used;
    const std::string prefix = base + " ";
    for (const std::string& name : names) {
        if (name == base || !name.starts_with(prefix))
            continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        // Only the first word after the base counts, which is how a copy's name still reserves its
        // number.
        rest = rest.substr(0, rest.find(' '));
        // from_chars does not accept a leading plus sign, so it is removed by hand.
        if (!rest.empty() && rest.front() == '+')
            rest.remove_prefix(1);
        long long number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        // The whole word must be a number: "2nd" stops early and reserves nothing, and a number
        // too large for long long is reported as an error and skipped.
        if (error == std::errc() && end == rest.data() + rest.size())
            used.insert(number);
    }
    // The first number that neither counts as used nor forms a name in use.
    for (long long k = 1;; ++k)
        if (!used.contains(k) && !names.contains(prefix + std::to_string(k)))
            return prefix + std::to_string(k);
}

// Builds the mask without adding it. The name is unique against the stack at this moment, so when
// making several masks insert each before making the next.
Value MaskLayersRender::makeMask(const MaskType& type, MaskVisibility visibility, MaskCombinationMode mode,
                                 const std::string& baseName) const {
    Value mask;
    mask.id = makeUUIDString();
    mask.settings = {makeUUIDString(), visibility};
    mask.value = type;
    mask.isInverted = false;
    mask.combinationMode = mode;
    mask.layerName = uniqueLayerName(baseName);
    return mask;
}

void MaskLayersRender::addNewMaskLayer(const MaskType& type) {
    const std::string base =
        type.kind() == MaskType::Kind::image ? localized("Image Edit Layer") : defaultMaskName(type);
    Value mask = makeMask(type, MaskVisibility::full, MaskCombinationMode::intersect, base);
    // Kept because `mask` is moved into the layer before its id is needed for selection.
    const std::string maskID = mask.id;
    Container layer;
    layer.masks = {std::move(mask)};
    layer.filter = std::make_shared<EditorFilters>();
    layer.id = makeUUIDString();
    m_maskLayers.push_back(std::move(layer));
    // Announced before the selection, so a listener to the new selected id already finds the mask
    // in the stack.
    layersChanged();
    select(maskID);
    // select has already closed any other qualifier and lowered its matte. The new one keeps its
    // full matte, since its own editor is now the open one.
    if (type.kind() == MaskType::Kind::luminanceRange)
        setPresentedLuminanceRangeMaskID(maskID);
}

void MaskLayersRender::addImageEditLayer() {
    addNewMaskLayer(MaskType(ImageMask{}));
}

void MaskLayersRender::addMask(const std::string& layerID, const MaskType& type,
                               MaskCombinationMode combination) {
    const auto index = layerIndex(layerID);
    // An image edit layer takes no further masks, and the request is ignored without a
    // notification.
    if (!index || m_maskLayers[*index].isImageEditLayer())
        return;
    Container& layer = m_maskLayers[*index];
    // The new mask joins with a full matte only if the layer is enabled and a sibling already
    // shows one, so adding to a layer with no matte on show does not bring one up.
    const bool anyFull = std::ranges::any_of(
        layer.masks, [](const Value& mask) { return mask.settings.visibility == MaskVisibility::full; });
    const MaskVisibility visibility =
        layer.isEnabled && anyFull ? MaskVisibility::full : MaskVisibility::linesOnly;
    Value mask = makeMask(type, visibility, combination, defaultMaskName(type));
    const std::string maskID = mask.id;
    // New masks go to the front, so index 0 is the latest added. The layer order is the opposite:
    // addNewMaskLayer appends at the end.
    layer.masks.insert(layer.masks.begin(), std::move(mask));
    layersChanged();
    select(maskID);
    if (type.kind() == MaskType::Kind::luminanceRange)
        setPresentedLuminanceRangeMaskID(maskID);
}

// Each qualifier mode survives only if it already belongs to the newly selected mask. Closing the
// presented one goes through leaveQualifier, which may also end picking and editing for it; the
// checks below then find nothing left to do. Passing none closes them all.
void MaskLayersRender::select(std::optional<std::string> maskID) {
    setSelectedMaskID(maskID);
    if (m_presentedLuminanceRangeMaskID != maskID)
        setPresentedLuminanceRangeMaskID(std::nullopt);
    if (m_pickingQualifierMaskID != maskID)
        setPickingQualifierMaskID(std::nullopt);
    if (m_qualifierEditingMaskID != maskID)
        setQualifierEditingMaskID(std::nullopt);
}

void MaskLayersRender::setFilters(std::shared_ptr<EditorFilters> filters, const std::string& layerID) {
    const auto index = layerIndex(layerID);
    // A null store is refused like an unknown layer, so this method cannot leave a layer without
    // filters. An accepted store is shared, not copied: whoever else holds it edits this layer as
    // well.
    if (!index || !filters) {
        VELISTO_LOG_WARNING("⚠️ Container with ID ", layerID, " not found");
        return;
    }
    m_maskLayers[*index].filter = std::move(filters);
    layersChanged();
}

// Meant to run after the masks have left the stack. Closing the presented qualifier then finds no
// matte to lower, so the deletion is not reported a second time.
void MaskLayersRender::clearIDsMatching(const std::vector<std::string>& ids) {
    const auto matches = [&](const std::optional<std::string>& field) {
        return field && std::ranges::find(ids, *field) != ids.end();
    };
    if (matches(m_selectedMaskID))
        setSelectedMaskID(std::nullopt);
    if (matches(m_presentedLuminanceRangeMaskID))
        setPresentedLuminanceRangeMaskID(std::nullopt);
    if (matches(m_pickingQualifierMaskID))
        setPickingQualifierMaskID(std::nullopt);
    if (matches(m_qualifierEditingMaskID))
        setQualifierEditingMaskID(std::nullopt);
}

// A layer that loses its last mask goes with it, filters included. `id` is read again after the
// erase, so it must not refer to the string inside the mask being deleted.
void MaskLayersRender::deleteMask(const std::string& id) {
    const auto found = locate(id);
    if (!found)
        return;
    Container& layer = m_maskLayers[found->layer];
    // Done before the erase, because `draw` points into the mask.
    if (const DrawMaskData* draw = layer.masks[found->mask].value.draw())
        m_registry.unregister(draw->id);
    layer.masks.erase(layer.masks.begin() + static_cast<std::ptrdiff_t>(found->mask));
    if (layer.masks.empty())
        m_maskLayers.erase(m_maskLayers.begin() + static_cast<std::ptrdiff_t>(found->layer));
    layersChanged();
    clearIDsMatching({id});
}

void MaskLayersRender::deleteLayer(const std::string& layerID) {
    const auto index = layerIndex(layerID);
    if (!index)
        return;
    // The ids are gathered before the erase; afterwards nothing would tell which selection or
    // qualifier ids belonged to this layer.
    std::vector<std::string> maskIDs;
    for (const Value& mask : m_maskLayers[*index].masks) {
        maskIDs.push_back(mask.id);
        if (const DrawMaskData* draw = mask.value.draw())
            m_registry.unregister(draw->id);
    }
    m_maskLayers.erase(m_maskLayers.begin() + static_cast<std::ptrdiff_t>(*index));
    layersChanged();
    clearIDsMatching(maskIDs);
}

// Takes a mask's id but resets the filters of its whole layer, so sibling masks are affected too.
// A new store replaces the old one instead of being cleared in place, so another holder of the old
// store keeps its values.
void MaskLayersRender::resetEdits(const std::string& maskID) {
    const auto found = locate(maskID);
    if (!found)
        return;
    m_maskLayers[found->layer].filter = std::make_shared<EditorFilters>();
    layersChanged();
}

Value MaskLayersRender::copiedMask(const Value& source) {
    Value copy = source;
    copy.id = makeUUIDString();
    // A copy is a mask of its own: its settings are not the source's.
    copy.settings.id = makeUUIDString();
    if (DrawMaskData* draw = copy.value.draw()) {
        // Saved before the draw id is replaced, since the registry needs both ids to give the copy
        // a renderer of its own. Sharing one id would tie both masks to the same renderer, and
        // deleting either would unregister it for both.
        const std::string sourceDrawID = draw->id;
        draw->id = makeUUIDString();
        m_registry.duplicateRenderer(sourceDrawID, draw->id);
    }
    // This does not go through uniqueLayerName, so copying the same mask twice gives two equal
    // names. Identify masks by id, not by name.
    copy.layerName = source.layerName + " Copy";
    return copy;
}

void MaskLayersRender::duplicateMask(const std::string& id) {
    const auto found = locate(id);
    if (!found)
        return;
    // The copy is complete before the insert, which may reallocate the vector holding the source.
    // It goes to the front, not next to its source.
    Value copy = copiedMask(m_maskLayers[found->layer].masks[found->mask]);
    const std::string copyID = copy.id;
    auto& masks = m_maskLayers[found->layer].masks;
    masks.insert(masks.begin(), std::move(copy));
    layersChanged();
    select(copyID);
}

void MaskLayersRender::duplicateLayer(const std::string& layerID) {
    const auto index = layerIndex(layerID);
    // A layer without masks is refused because the first copied mask is selected at the end.
    if (!index || m_maskLayers[*index].masks.empty())
        return;
    const Container source = m_maskLayers[*index];
    Container copy;
    for (const Value& mask : source.masks)
        copy.masks.push_back(copiedMask(mask));
    // Its own store with the same values: editing the copy leaves the source alone.
    copy.filter = source.filter ? copyFilterStore(*source.filter) : std::make_shared<EditorFilters>();
    copy.id = makeUUIDString();
    copy.layerName = source.layerName.value_or(source.displayName()) + " Copy";
    // The copy is switched on even if its source is off.
    copy.isEnabled = true;
    const std::string firstID = copy.masks.front().id;
    // Placed right after its source in the stack, which is right before it in the menu.
    m_maskLayers.insert(m_maskLayers.begin() + static_cast<std::ptrdiff_t>(*index) + 1, std::move(copy));
    layersChanged();
    select(firstID);
}

void MaskLayersRender::moveMask(const std::string& id, int offset) {
    const auto found = locate(id);
    if (!found)
        return;
    auto& masks = m_maskLayers[found->layer].masks;
    // Computed as a signed number so that index 0 with offset -1 gives -1 and is refused, instead
    // of wrapping round to a huge index.
    const long target = static_cast<long>(found->mask) + offset;
    if (target < 0 || target >= static_cast<long>(masks.size()))
        return;
    // The two masks change places and those between them stay. With A, B, C, moving A by 2 gives
    // C, B, A.
    std::swap(masks[found->mask], masks[static_cast<std::size_t>(target)]);
    layersChanged();
}

void MaskLayersRender::moveLayer(const std::string& layerID, int offset) {
    const auto index = layerIndex(layerID);
    if (!index)
        return;
    // The menu lists layers last first, so +1 moves towards the start.
    const long target = static_cast<long>(*index) - offset;
    if (target < 0 || target >= static_cast<long>(m_maskLayers.size()))
        return;
    std::swap(m_maskLayers[*index], m_maskLayers[static_cast<std::size_t>(target)]);
    layersChanged();
}

void MaskLayersRender::setCombinationMode(const std::string& maskID, MaskCombinationMode mode) {
    const auto found = locate(maskID);
    if (!found)
        return;
    m_maskLayers[found->layer].masks[found->mask].combinationMode = mode;
    layersChanged();
}

void MaskLayersRender::toggleLayerEdits(const std::string& layerID) {
    const auto index = layerIndex(layerID);
    if (!index)
        return;
    m_maskLayers[*index].isEnabled = !m_maskLayers[*index].isEnabled;
    layersChanged();
    // Renewed after the flag has changed, so an observer of the reload id already sees the new
    // state.
    renewReloadID();
}

// Hiding leaves the mask's dot, and showing always brings the full matte, so a mask that showed
// lines only does not return to that by being hidden and shown.
void MaskLayersRender::setMaskShown(const std::string& id, bool shown) {
    setMaskVisibility(id, shown ? MaskVisibility::full : MaskVisibility::dotOnly);
}

void MaskLayersRender::setMaskVisibility(const std::string& maskID, MaskVisibility visibility) {
    const auto found = locate(maskID);
    if (!found)
        return;
    MaskVisibility& stored = m_maskLayers[found->layer].masks[found->mask].settings.visibility;
    if (stored == visibility)
        return;
    stored = visibility;
    layersChanged();
}

// Replaces everything, including the type, the inversion and the ids inside the value. The update
// methods for a single type below keep the stored id instead.
void MaskLayersRender::setMaskValue(const std::string& maskID, const MaskType& value) {
    const auto found = locate(maskID);
    if (!found)
        return;
    Value& mask = m_maskLayers[found->layer].masks[found->mask];
    if (mask.value == value)
        return;
    mask.value = value;
    layersChanged();
}

// Searches the named layer alone, so a mask that has moved to another layer is not found. The
// pointer is valid until that layer's masks or the stack change.
Value* MaskLayersRender::maskIn(const std::string& containerID, const std::string& maskID) {
    const auto l = layerIndex(containerID);
    if (!l)
        return nullptr;
    for (Value& mask : m_maskLayers[*l].masks)
        if (mask.id == maskID)
            return &mask;
    return nullptr;
}

void MaskLayersRender::commitUpdate(Value& mask, MaskType value, std::optional<MaskVisibility> visibility) {
    // No visibility given means leave it as it is. Value and visibility are compared first and
    // stored together, so a control repeating the same geometry sends nothing and a change of both
    // sends one notification.
    const bool visibilityChanged = visibility && *visibility != mask.settings.visibility;
    if (!visibilityChanged && mask.value == value)
        return;
    mask.value = std::move(value);
    if (visibility)
        mask.settings.visibility = *visibility;
    layersChanged();
}

void MaskLayersRender::updateLinearMask(const std::string& containerID, const std::string& maskID,
                                        const NormalizedGradientPoints& data,
                                        std::optional<MaskVisibility> visibility) {
    Value* mask = maskIn(containerID, maskID);
    // A mask of another type gives null here as well, so linear data cannot overwrite it.
    const NormalizedGradientPoints* stored = mask ? mask->value.linear() : nullptr;
    if (!stored)
        return;
    NormalizedGradientPoints next = data;
    // Id and inversion come from the stored mask. A control that still holds data from before
    // invertMask can thus move the gradient without undoing the inversion.
    next.id = stored->id;
    next.isInverted = stored->isInverted;
    commitUpdate(*mask, next, visibility);
}

void MaskLayersRender::updateRadialMask(const std::string& containerID, const std::string& maskID,
                                        const NormalizedRadialGradientData& data,
                                        std::optional<MaskVisibility> visibility) {
    Value* mask = maskIn(containerID, maskID);
    const NormalizedRadialGradientData* stored = mask ? mask->value.radial() : nullptr;
    if (!stored)
        return;
    NormalizedRadialGradientData next = data;
    // As for linear masks, the caller's id and inversion are ignored; centre, radii and feathering
    // are taken from `data`.
    next.id = stored->id;
    next.isInverted = stored->isInverted;
    commitUpdate(*mask, next, visibility);
}

void MaskLayersRender::updateDrawMask(const std::string& containerID, const std::string& maskID,
                                      const DrawMaskData& data, std::optional<MaskVisibility> visibility) {
    Value* mask = maskIn(containerID, maskID);
    // Unlike linear and radial data, a draw mask is inverted by a flag on the mask itself, which
    // this update leaves alone, so just the id has to be carried over.
    const DrawMaskData* stored = mask ? mask->value.draw() : nullptr;
    if (!stored)
        return;
    // The id keys the mask's brush renderer.
    DrawMaskData next = data;
    next.id = stored->id;
    commitUpdate(*mask, next, visibility);
}

void MaskLayersRender::invertMask(const std::string& id) {
    const auto found = locate(id);
    if (!found)
        return;
    // Where the flag lives depends on the type: inside the value for radial, linear and qualifier
    // masks, on the mask for draw masks. An image mask has nothing to flip and returns without a
    // notification.
    Value& mask = m_maskLayers[found->layer].masks[found->mask];
    if (auto* radial = mask.value.radial())
        radial->isInverted = !radial->isInverted;
    else if (auto* linear = mask.value.linear())
        linear->isInverted = !linear->isInverted;
    else if (auto* range = mask.value.luminanceRange())
        range->isInverted = !range->isInverted;
    else if (mask.value.draw())
        mask.isInverted = !mask.isInverted;
    else
        return;
    layersChanged();
}

void MaskLayersRender::hideFullMaskOverlays() {
    if (!m_selectedMaskID)
        return;
    const auto found = locate(*m_selectedMaskID);
    if (!found)
        return;
    bool any = false;
    // Covers each mask in the selected mask's layer, not just the selected one. Masks showing
    // lines or a dot are left as they are, and the whole pass is reported once.
    for (Value& mask : m_maskLayers[found->layer].masks) {
        if (mask.settings.visibility == MaskVisibility::full) {
            mask.settings.visibility = MaskVisibility::linesOnly;
            any = true;
        }
    }
    if (!any)
        return;
    layersChanged();
    // Sent here because this method is not reached through handleActions, which would otherwise
    // send it.
    sendMaskChanged();
}

// Each early return leaves picking switched on and the mask unchanged, so after a failed sample
// the next touch can try again. Only a successful pick stores the result and ends picking.
void MaskLayersRender::pickQualifierColor(const std::string& maskID, PointF point) {
    if (!m_previewSourceImage)
        return;
    const auto found = locate(maskID);
    if (!found)
        return;
    Value& mask = m_maskLayers[found->layer].masks[found->mask];
    const LuminanceRangeMaskData* data = mask.value.luminanceRange();
    if (!data)
        return;
    const auto pixels = m_sampler.pixels(m_previewSourceImage);
    if (!pixels)
        return;
    const auto picked = sampledQualifier(*data, *pixels, point);
    if (!picked)
        return;
    // `data` points into the value replaced here and must not be used after this line.
    mask.value = MaskType(*picked);
    layersChanged();
    setPickingQualifierMaskID(std::nullopt);
    sendMaskChanged();
}

void MaskLayersRender::handleAction(const MaskMenuActionType& action) {
    handleActions({action});
}

// The actions run in order and see each other's results. Pruning and the change message come once
// at the end: three actions give one of each, after the stack has reached its final state. The
// message is sent even if no action changed anything.
void MaskLayersRender::handleActions(const std::vector<MaskMenuActionType>& actions) {
    for (const MaskMenuActionType& action : actions)
        perform(action);
    m_registry.pruneRenderers(m_maskLayers);
    sendMaskChanged();
}

void MaskLayersRender::perform(const MaskMenuActionType& action) {
    using Kind = MaskMenuActionType::Kind;
    // A copy of the id, so it stays valid while the mask or layer it names is being deleted.
    const std::string id = action.id.value_or("");
    switch (action.kind) {
    case Kind::addMaskToLayer:
        addMask(id, action.maskType, action.mode);
        break;
    case Kind::remove:
        // One action serves both kinds: the id is tried as a layer first and taken as a mask's if
        // no layer has it. Kind::move does the same.
        if (layerIndex(id))
            deleteLayer(id);
        else
            deleteMask(id);
        break;
    case Kind::resetEdits:
        resetEdits(id);
        break;
    case Kind::duplicate:
        duplicateMask(id);
        break;
    case Kind::duplicateLayer:
        duplicateLayer(id);
        break;
    case Kind::hideMask:
        setMaskShown(id, false);
        break;
    case Kind::showMask:
        setMaskShown(id, true);
        break;
    case Kind::invertMask:
        invertMask(id);
        break;
    case Kind::toggleLayerEdits:
        toggleLayerEdits(id);
        break;
    case Kind::setMaskCombination:
        setCombinationMode(id, action.mode);
        break;
    case Kind::move:
        if (layerIndex(id))
            moveLayer(id, action.offset);
        else
            moveMask(id, action.offset);
        break;
    case Kind::selectLayer:
        // Passes the optional itself rather than `id`, so an action without an id clears the
        // selection. The id is looked up among masks, since selectedMask searches there.
        select(action.id);
        break;
    case Kind::addNewLinearMask:
        addNewMaskLayer(MaskType(NormalizedGradientPoints{makeUUIDString(), {0.5, 0.3}, {0.5, 0.5}, false}));
        break;
    case Kind::addNewRadialMask:
        // viewGeometry shows this as a circle in the middle of the medium with a radius of a
        // quarter of its width, for example 75 points on a medium 300 wide.
        addNewMaskLayer(
            MaskType(NormalizedRadialGradientData{makeUUIDString(), {0.5, 0.5}, 0.25f, 0.25f, 0, 0, false}));
        break;
    case Kind::addNewDrawMask:
        // The fresh draw id is what the registry will know this mask's renderer by, so it must not
        // be shared with another mask.
        addNewMaskLayer(MaskType(DrawMaskData{makeUUIDString(), {0.5, 0.3}}));
        break;
    case Kind::addNewImageMask:
        addImageEditLayer();
        break;
    case Kind::addNewLuminanceRangeMask:
        addNewMaskLayer(MaskType(LuminanceRangeMaskData{}));
        break;
    case Kind::divider:
        break;
    }
}

} // namespace velisto
