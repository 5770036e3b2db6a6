/*
 * Drives a mask stack through menu actions, property bindings and setters, then reads back its
 * layers, its selection and the mask-change event. Each test builds its own Stack, which joins a
 * renderer registry to the MaskLayersRender under test. A new layer goes to the end of the stack,
 * while a new mask goes to the front of its layer, and the tests find masks by those positions.
 * State carries over from step to step inside a test, so adding, moving or removing a step changes
 * the indexes, names and event counts expected after it.
 */
#include "CoreFolder/Masks/MaskLayersRender.h"
#include "GradingTools/Store/FilterProperty.h"

#include "MaskTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace velisto {

using Action = MaskMenuActionType;
using Kind = MaskMenuActionType::Kind;
using ImageLayers::MaskCombinationMode;

namespace {

// The member order matters: layers is built from registry, and the subscription counts into
// maskEvents, so both must exist before the members that use them. The subscription captures this,
// so a Stack has to stay where it was built and must not be copied or moved.
struct Stack {
    MaskRendererRegistry registry;
    MaskLayersRender layers{registry};
    int maskEvents = 0;
    // The subject is static and not tied to one stack, so the counter also sees events sent by any
    // other MaskLayersRender that is alive at the time.
    Subscription events =
        MaskLayersRender::maskChangedSubject().subscribe([this](const std::string&) { ++maskEvents; });

    void act(const Action& action) { layers.handleAction(action); }
    // The result refers into the live stack, so copy whatever must outlast the next action. A
    // missing layer throws through at() and fails the test instead of reading out of range.
    const ImageLayers::Container& layer(std::size_t i) const { return layers.maskLayers().at(i); }
    std::vector<std::string> maskNames() const {
        std::vector<std::string> names;
        for (const auto& l : layers.maskLayers())
            for (const auto& m : l.masks)
                names.push_back(m.layerName);
        return names;
    }
};

} // namespace

