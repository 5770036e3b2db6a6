/*
 * Checks the plain mask records and the paths that write edits back into them. The first tests
 * compare, hash, name and copy the records on their own. The later ones send a brush stroke
 * through DrawMaskControl and shape edits through MaskLayersRender, then read the stored record.
 * Throughout, a write-back may change geometry or visibility but leaves a mask's identity alone,
 * and one that changes nothing is not announced.
 */
#include "CoreFolder/Masks/DrawMaskControl.h"
#include "CoreFolder/Masks/ImageLayers.h"
#include "CoreFolder/Masks/MaskLayersRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velisto {

using ImageLayers::Container;
using ImageLayers::MaskCombinationMode;
using ImageLayers::Value;

namespace {

// Makes a binding straight onto a local variable: reading returns a copy and writing assigns. It
// keeps only a reference, so the variable must outlive the binding and whatever control holds it.
template <class T>
ValueBinding<T> bindingTo(T& value) {
    return {[&value] { return value; }, [&value](const T& v) { value = v; }};
}

} // namespace

TEST(MaskRecords, DisplayNameFallsBackInOrder) {
    Container layer;
    EXPECT_EQ(layer.displayName(), "Mask");
    layer.masks.push_back(Value{.id = "a", .layerName = "First"});
    layer.masks.push_back(Value{.id = "b", .layerName = "Last"});
    EXPECT_EQ(layer.displayName(), "Last");
    // An optional holding "" is still set, so it wins over the masks' names; only an unset name
    // falls through to "Last", and only a layer without masks to "Mask".
    layer.layerName = "";
    EXPECT_EQ(layer.displayName(), "") << "an empty own name stays";
}

TEST(MaskRecords, ShapeEqualityAndHash) {
    const NormalizedRadialGradientData a{"r", {0.5, 0.5}, 0.0f, 0.25f, 0, 0.0, false};
    NormalizedRadialGradientData otherID = a;
    otherID.id = "s";
    EXPECT_NE(a, otherID);

    // Zero and negative zero compare equal although their bits differ. Equal records must hash
    // alike or hashed containers would lose them, so the hash cannot be taken from the raw bits.
    // The same has to hold once the shape is wrapped in a MaskType.
    NormalizedRadialGradientData negativeZero = a;
    negativeZero.radiusX = -0.0f;
    negativeZero.feathering = -0.0;
    EXPECT_EQ(a, negativeZero);
    EXPECT_EQ(hashValue(a), hashValue(negativeZero));
    EXPECT_EQ(hashValue(MaskType(a)), hashValue(MaskType(negativeZero)));

    NormalizedGradientPoints nan{"l", {std::numeric_limits<double>::quiet_NaN(), 0.3}, {0.5, 0.5}, false};
    // Equality goes field by field with no shortcut for the same object, so a record holding a NaN
    // never counts as unchanged.
    EXPECT_NE(nan, nan) << "a NaN field is unequal to itself";

    const DrawMaskData draw{"d", {0.5, 0.3}};
    EXPECT_EQ(hashValue(draw), std::hash<DrawMaskData>{}(DrawMaskData{"d", {0.5, 0.3}}));
    EXPECT_NE(hashValue(draw), hashValue(DrawMaskData{"e", {0.5, 0.3}}));
    // The mode hashes as its raw text and not as its enum number, so reordering the enum leaves
    // the hash alone.
    EXPECT_EQ(ImageLayers::hashValue(MaskCombinationMode::subtract),
              std::hash<std::string_view>{}("subtract"));
}

