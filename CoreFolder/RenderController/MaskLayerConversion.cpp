/*
 * Turns live mask layers into saved records and back. Saving is a direct walk: savedMaskLayers
 * takes each container through savedMaskLayer, which reads the store for filter values and
 * switched-off state. Opening is a chain of callbacks: makeMaskLayers puts the job into one shared
 * OpenState, openNext hands a new store to the apply function, and when that reports back,
 * liveLayer builds the container and openNext goes on to the next layer.
 */
#include "CoreFolder/RenderController/MaskLayerConversion.h"

#include "Presets/SavedEdit/StoreConversion.h"
#include "TuCommon/Uuid.h"

namespace velisto {
namespace {

using Saved = SavedMaskLayersModel;

ImageLayers::MaskCombinationMode combinationMode(std::string_view text) {
    if (text == "add")
        return ImageLayers::MaskCombinationMode::add;
    if (text == "subtract")
        return ImageLayers::MaskCombinationMode::subtract;
    return ImageLayers::MaskCombinationMode::intersect;
}

MaskVisibility visibility(std::string_view text) {
    if (text == "full")
        return MaskVisibility::full;
    if (text == "dotOnly")
        return MaskVisibility::dotOnly;
    return MaskVisibility::linesOnly;
}

std::string_view savedVisibility(MaskVisibility visibility) {
    return visibility == MaskVisibility::dotOnly ? "dotOnly" : "linesOnly";
}

// Falls back to a default grading when the record holds another payload, so callers can use
// disabledStyles without a check of their own.
EditorFilterValue::ColorGrading colorGrading(const EditorFilters& store) {
    const auto record = store.get(FilterProperty::colorGrade);
    const auto* grading = record.value.get<EditorFilterValue::ColorGrading>();
    return grading ? *grading : EditorFilterValue::ColorGrading{};
}

// The records are filled by position, so the values must follow the member order of the Saved
// types; two swapped numbers would still compile and be saved under the wrong names. A type that
// is none of the four tested shapes is saved as an image mask.
Saved::MaskTypeValue savedShape(const MaskType& type) {
    if (const auto* radial = type.radial())
        return Saved::Radial{radial->center.x,    radial->center.y,   radial->radiusX,   radial->radiusY,
                             radial->innerRadius, radial->feathering, radial->isInverted};
    if (const auto* linear = type.linear())
        return Saved::Linear{linear->center.x, linear->center.y, linear->end.x, linear->end.y,
                             linear->isInverted};
    if (const auto* draw = type.draw())
        return Saved::Draw{draw->id, draw->lastPos.x, draw->lastPos.y};
    if (const auto* range = type.luminanceRange())
        return Saved::LuminanceRange{
            range->low,         range->high,       range->feather,   range->isInverted, range->lumEnabled,
            range->featherHigh, range->hueEnabled, range->hueCenter, range->hueWidth,   range->hueSoft,
            range->satEnabled,  range->satLow,     range->satHigh,   range->satSoftLow, range->satSoftHigh,
            range->cleanBlack,  range->cleanWhite, range->blur,      range->preFilter,  range->blackClip,
            range->whiteClip,   range->inOutRatio};
    return Saved::Image{};
}

// An optional field missing from the saved record keeps the default of the freshly made data,
// except for the upper feather and the four clean and clip values, which have rules of their own.
LuminanceRangeMaskData liveLuminanceRange(const Saved::LuminanceRange& saved) {
    LuminanceRangeMaskData data; // fresh id, default optional values
    data.low = saved.low;
    data.high = saved.high;
    data.feather = saved.feather;
    data.isInverted = saved.isInverted;
    data.lumEnabled = saved.lumEnabled.value_or(data.lumEnabled);
    // With no upper feather saved, the one feather serves both ends: feather 0.2 alone gives
    // feather and featherHigh 0.2 each.
    data.featherHigh = saved.featherHigh.value_or(saved.feather);
    data.hueEnabled = saved.hueEnabled.value_or(data.hueEnabled);
    data.hueCenter = saved.hueCenter.value_or(data.hueCenter);
    data.hueWidth = saved.hueWidth.value_or(data.hueWidth);
    data.hueSoft = saved.hueSoft.value_or(data.hueSoft);
    data.satEnabled = saved.satEnabled.value_or(data.satEnabled);
    data.satLow = saved.satLow.value_or(data.satLow);
    data.satHigh = saved.satHigh.value_or(data.satHigh);
    data.satSoftLow = saved.satSoftLow.value_or(data.satSoftLow);
    data.satSoftHigh = saved.satSoftHigh.value_or(data.satSoftHigh);
    data.preFilter = saved.preFilter.value_or(data.preFilter);
    data.blur = saved.blur.value_or(data.blur);
    data.inOutRatio = saved.inOutRatio.value_or(data.inOutRatio);
    // Older records kept the clip points in the clean fields.
    if (!saved.blackClip && !saved.whiteClip) {
        // A saved cleanBlack of 0.1 with neither clip point present becomes blackClip 0.1, and
        // cleanBlack itself is cleared so that the value does not count twice.
        data.blackClip = saved.cleanBlack.value_or(0);
        data.whiteClip = saved.cleanWhite.value_or(0);
        data.cleanBlack = 0;
        data.cleanWhite = 0;
    } else {
        // One clip point is enough to read all four fields under their own names: blackClip 0.05
        // without a whiteClip opens with whiteClip 0, and cleanWhite is not moved.
        data.cleanBlack = saved.cleanBlack.value_or(0);
        data.cleanWhite = saved.cleanWhite.value_or(0);
        data.blackClip = saved.blackClip.value_or(0);
        data.whiteClip = saved.whiteClip.value_or(0);
    }
    return data;
}

// Expects the store to hold the saved filter values already. The switched-off styles sit inside
// the colour-grade record, so they are merged into it here; set any earlier, they could be
// overwritten when the filters are applied.
ImageLayers::Container liveLayer(const Saved::Layer& saved, std::shared_ptr<EditorFilters> store) {
    if (saved.disabledState) {
        store->setDisabled(saved.disabledState->filters);
        auto record = store->get(FilterProperty::colorGrade);
        auto grading = colorGrading(*store);
        grading.disabledStyles = saved.disabledState->colorGradeStyles;
        record.value = grading;
        store->set(FilterProperty::colorGrade, record);
    }
    ImageLayers::Container layer;
    layer.filter = std::move(store);
    layer.id = saved.id;
    layer.layerName = saved.layerName;
    layer.isEnabled = saved.isEnabled;
    for (const Saved::Mask& mask : saved.masks)
        layer.masks.push_back(ImageLayers::Value{
            mask.id, MaskSettings{makeUUIDString(), visibility(mask.visibility)}, maskType(mask.type),
            mask.isInverted, combinationMode(mask.combinationMode), mask.layerName});
    return layer;
}

// Shared with the pending callback, so the job outlives the call that started it when apply
// finishes later. The finished layers also serve as the progress count.
struct OpenState {
    Saved saved;
    ApplySavedFilters apply;
    std::function<void(std::vector<ImageLayers::Container>)> done;
    std::vector<ImageLayers::Container> layers;
};

// The next index is the number of layers already built: with three saved layers, sizes 0, 1 and 2
// each start one and size 3 ends the chain. Apply has to call back exactly once per layer: a
// second call would append the layer again, and without a call the chain stops before done.
void openNext(std::shared_ptr<OpenState> state) {
    const std::size_t index = state->layers.size();
    if (index == state->saved.layers.size()) {
        auto done = std::move(state->done);
        done(std::move(state->layers));
        return;
    }
    auto store = std::make_shared<EditorFilters>();
    const Saved::Layer& layer = state->saved.layers[index];
    // The callback holds the state, which keeps the filters passed by reference alive for as long
    // as the callback itself is held.
    state->apply(layer.filters, store, [state, store, index] {
        state->layers.push_back(liveLayer(state->saved.layers[index], store));
        openNext(state);
    });
}

} // namespace

SavedMaskLayersModel::Layer savedMaskLayer(const ImageLayers::Container& container) {
    Saved::Layer layer;
    layer.id = container.id;
    layer.layerName = container.layerName;
    layer.isEnabled = container.isEnabled;
    const EditorFilters& store = *container.filter;
    layer.filters = savableModel(store, SavableFiltersModel{});
    for (const ImageLayers::Value& mask : container.masks)
        layer.masks.push_back(Saved::Mask{mask.id, mask.layerName, mask.isInverted,
                                          std::string(ImageLayers::combinationModeName(mask.combinationMode)),
                                          std::string(savedVisibility(mask.settings.visibility)),
                                          savedShape(mask.value)});
    layer.disabledState = disabledFilterState(store);
    return layer;
}

std::optional<DisabledFilterState> disabledFilterState(const EditorFilters& store) {
    DisabledFilterState disabled{store.disabled(), colorGrading(store).disabledStyles};
    // With no state returned, liveLayer leaves the colour-grade record as the saved filters set
    // it.
    if (disabled.empty())
        return std::nullopt;
    return disabled;
}

SavedMaskLayersModel savedMaskLayers(const std::vector<ImageLayers::Container>& layers) {
    SavedMaskLayersModel saved;
    for (const ImageLayers::Container& layer : layers)
        saved.layers.push_back(savedMaskLayer(layer));
    return saved;
}

MaskType maskType(const SavedMaskLayersModel::MaskTypeValue& saved) {
    return std::visit(
        [](const auto& record) -> MaskType {
            using R = std::decay_t<decltype(record)>;
            // The last branch takes whatever alternative is not named before it, so a shape added
            // to the variant would compile and open as an image mask until it gets a branch of its
            // own.
            if constexpr (std::is_same_v<R, Saved::Radial>)
                return NormalizedRadialGradientData{makeUUIDString(),
                                                    PointF{record.centerX, record.centerY},
                                                    static_cast<float>(record.radiusX),
                                                    static_cast<float>(record.radiusY),
                                                    static_cast<float>(record.innerRadius),
                                                    record.feathering,
                                                    record.isInverted};
            else if constexpr (std::is_same_v<R, Saved::Linear>)
                return NormalizedGradientPoints{makeUUIDString(), PointF{record.centerX, record.centerY},
                                                PointF{record.endX, record.endY}, record.isInverted};
            else if constexpr (std::is_same_v<R, Saved::Draw>)
                return DrawMaskData{record.id, PointF{record.lastPosX, record.lastPosY}};
            else if constexpr (std::is_same_v<R, Saved::LuminanceRange>)
                return liveLuminanceRange(record);
            else
                return ImageMask{};
        },
        saved);
}

void makeMaskLayers(const SavedMaskLayersModel& saved, ApplySavedFilters apply,
                    std::function<void(std::vector<ImageLayers::Container>)> done) {
    if (saved.layers.empty()) {
        done({});
        return;
    }
    // The saved model is copied into the state, so the caller's object may go while layers are
    // still being applied. The layer list starts empty, which makes openNext begin at index 0.
    openNext(std::make_shared<OpenState>(OpenState{saved, std::move(apply), std::move(done), {}}));
}

} // namespace velisto