// A script of the mask stack: add, rename, duplicate, hide and show, invert,
// reorder, delete; every menu action sends one mask-change event (a rename
// through the layer's binding is no menu action and sends none).
TEST(MaskLayersRender, MenuScript) {
    Stack s;
    s.act(Action::make(Kind::addNewRadialMask));
    ASSERT_EQ(s.layers.maskLayers().size(), 1u);
    const auto& first = s.layer(0);
    EXPECT_FALSE(first.layerName);
    ASSERT_EQ(first.masks.size(), 1u);
    EXPECT_EQ(first.masks[0].layerName, "Radial Mask");
    EXPECT_EQ(first.masks[0].combinationMode, MaskCombinationMode::intersect);
    EXPECT_EQ(first.masks[0].settings.visibility, MaskVisibility::full);
    EXPECT_EQ(s.layers.selectedMaskID(), first.masks[0].id);
    // The id is copied because first refers into the live stack, which the next action changes.
    // The later steps name layers and masks by such copied ids, since positions shift.
    const std::string firstLayer = first.id;

    s.act(Action::make(Kind::addNewRadialMask));
    EXPECT_EQ(s.layer(1).masks[0].layerName, "Radial Mask 1");
    const std::string secondLayer = s.layer(1).id;

    // The layer now holds the linear mask at 0 and the radial mask at 1. An unnamed layer shows
    // the name of its last mask, so adding at the front leaves the display name alone.
    s.act(Action::addMaskToLayer(firstLayer, MaskType(NormalizedGradientPoints{"l"}),
                                 MaskCombinationMode::subtract));
    EXPECT_EQ(s.layer(0).masks.size(), 2u);
    EXPECT_EQ(s.layer(0).masks[0].layerName, "Linear Mask") << "inserted at the front";
    EXPECT_EQ(s.layer(0).masks[0].combinationMode, MaskCombinationMode::subtract);
    const std::string linearID = s.layer(0).masks[0].id;
    EXPECT_EQ(s.layer(0).displayName(), "Radial Mask") << "unnamed: the last mask's name";

    // This one binding is used until the layer is renamed for the last time. get() returns a copy
    // of the whole layer and set() writes the whole copy back, so changing one field means get,
    // edit, set.
    auto rename = s.layers.binding(s.layer(0));
    const int eventsBeforeRename = s.maskEvents;
    auto named = rename.get();
    named.layerName = "Sky";
    rename.set(named);
    EXPECT_EQ(s.layer(0).layerName, "Sky");
    EXPECT_EQ(s.layer(0).displayName(), "Sky") << "a layer name wins over the masks' names";
    EXPECT_EQ(s.layer(0).masks.size(), 2u) << "renaming keeps the masks";
    EXPECT_EQ(s.layer(1).displayName(), "Radial Mask 1") << "other layers keep their names";
    EXPECT_EQ(s.maskEvents, eventsBeforeRename);

    // The copy lands directly behind its source, so the stack is first, copy, second. Removing the
    // copy brings second back to index 1.
    s.act(Action::make(Kind::duplicateLayer, firstLayer));
    ASSERT_EQ(s.layers.maskLayers().size(), 3u);
    EXPECT_EQ(s.layer(1).displayName(), "Sky Copy") << "a copy takes the renamed name";
    const std::string copyLayer = s.layer(1).id;
    s.act(Action::make(Kind::remove, copyLayer));
    ASSERT_EQ(s.layers.maskLayers().size(), 2u);
    EXPECT_EQ(s.layer(1).id, secondLayer);

    named = rename.get();
    EXPECT_EQ(named.layerName, "Sky") << "the binding reads the layer as it is now";
    // An unset name and an empty one differ: only reset() brings back the fallback to the masks'
    // names.
    named.layerName.reset();
    rename.set(named);
    EXPECT_EQ(s.layer(0).displayName(), "Radial Mask") << "a cleared name falls back to the last mask";
    named.layerName = "Sky";
    rename.set(named);

    s.act(Action::make(Kind::hideMask, linearID));
    EXPECT_EQ(s.layer(0).masks[0].settings.visibility, MaskVisibility::dotOnly);
    s.act(Action::make(Kind::showMask, linearID));
    EXPECT_EQ(s.layer(0).masks[0].settings.visibility, MaskVisibility::full);
    s.act(Action::make(Kind::invertMask, linearID));
    EXPECT_TRUE(s.layer(0).masks[0].value.linear()->isInverted);
    s.act(Action::setMaskCombination(linearID, MaskCombinationMode::add));
    EXPECT_EQ(s.layer(0).masks[0].combinationMode, MaskCombinationMode::add);
    // For a mask, +1 is a step towards the end of its layer: linear, radial becomes radial,
    // linear. For a layer, further down, the same +1 goes the other way.
    s.act(Action::move(linearID, 1));
    EXPECT_EQ(s.layer(0).masks[1].id, linearID) << "a mask moves inside its layer";
    EXPECT_EQ(s.layer(0).displayName(), "Sky") << "the name stays through a reorder";
    // The layer is read afresh here instead of reusing named. That copy predates the invert,
    // combination and move steps, and writing it back would bring the old masks and their old
    // order with it.
    rename.set([&] {
        auto unnamed = rename.get();
        unnamed.layerName.reset();
        return unnamed;
    }());
    EXPECT_EQ(s.layer(0).displayName(), "Linear Mask") << "the last mask is now the linear one";

    // The second layer goes from index 1 to 0. The repeated move then has nowhere to go and
    // changes nothing, but it still sends its event.
    s.act(Action::move(secondLayer, 1));
    EXPECT_EQ(s.layer(0).id, secondLayer) << "+1 moves a layer towards the start";
    s.act(Action::move(secondLayer, 1));
    EXPECT_EQ(s.layer(0).id, secondLayer) << "the first layer cannot move further";

    s.act(Action::make(Kind::toggleLayerEdits, secondLayer));
    EXPECT_FALSE(s.layer(0).isEnabled);
    // The layer was switched off one step earlier, so the mask added to it starts with lines only,
    // where a mask added to an enabled layer starts with its full overlay.
    s.act(Action::addMaskToLayer(secondLayer, MaskType(NormalizedGradientPoints{"l2"}),
                                 MaskCombinationMode::add));
    EXPECT_EQ(s.layer(0).masks[0].settings.visibility, MaskVisibility::linesOnly) << "disabled layer";

    s.act(Action::make(Kind::remove, secondLayer));
    EXPECT_EQ(s.layers.maskLayers().size(), 1u);
    EXPECT_FALSE(s.layers.selectedMaskID()) << "the selection went with the layer";

    // After the reorder the radial mask is at 0 and the linear one at 1. Radial is selected first
    // so that its removal has a selection to deal with, and the layer survives until linear goes
    // too.
    const std::string radialID = s.layer(0).masks[0].id;
    s.act(Action::make(Kind::selectLayer, radialID));
    s.act(Action::make(Kind::remove, radialID));
    s.act(Action::make(Kind::remove, linearID));
    EXPECT_TRUE(s.layers.maskLayers().empty()) << "deleting the last mask removes the layer";
    EXPECT_FALSE(s.layers.selectedMaskID());

    s.act(Action::make(Kind::divider));
    // The 19 events are one for each act call above, including those that change no layer: the
    // blocked second move, the selection and the divider. A new act call in this test raises the
    // number by one, while the rename.set calls add nothing.
    EXPECT_EQ(s.maskEvents, 19);

    ImageLayers::Container empty;
    EXPECT_EQ(empty.displayName(), "Mask") << "no name and no masks";
    empty.layerName = "Named";
    EXPECT_EQ(empty.displayName(), "Named");
}