// Matching is exact and case-sensitive, so "Add" gives no mode, and neither does the empty string.
// The caller decides what an unknown mode means.
TEST(MaskRecords, CombinationModeFromRawValue) {
    const std::vector<std::pair<std::string, std::optional<MaskCombinationMode>>> cases{
        {"add", MaskCombinationMode::add},
        {"subtract", MaskCombinationMode::subtract},
        {"intersect", MaskCombinationMode::intersect},
        {"Add", std::nullopt},
        {"union", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [raw, mode] : cases)
        EXPECT_EQ(ImageLayers::combinationModeFromRawValue(raw), mode) << raw;
}

// Plain copying copies the pointer to the filter store, so an edit through either container shows
// in both. A layer that needs a store of its own has to go through the duplicateLayer action.
TEST(MaskRecords, CopiedContainerSharesItsStore) {
    Container layer;
    const Container copy = layer;
    EXPECT_EQ(copy.filter, layer.filter);
    EXPECT_EQ(copy, layer);
}

TEST(MaskRecords, StrokeEndIsStoredAsAFractionOfTheCanvas) {
    auto renderer = std::make_shared<Renderer>(SizeF{400, 400});
    ImageMaskItem::MaskData data{{"d", {0.1, 0.1}}, {"d", MaskVisibility::full}};
    BrushProperties brush;
    DrawMaskControl control(renderer, bindingTo(data), brush);
    control.setUp();
    control.boundsChanged({400, 400});
    control.touchBegan({200, 200});
    control.touchMoved({240, 360});
    // touchEnded brings no position, so the last move counts as the end: 240/400 = 0.6 and 360/400
    // = 0.9.
    control.touchEnded();
    EXPECT_NEAR(data.points.lastPos.x, 0.6, 1e-9);
    EXPECT_NEAR(data.points.lastPos.y, 0.9, 1e-9);

    // A stroke that never reached a point keeps the old end.
    auto fresh = std::make_shared<Renderer>(SizeF{400, 400});
    ImageMaskItem::MaskData kept{{"k", {0.25, 0.75}}, {"k", MaskVisibility::full}};
    DrawMaskControl pointless(fresh, bindingTo(kept), brush);
    pointless.touchEnded();
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(kept.points.lastPos, (PointF{0.25, 0.75}));
}

namespace {

// Counts only changes to the maskLayers property, so a notification for anything else, such as the
// selection, does not disturb the exact counts below.
struct WriteBackStack {
    MaskRendererRegistry registry;
    MaskLayersRender layers{registry};
    int notifications = 0;
    Subscription watch = layers.onChange([this](MaskLayersProperty p) {
        if (p == MaskLayersProperty::maskLayers)
            ++notifications;
    });
    // New masks go first: find them by kind, linear, radial, draw.
    const Value& mask(std::size_t kindOrder) const {
        // kindOrder is an index into this list: 0 linear, 1 radial, 2 draw; nothing larger is
        // valid. Only the first layer is searched, and the first mask of that kind is returned by
        // reference.
        const MaskType::Kind kinds[] = {MaskType::Kind::linear, MaskType::Kind::radial, MaskType::Kind::draw};
        for (const Value& m : layers.maskLayers().front().masks)
            if (m.value.kind() == kinds[kindOrder])
                return m;
        throw std::logic_error("no such mask");
    }
};

} // namespace

TEST(MaskRecords, WriteBacksKeepIdentityAndNotifyOnce) {
    WriteBackStack s;
    s.layers.addNewMaskLayer(MaskType(NormalizedGradientPoints{"lin", {0.5, 0.3}, {0.5, 0.5}, true}));
    const std::string layerID = s.layers.maskLayers().front().id;
    s.layers.addMask(layerID, MaskType(NormalizedRadialGradientData{"rad"}), MaskCombinationMode::subtract);
    s.layers.addMask(layerID, MaskType(DrawMaskData{"brush"}), MaskCombinationMode::add);
    // These are copies, so they keep the state from before the edits while s.mask(...) reads the
    // live one.
    const Value linearBefore = s.mask(0);
    const Value radialBefore = s.mask(1);
    const Value drawBefore = s.mask(2);

    s.notifications = 0;
    // The data passed in carries another id and a cleared inversion flag on purpose. Only the
    // points may be taken from it, so "lin" and the inversion have to survive.
    s.layers.updateLinearMask(layerID, linearBefore.id, {"other", {0.1, 0.2}, {0.3, 0.4}, false});
    EXPECT_EQ(s.notifications, 1);
    const NormalizedGradientPoints& linear = *s.mask(0).value.linear();
    EXPECT_EQ(linear.center, (PointF{0.1, 0.2}));
    EXPECT_EQ(linear.id, "lin");
    EXPECT_TRUE(linear.isInverted);
    EXPECT_EQ(s.mask(0).id, linearBefore.id);
    EXPECT_EQ(s.mask(0).layerName, linearBefore.layerName);
    EXPECT_EQ(s.mask(0).combinationMode, linearBefore.combinationMode);

    NormalizedRadialGradientData radial = *radialBefore.value.radial();
    radial.radiusX = 0.4f;
    s.layers.updateRadialMask(layerID, radialBefore.id, radial, MaskVisibility::linesOnly);
    EXPECT_EQ(s.notifications, 2) << "geometry and visibility in one notification";
    EXPECT_FLOAT_EQ(s.mask(1).value.radial()->radiusX, 0.4f);
    EXPECT_EQ(s.mask(1).settings.visibility, MaskVisibility::linesOnly);
    EXPECT_EQ(s.mask(1).combinationMode, MaskCombinationMode::subtract);

    s.layers.updateDrawMask(layerID, drawBefore.id, {"renamed", {0.6, 0.9}});
    EXPECT_EQ(s.notifications, 3);
    EXPECT_EQ(s.mask(2).value.draw()->id, drawBefore.value.draw()->id) << "the renderer key stays";

    // Missing targets, a wrong kind and an unchanged value do nothing.
    s.layers.updateLinearMask("no-layer", linearBefore.id, {});
    s.layers.updateLinearMask(layerID, "no-mask", {});
    s.layers.updateLinearMask(layerID, radialBefore.id, {});
    // The id "x" is ignored and the position equals the stored one, so this counts as unchanged.
    // The visibility call after it repeats the linesOnly set together with the radius.
    s.layers.updateDrawMask(layerID, drawBefore.id, {"x", {0.6, 0.9}});
    s.layers.setMaskVisibility(radialBefore.id, MaskVisibility::linesOnly);
    EXPECT_EQ(s.notifications, 3);
    s.layers.setMaskVisibility(radialBefore.id, MaskVisibility::full);
    EXPECT_EQ(s.notifications, 4);
}

} // namespace velisto