TEST(MaskLayersRender, ImageLayersAndInversionRules) {
    Stack s;
    s.act(Action::make(Kind::addNewImageMask));
    ASSERT_TRUE(s.layer(0).isImageEditLayer());
    EXPECT_EQ(s.layer(0).masks[0].layerName, "Image Edit Layer");
    // The refusal leaves the layer with its single image mask. This holds for the add action even
    // though the layer id is valid and the offered shape is an ordinary linear one.
    s.act(Action::addMaskToLayer(s.layer(0).id, MaskType(NormalizedGradientPoints{}),
                                 MaskCombinationMode::add));
    EXPECT_EQ(s.layer(0).masks.size(), 1u) << "an image edit layer takes no masks";
    // A full copy is taken so that the comparison covers the whole layer, and not just an
    // inversion flag.
    const auto before = s.layer(0);
    s.act(Action::make(Kind::invertMask, before.masks[0].id));
    EXPECT_EQ(s.layer(0), before) << "an image mask cannot be inverted";

    s.act(Action::make(Kind::addNewDrawMask));
    const std::string drawMaskID = s.layer(1).masks[0].id;
    s.act(Action::make(Kind::invertMask, drawMaskID));
    // The flag read here sits on the mask value itself. The linear mask in MenuScript keeps its
    // flag inside its shape, so code that asks whether a mask is inverted has to look in the right
    // place for its kind.
    EXPECT_TRUE(s.layer(1).masks[0].isInverted) << "a drawn mask inverts through the layer value";

    s.act(Action::make(Kind::addNewLuminanceRangeMask));
    // Adding a luminance range mask opens its editor at once, without a separate call. The tests
    // for leaving a qualifier rely on this too.
    EXPECT_EQ(s.layers.presentedLuminanceRangeMaskID(), s.layer(2).masks[0].id);
    s.act(Action::make(Kind::selectLayer, drawMaskID));
    EXPECT_FALSE(s.layers.presentedLuminanceRangeMaskID()) << "selecting another mask closes the editor";
}

// Leaving a qualifier's editor takes its matte off the picture in every
// way it can happen: its pick and its matte-while-editing end and its full
// overlay drops to lines. A stack put back (undo, redo) keeps to that for
// every qualifier whose editor is not open, and the open one keeps its own.
TEST(MaskLayersRender, LeavingAQualifierTakesItsMatteAway) {
    // ADD_FAILURE records the failure and lets the lambda go on, so it still has to return
    // something. dotOnly is a value none of the checks below expect, so the calling check fails as
    // well.
    const auto qualifierVisibility = [](const Stack& s, const std::string& id) {
        for (const auto& layer : s.layers.maskLayers())
            for (const auto& mask : layer.masks)
                if (mask.id == id)
                    return mask.settings.visibility;
        ADD_FAILURE() << "no mask " << id;
        return MaskVisibility::dotOnly;
    };
    // Each row is one way to leave the editor, run on a fresh stack with the radial mask in layer
    // 0 and the qualifier in layer 1. A new way only needs a new row, as long as it relies on that
    // layout.
    const struct {
        const char* way;
        std::function<void(Stack&, const std::string&)> leave;
    } ways[] = {
        {"editor closed", [](Stack& s, const std::string&) { s.layers.setPresentedLuminanceRangeMaskID({}); }},
        {"another mask chosen",
         [](Stack& s, const std::string&) { s.act(Action::make(Kind::selectLayer, s.layer(0).masks[0].id)); }},
        {"another qualifier added", [](Stack& s, const std::string&) {
             s.act(Action::make(Kind::addNewLuminanceRangeMask));
             EXPECT_EQ(s.layer(2).masks[0].settings.visibility, MaskVisibility::full) << "the new one shows";
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Stack s;
        s.act(Action::make(Kind::addNewRadialMask));
        s.act(Action::make(Kind::addNewLuminanceRangeMask));
        const std::string id = s.layer(1).masks[0].id;
        s.layers.setPickingQualifierMaskID(id);
        s.layers.setQualifierEditingMaskID(id);
        // The full overlay is checked before leaving, because otherwise the drop to lines would
        // prove nothing. A failed ASSERT ends the whole test, including the ways not yet run.
        ASSERT_EQ(qualifierVisibility(s, id), MaskVisibility::full);
        // This copy still says full for the qualifier, which makes it a stand for an undo entry
        // recorded while the editor was open.
        const std::vector<ImageLayers::Container> shown = s.layers.maskLayers();

        way.leave(s, id);
        EXPECT_EQ(qualifierVisibility(s, id), MaskVisibility::linesOnly);
        EXPECT_FALSE(s.layers.pickingQualifierMaskID());
        EXPECT_FALSE(s.layers.qualifierEditingMaskID());
        EXPECT_EQ(s.layer(0).masks[0].settings.visibility, MaskVisibility::full) << "other kinds keep theirs";

        // The stack as it was while the editor was open, put back.
        s.layers.setMaskLayers(shown);
        // The restored copy asked for full, yet lines are expected: the open editor decides, not
        // the stored value. The radial mask has no editor to close, so its stored full comes back
        // unchanged.
        EXPECT_EQ(qualifierVisibility(s, id), MaskVisibility::linesOnly);
        EXPECT_EQ(s.layer(0).masks[0].settings.visibility, MaskVisibility::full);
    }

    Stack s;
    s.act(Action::make(Kind::addNewLuminanceRangeMask));
    const std::vector<ImageLayers::Container> shown = s.layers.maskLayers();
    // Adding the mask opened its editor and nothing has closed it, so putting the same layers back
    // must not lower the overlay.
    s.layers.setMaskLayers(shown);
    EXPECT_EQ(s.layer(0).masks[0].settings.visibility, MaskVisibility::full) << "its editor is still open";
}

// Names are unique across the stack: the first free number, counting
// copies ("Radial Mask 2 Copy" uses 2), never a name already in use.
TEST(MaskLayersRender, UniqueNamesProbeUntilFree) {
    Stack s;
    // Replaces the whole stack with one layer whose masks carry the given names, so no case
    // inherits names from the one before. The names double as mask ids and therefore must differ
    // within a list.
    const auto withNames = [&](std::vector<std::string> names) {
        std::vector<ImageLayers::Container> layers(1);
        layers[0].id = "L";
        for (const auto& name : names) {
            ImageLayers::Value mask;
            mask.id = name;
            mask.layerName = name;
            layers[0].masks.push_back(mask);
        }
        s.layers.setMaskLayers(layers);
    };
    withNames({});
    EXPECT_EQ(s.layers.uniqueLayerName("Radial Mask"), "Radial Mask");
    withNames({"Radial Mask"});
    EXPECT_EQ(s.layers.uniqueLayerName("Radial Mask"), "Radial Mask 1");
    // Numbers 1 and 3 are taken, so the gap at 2 is filled; the search does not continue from the
    // highest number.
    withNames({"Radial Mask", "Radial Mask 1", "Radial Mask 3"});
    EXPECT_EQ(s.layers.uniqueLayerName("Radial Mask"), "Radial Mask 2");
    withNames({"Radial Mask", "Radial Mask 1", "Radial Mask 2 Copy"});
    EXPECT_EQ(s.layers.uniqueLayerName("Radial Mask"), "Radial Mask 3");
    // Repeated numbers once made the count skip to a name in use.
    withNames({"Radial Mask", "Radial Mask 1", "Radial Mask 1 Copy", "Radial Mask 2"});
    // The number 1 appears twice, in the mask and in its copy, but uses up only one number. With 1
    // and 2 taken, 3 is the first free.
    EXPECT_EQ(s.layers.uniqueLayerName("Radial Mask"), "Radial Mask 3");
    // No mask here is called "Radial Mask 1", yet the answer is 2: these suffixes still use up the
    // number 1.
    withNames({"Radial Mask", "Radial Mask +1", "Radial Mask x"});
    EXPECT_EQ(s.layers.uniqueLayerName("Radial Mask"), "Radial Mask 2");
}

// Copies are independent of their source: a fresh mask id and settings id,
// their own drawing, and for a layer its own filter store.
TEST(MaskLayersRender, DuplicatesAreIndependent) {
    Stack s;
    s.act(Action::make(Kind::addNewDrawMask));
    const auto source = s.layer(0);
    const std::string drawID = source.masks[0].value.draw()->id;
    // Drawings are registered under the id of the draw shape, not the id of the mask, so the
    // painted renderer goes in under drawID. It has to be there before the duplicate, which copies
    // what is registered.
    auto renderer = std::make_shared<Renderer>(SizeF{20, 20});
    renderer->beginStroke({10, 10});
    renderer->endStroke();
    s.registry.registerRenderer(drawID, renderer);

    s.act(Action::make(Kind::duplicate, source.masks[0].id));
    const auto& copy = s.layer(0).masks[0];
    EXPECT_NE(copy.id, source.masks[0].id);
    EXPECT_NE(copy.settings.id, source.masks[0].settings.id);
    EXPECT_EQ(copy.layerName, "Draw Mask Copy");
    EXPECT_NE(copy.value.draw()->id, drawID);
    ASSERT_TRUE(s.registry.renderer(copy.value.draw()->id)) << "the drawing was copied";
    EXPECT_EQ(s.layers.selectedMaskID(), copy.id);

    s.act(Action::make(Kind::duplicateLayer, source.id));
    ASSERT_EQ(s.layers.maskLayers().size(), 2u);
    const auto& layerCopy = s.layer(1);
    // The source layer has no name of its own, so the copy's name is built from the display name:
    // the last mask is still "Draw Mask", with the mask copy in front of it. The result is stored
    // as a real layer name.
    EXPECT_EQ(layerCopy.layerName, "Draw Mask Copy");
    EXPECT_EQ(layerCopy.masks.size(), 2u);
    EXPECT_NE(layerCopy.filter, source.filter) << "its own store";

    // Editing the copy's store leaves the source's values alone.
    const auto originalValues = source.filter->snapshot();
    // source is a value copy of the layer, but its filter still points at the live store, so a
    // change leaking through from the copied layer would show up here.
    layerCopy.filter->setEnabled(false, EditorFilterTypes::exposure);
    EXPECT_TRUE(source.filter->isEnabled(EditorFilterTypes::exposure));
    EXPECT_EQ(source.filter->snapshot(), originalValues);

    s.act(Action::make(Kind::remove, layerCopy.id));
    for (const auto& mask : source.masks)
        EXPECT_TRUE(s.registry.renderer(mask.value.draw()->id) || mask.id != source.masks[0].id);
    // The two left are the original drawing and the mask copy made in the first layer. Those
    // belonging to the removed layer copy must not linger in the registry.
    EXPECT_EQ(s.registry.renderers().size(), 2u) << "the deleted copies' drawings are unregistered";
}

// The composite preview follows the size and the source, and forgets
// layers that are gone.
TEST(MaskLayersRender, CompositePreviewCache) {
    Stack s;
    s.act(Action::make(Kind::addNewRadialMask));
    // A copy, so the same layer value can be previewed after each change and its id is still at
    // hand for the removal.
    const auto layer = s.layer(0);
    const ImagePtr small = s.layers.compositeMaskPreview(layer, {100, 100});
    ASSERT_TRUE(small);
    // Comparing ImagePtr values compares the pointers, so equality means the very same image came
    // back and not merely an equal one.
    EXPECT_EQ(s.layers.compositeMaskPreview(layer, {100, 100}), small) << "cached";
    const ImagePtr large = s.layers.compositeMaskPreview(layer, {400, 300});
    EXPECT_NE(large, small);
    EXPECT_EQ(large->extent().width, 400);
    s.layers.setPreviewSourceImage(Image::constantColor({})->cropped({0, 0, 400, 300}));
    EXPECT_NE(s.layers.compositeMaskPreview(layer, {400, 300}), large) << "a new source";
    // Three previews were drawn, small, large and the one over the new source, but the layer holds
    // one entry: a new preview replaces the old one.
    EXPECT_EQ(s.layers.compositePreviewCacheSize(), 1u);
    s.act(Action::make(Kind::remove, layer.id));
    EXPECT_EQ(s.layers.compositePreviewCacheSize(), 0u) << "dropped with its layer";
}

// A preview belongs to the source it was drawn over: another source of the
// same size gets its own, the same source the cached one.
TEST(MaskLayersRender, CompositePreviewFollowsTheSourceItself) {
    Stack s;
    s.act(Action::make(Kind::addNewLuminanceRangeMask));
    const std::string maskID = s.layer(0).masks[0].id;
    auto range = s.layers.luminanceRangeData(maskID);
    ASSERT_TRUE(range);
    LuminanceRangeMaskData brightOnly = range->get();
    // With hue and saturation switched off, luminance alone decides. A lower limit of 0.5 then
    // lets white (1) through and keeps black (0) out, so the two sources give clearly different
    // coverage.
    brightOnly.hueEnabled = false;
    brightOnly.satEnabled = false;
    brightOnly.low = 0.5;
    range->set(brightOnly);
    // The layer is copied only now, after range->set, so that the copy carries the narrowed range.
    const auto layer = s.layer(0);
    const auto grey = [](float level) {
        return Image::constantWorkingColor({level, level, level, 1})->cropped({0, 0, 16, 16});
    };
    const auto coverage = [](const ImagePtr& preview) {
        return test::red(test::renderPixels(preview, 16, 16), 8, 8);
    };

    s.layers.setPreviewSourceImage(grey(1));
    const ImagePtr overWhite = s.layers.compositeMaskPreview(layer, {16, 16});
    ASSERT_TRUE(overWhite);
    EXPECT_GT(coverage(overWhite), 0.9f);
    // Both sources are 16 by 16, so a cache that compared sizes alone would wrongly return the
    // preview drawn over white.
    s.layers.setPreviewSourceImage(grey(0));
    const ImagePtr overBlack = s.layers.compositeMaskPreview(layer, {16, 16});
    ASSERT_TRUE(overBlack);
    EXPECT_NE(overBlack, overWhite);
    EXPECT_LT(coverage(overBlack), 0.1f);
    EXPECT_EQ(s.layers.compositeMaskPreview(layer, {16, 16}), overBlack) << "cached for this source";

    s.layers.setPreviewSourceImage(nullptr);
    EXPECT_FALSE(s.layers.compositeMaskPreview(layer, {16, 16})) << "a qualifier needs a source";
    // The preview over black is dropped as well, and the empty result is not stored in its place.
    EXPECT_EQ(s.layers.compositePreviewCacheSize(), 0u);
}

// Covers how the bindings live: they read and write the current mask for as long as it exists, and
// afterwards return the value captured when they were made.
TEST(MaskLayersRender, BindingsAndFeather) {
    Stack s;
    s.act(Action::make(Kind::addNewRadialMask));
    auto feather = s.layers.selectedMaskFeatherSlider();
    ASSERT_TRUE(feather);
    SliderConfig slider = feather->get();
    EXPECT_EQ(slider.type, AdjustmentType::feathering);
    slider.currentValue = 0.6;
    feather->set(slider);
    EXPECT_DOUBLE_EQ(s.layer(0).masks[0].value.radial()->feathering, 0.6);
    EXPECT_DOUBLE_EQ(feather->get().currentValue, 0.6) << "reads back what it wrote";

    // The getter reads the mask as it is now: an undo that puts older
    // layers back, or another writer, shows at once.
    const auto written = s.layers.maskLayers();
    auto undone = written;
    undone[0].masks[0].value.radial()->feathering = 0.2;
    s.layers.setMaskLayers(undone);
    EXPECT_DOUBLE_EQ(feather->get().currentValue, 0.2);
    auto layerBinding = s.layers.binding(s.layer(0));
    auto edited = layerBinding.get();
    edited.masks[0].value.radial()->feathering = 0.9;
    layerBinding.set(edited);
    EXPECT_DOUBLE_EQ(feather->get().currentValue, 0.9);
    s.act(Action::make(Kind::remove, s.layer(0).masks[0].id));
    // The captured value is the 0 from the moment the binding was made, not the 0.9 read last.
    EXPECT_DOUBLE_EQ(feather->get().currentValue, 0) << "the mask is gone: the captured value";

    s.act(Action::make(Kind::addNewRadialMask));
    s.act(Action::make(Kind::addNewLuminanceRangeMask));
    const std::string rangeID = s.layer(1).masks[0].id;
    auto range = s.layers.luminanceRangeData(rangeID);
    ASSERT_TRUE(range);
    LuminanceRangeMaskData data = range->get();
    data.low = 0.4;
    range->set(data);
    EXPECT_DOUBLE_EQ(range->get().low, 0.4);
    // The optional is empty for a mask of another kind, so callers must test it before use.
    EXPECT_FALSE(s.layers.luminanceRangeData(s.layer(0).masks[0].id)) << "not a range mask";

    // A second stack on the same registry, held by pointer so that it can be destroyed while its
    // binding lives on.
    auto gone = std::make_unique<MaskLayersRender>(s.registry);
    gone->addNewMaskLayer(MaskType(LuminanceRangeMaskData{}));
    auto weak = gone->luminanceRangeData(gone->maskLayers()[0].masks[0].id);
    const auto captured = weak->get();
    gone.reset();
    EXPECT_EQ(weak->get(), captured) << "the stack is gone: the captured value";
    weak->set(data); // does nothing, and does not crash
}

TEST(MaskLayersRender, HideFullOverlaysSendsOnlyOnChange) {
    Stack s;
    s.act(Action::make(Kind::addNewRadialMask));
    // The count is taken after the add, which sent an event of its own. The first hide then adds
    // one, and the second finds no full overlay left and adds none.
    const int before = s.maskEvents;
    s.layers.hideFullMaskOverlays();
    EXPECT_EQ(s.layer(0).masks[0].settings.visibility, MaskVisibility::linesOnly);
    EXPECT_EQ(s.maskEvents, before + 1);
    s.layers.hideFullMaskOverlays();
    EXPECT_EQ(s.maskEvents, before + 1);
}

} // namespace velisto
