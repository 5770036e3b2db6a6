/*
 * Tests the overlay model over a real layer stack: its entries and their flags, the reports of a
 * drag or stroke, the combined fill and the routing of touches. The overlay listens to the stack
 * and compares a signature; a change in it rebuilds the entries, while other edits only refresh
 * them. Gestures run the other way, from a control through the overlay into the stack and out to
 * two process-wide subjects. Tests tell rebuilds, renders and reports apart by counting them, so
 * most take a baseline just before the step they check.
 */
#include "CoreFolder/Masks/MaskOverlayRules.h"
#include "CoreFolder/Masks/Views/DrawMaskControlViewModel.h"
#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"
#include "CoreFolder/Preview/Views/MaskLayerViewModel.h"
#include "Platform/ImageCore/Image.h"
#include "PreviewUiSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace velisto {
namespace {

using ImageLayers::MaskCombinationMode;
using test::PreviewUi;
using Surface = MaskLayerViewModel::Surface;
using EntryKind = MaskLayerViewModel::EntryKind;

// The overlay over a real stack, on either surface, recording both
// process-wide subjects.
class OverlayModel : public PreviewUi, public ::testing::WithParamInterface<Surface> {
protected:
    void SetUp() override {
        PreviewUi::SetUp();
        stack.addNewMaskLayer(MaskType(NormalizedGradientPoints{}));
        layerID = stack.maskLayers().front().id;
        linearID = stack.maskLayers().front().masks.front().id;
        // With brush settings drawn masks get a control too. The size of 400 x 400 is also the one
        // that a drawn mask's canvas takes.
        overlay = std::make_unique<MaskLayerViewModel>(stack, &brush, SizeF{400, 400}, GetParam());
    }
    void TearDown() override {
        overlay.reset();
        PreviewUi::TearDown();
    }
    // Gives null for a mask without an entry. The result points into the overlay's own list, so it
    // has to be looked up again after a change that rebuilds the entries.
    const MaskLayerViewModel::Entry* entryOf(const std::string& maskID) const {
        for (const auto& e : overlay->entries())
            if (e.maskID == maskID)
                return &e;
        return nullptr;
    }
    // The stack puts a new mask at the front, which is where its id is read.
    std::string addMask(const MaskType& type, MaskCombinationMode mode = MaskCombinationMode::add) {
        stack.addMask(layerID, type, mode);
        return stack.maskLayers().front().masks.front().id;
    }

    MaskRendererRegistry registry;
    MaskLayersRender stack{registry};
    BrushProperties brush;
    std::string layerID;
    std::string linearID;
    std::unique_ptr<MaskLayerViewModel> overlay;
    std::vector<MaskMovingInfo> moves;
    std::vector<std::string> changes;
    // The subjects are static, so these subscriptions hear any stack in the process. They are
    // declared after the vectors they write to and so end before those are destroyed. They start
    // before SetUp runs, and a test that counts exact reports clears the vectors first.
    Subscription movesSub = MaskLayersRender::layerMovingSubject().subscribe(
        [this](const MaskMovingInfo& i) { moves.push_back(i); });
    Subscription changesSub = MaskLayersRender::maskChangedSubject().subscribe(
        [this](const std::string& id) { changes.push_back(id); });
};

TEST_P(OverlayModel, EntriesAndSharedFlags) {
    ASSERT_EQ(overlay->count(), 1);
    // A mask alone in its layer is active but has no context mask and no combined fill; both flags
    // turn true for the selected mask once others join it below.
    const auto* single = entryOf(linearID);
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->isActiveMask);
    EXPECT_FALSE(single->isContextMaskVisible);
    EXPECT_FALSE(single->isCompositeFillActive);

    const std::string radialID =
        addMask(MaskType(NormalizedRadialGradientData{}), MaskCombinationMode::subtract);
    const std::string qualifierID = addMask(MaskType(LuminanceRangeMaskData{}));
    // The stack refuses an image mask in a layer of others; put one in by hand.
    auto layers = stack.maskLayers();
    layers.front().masks.push_back(ImageLayers::Value{.id = "image", .value = MaskType(ImageMask{})});
    stack.setMaskLayers(layers);
    stack.select(radialID);

    // The layer holds qualifier, radial, linear and image, in that order. Walked backwards and
    // without the image mask, with the composite in front, that gives four entries, the qualifier
    // last.
    ASSERT_EQ(overlay->count(), 4) << "composite, linear, radial, qualifier; no image control";
    EXPECT_EQ(overlay->entries().front().kind, EntryKind::composite);
    EXPECT_EQ(overlay->entries().back().maskID, qualifierID) << "the first mask on top";
    EXPECT_FALSE(entryOf("image"));
    const auto* radial = entryOf(radialID);
    EXPECT_TRUE(radial->isActiveMask);
    EXPECT_TRUE(radial->isSubtractiveMask);
    EXPECT_TRUE(radial->isContextMaskVisible);
    EXPECT_TRUE(radial->isCompositeFillActive);
    // The composite entry is left out of the count, which is about the masks' own entries.
    int active = 0;
    for (const auto& e : overlay->entries())
        active += e.isActiveMask && e.kind != EntryKind::composite;
    EXPECT_EQ(active, 1) << "one active entry after a reselection";
}

TEST_P(OverlayModel, LinearDragReportsOneEndAndClearsTheMovingLayer) {
    auto* linear =
        qobject_cast<LinearMaskControlViewModel*>(overlay->controlFor(QString::fromStdString(linearID)));
    ASSERT_TRUE(linear);
    // Records each value the stack passes through, because the final state alone would not show
    // that the layer was ever marked as moving.
    std::vector<std::optional<std::string>> movingLayer;
    Subscription watch = stack.onChange([&](MaskLayersProperty p) {
        if (p == MaskLayersProperty::editMovingContainerID)
            movingLayer.push_back(stack.editMovingContainerID());
    });
    linear->appear(400, 400);
    const QPointF c = linear->center();
    linear->dragChanged(c.x(), c.y(), c.x() + 40, c.y());
    linear->dragChanged(c.x(), c.y(), c.x() + 80, c.y());
    linear->dragEnded();

    // At least one report for each of the two steps and one for the end.
    ASSERT_GE(moves.size(), 3u);
    EXPECT_TRUE(moves.front().isMoving);
    EXPECT_FALSE(moves.back().isMoving);
    EXPECT_EQ(std::count_if(moves.begin(), moves.end(), [](auto& m) { return !m.isMoving; }), 1);
    // A report without an id goes in as an empty string, so two of them would collapse into one
    // and make the sizes differ.
    std::set<std::string> ids;
    for (const auto& m : moves) {
        EXPECT_EQ(m.layerID, layerID);
        ids.insert(m.eventID.value_or(""));
    }
    EXPECT_EQ(ids.size(), moves.size()) << "every report has its own id";
    ASSERT_FALSE(movingLayer.empty());
    EXPECT_EQ(movingLayer.front(), layerID);
    EXPECT_EQ(movingLayer.back(), std::nullopt);
    // The one is the build done when the overlay was created.
    EXPECT_EQ(overlay->rebuildCount(), 1) << "geometry writes do not rebuild";
}

TEST_P(OverlayModel, StrokeReportsOneEndAfterItsCommit) {
    const std::string drawID = addMask(MaskType(DrawMaskData{"brush-1"}));
    auto* draw = qobject_cast<DrawMaskControlViewModel*>(overlay->controlFor(QString::fromStdString(drawID)));
    ASSERT_TRUE(draw);
    // The renderer is found in the registry under the id given to the mask's data, and its canvas
    // has the size passed to the overlay.
    EXPECT_EQ(registry.renderer("brush-1")->canvasSize(), (SizeF{400, 400}));
    draw->appear();
    draw->boundsChanged(400, 400);
    // Both signals write into one list, so it shows their order and not just that they came.
    std::vector<std::string> order;
    QObject::connect(draw, &DrawMaskControlViewModel::strokeCommitted, [&] { order.push_back("committed"); });
    QObject::connect(overlay.get(), &MaskLayerViewModel::controlStateChanged,
                     [&](auto, auto, bool on, auto) { order.push_back(on ? "start" : "end"); });
    draw->touchBegan(100, 100);
    draw->touchMoved(200, 200);
    draw->touchEnded();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "end");
    EXPECT_EQ(std::count(order.begin(), order.end(), "end"), 1);
    // The commit has to come right before the end. A listener that reacts to the end by reading
    // the mask would otherwise see it without the stroke.
    EXPECT_EQ(order.end()[-2], "committed");
    // The stroke ends at 200 of 400 points, which is stored as 0.5.
    const auto& lastPos = stack.maskLayers().front().masks.front().value.draw()->lastPos;
    EXPECT_NEAR(lastPos.x, 0.5, 0.01);
    EXPECT_NEAR(lastPos.y, 0.5, 0.01);

    // A selecting tap sends one change and no moving event.
    moves.clear();
    changes.clear();
    overlay->select(QString::fromStdString(linearID));
    EXPECT_TRUE(moves.empty());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(stack.selectedMaskID(), linearID);
}

TEST_P(OverlayModel, RebuildsOnlyWhenTheSignatureChanges) {
    const std::string radialID = addMask(MaskType(NormalizedRadialGradientData{}));
    // Taken after the radial mask is added, since that changes the entries. The linear mask is now
    // at the back of the layer.
    const int rebuilds = overlay->rebuildCount();
    NormalizedGradientPoints moved = *stack.maskLayers().front().masks.back().value.linear();
    moved.center = {0.1, 0.1};
    stack.updateLinearMask(layerID, linearID, moved);
    stack.setMaskVisibility(linearID, MaskVisibility::linesOnly);
    stack.invertMask(radialID);
    EXPECT_EQ(overlay->rebuildCount(), rebuilds) << "geometry, visibility, inversion refresh";

    // The entry itself carries the subtractive flag, so the mode is part of what a rebuild
    // compares.
    stack.setCombinationMode(linearID, MaskCombinationMode::subtract);
    EXPECT_EQ(overlay->rebuildCount(), rebuilds + 1) << "a mode change rebuilds";
    EXPECT_TRUE(entryOf(linearID)->isSubtractiveMask);

    stack.renewReloadID();
    EXPECT_EQ(overlay->rebuildCount(), rebuilds + 2) << "a new reload id rebuilds";

    // An edit after a reorder reaches the right mask.
    stack.moveMask(linearID, -1);
    auto* linear =
        qobject_cast<LinearMaskControlViewModel*>(overlay->controlFor(QString::fromStdString(linearID)));
    ASSERT_TRUE(linear);
    linear->appear(400, 400);
    const QPointF c = linear->center();
    linear->dragChanged(c.x(), c.y(), c.x() + 40, c.y());
    linear->dragEnded();
    // Searches by id because the order has just changed. The -1 for a missing mask can never pass
    // for the expected centre.
    const auto linearCentreX = [&] {
        for (const auto& m : stack.maskLayers().front().masks)
            if (m.id == linearID)
                return m.value.linear()->center.x;
        return -1.0;
    };
    // The centre starts at 0.1, which is 40 points; 40 more give 80 / 400 = 0.2.
    EXPECT_TRUE(waitFor([&] { return std::abs(linearCentreX() - (0.1 + 40.0 / 400)) < 0.01; }))
        << linearCentreX();
    for (const auto& m : stack.maskLayers().front().masks)
        if (m.id == radialID)
            EXPECT_TRUE(m.value.radial()) << "the other mask is untouched";
}

TEST_P(OverlayModel, DisabledLayerAndTheHide) {
    // Three masks on the layer; their ids are not needed.
    addMask(MaskType(NormalizedRadialGradientData{}));
    addMask(MaskType(DrawMaskData{"brush-2"}));
    addMask(MaskType(LuminanceRangeMaskData{}));
    const int rebuilds = overlay->rebuildCount();
    // Hiding works in two ways. Linear and radial entries stay in place with an opacity of 0, so
    // they can fade; the other kinds are marked hidden while their opacity stays 1. Neither way
    // rebuilds the entries.
    overlay->setOverlayHidden(true);
    EXPECT_EQ(overlay->rebuildCount(), rebuilds);
    for (const auto& e : overlay->entries()) {
        const bool fades = e.kind == EntryKind::linear || e.kind == EntryKind::radial;
        EXPECT_EQ(overlay->entryHidden(e), !fades);
        EXPECT_EQ(overlay->entryOpacity(e), fades ? 0.0 : 1.0);
    }
    overlay->setOverlayHidden(false);
    for (const auto& e : overlay->entries()) {
        EXPECT_FALSE(overlay->entryHidden(e));
        EXPECT_EQ(overlay->entryOpacity(e), 1.0);
    }
    EXPECT_EQ(overlay->rebuildCount(), rebuilds);

    stack.toggleLayerEdits(layerID);
    ASSERT_FALSE(stack.maskLayers().front().isEnabled);
    EXPECT_EQ(overlay->count(), 0) << "a disabled layer shows nothing";
}

TEST_P(OverlayModel, PickAtNormalisesThePoint) {
    const std::string qualifierID = addMask(MaskType(LuminanceRangeMaskData{}));
    // One colour all over, so the picked value does not depend on which pixel is read. The crop of
    // 30 x 20 has the same shape as the 300 x 200 view used for the pick.
    stack.setPreviewSourceImage(Image::constantWorkingColor({0.8f, 0.2f, 0.2f, 1})->cropped({0, 0, 30, 20}));
    const auto before = *stack.maskLayers().front().masks.front().value.luminanceRange();
    // The same tap is made three times: with no mask being picked, with a view of zero width, and
    // properly. Only the last may change the range. The second guards the division by the view's
    // size.
    overlay->pickAt({150, 100}, {300, 200});
    EXPECT_EQ(*stack.maskLayers().front().masks.front().value.luminanceRange(), before) << "not picking";
    stack.setPickingQualifierMaskID(qualifierID);
    overlay->pickAt({150, 100}, {0, 200});
    EXPECT_EQ(*stack.maskLayers().front().masks.front().value.luminanceRange(), before) << "zero area";
    changes.clear();
    overlay->pickAt({150, 100}, {300, 200});
    EXPECT_NE(*stack.maskLayers().front().masks.front().value.luminanceRange(), before);
    // 150 / 300 and 100 / 200 both give 0.5.
    EXPECT_EQ(MaskOverlay::normalizedPick({150, 100}, {300, 200}), (PointF{0.5, 0.5}));
}

// Runs each test of this fixture on both surfaces, so an expectation here has to hold for either
// one.
INSTANTIATE_TEST_SUITE_P(Surfaces, OverlayModel, ::testing::Values(Surface::photo, Surface::declarative));

// The preview rules, on the photo surface.
class OverlayPreviews : public OverlayModel {};

TEST_P(OverlayPreviews, QualifierMatteAndCompositeFill) {
    stack.setPreviewSourceImage(Image::constantWorkingColor({0.5f, 0.5f, 0.5f, 1})->cropped({0, 0, 40, 30}));
    // A lone qualifier layer.
    stack.addNewMaskLayer(MaskType(LuminanceRangeMaskData{}));
    const std::string qualifierID = *stack.selectedMaskID();
    // With lines only, the matte has no reason to show of its own, so the two checks that follow
    // see the effect of editing and of picking alone.
    stack.setMaskVisibility(qualifierID, MaskVisibility::linesOnly);
    EXPECT_FALSE(overlay->showsQualifierMatte(qualifierID));
    stack.setQualifierEditingMaskID(qualifierID);
    EXPECT_TRUE(overlay->showsQualifierMatte(qualifierID)) << "while edited";
    stack.setQualifierEditingMaskID(std::nullopt);
    stack.setPickingQualifierMaskID(qualifierID);
    EXPECT_TRUE(overlay->showsQualifierMatte(qualifierID)) << "while picked";
    EXPECT_FALSE(MaskOverlay::showsQualifierMatte({.isActiveMask = true, .isSubtractiveMask = true}))
        << "a subtractive qualifier never shows its matte";

    // Two linesOnly masks: no fill; one switched to full shows it.
    stack.select(linearID);
    const std::string radialID = addMask(MaskType(NormalizedRadialGradientData{}));
    stack.setMaskVisibility(radialID, MaskVisibility::linesOnly);
    stack.setMaskVisibility(linearID, MaskVisibility::linesOnly);
    EXPECT_FALSE(overlay->compositeImage({390.4, 292.6}).image());
    stack.setMaskVisibility(radialID, MaskVisibility::full);
    EXPECT_TRUE(overlay->compositeImage({390.4, 292.6}).image());
    // The signature ends in the size rounded to whole points: 390.4 becomes 390 and 292.6 becomes
    // 293.
    const std::string signature = overlay->compositeSignature();
    EXPECT_TRUE(signature.ends_with("|390.0x293.0")) << signature;
    const int renders = overlay->compositeRenders();
    overlay->compositeImage({390.4, 292.6});
    EXPECT_EQ(overlay->compositeRenders(), renders) << "an unchanged signature skips";
    // The smaller size makes the first new render, and the mode change at that same size the
    // second; hence the two added to the baseline below.
    overlay->compositeImage({300, 200});
    EXPECT_NE(overlay->compositeSignature(), signature) << "the size is in the signature";
    stack.setCombinationMode(radialID, MaskCombinationMode::subtract);
    overlay->compositeImage({300, 200});
    EXPECT_EQ(overlay->compositeRenders(), renders + 2) << "so is the mode";

    // A two-mask drag refreshes the fill every step.
    auto* linear =
        qobject_cast<LinearMaskControlViewModel*>(overlay->controlFor(QString::fromStdString(linearID)));
    ASSERT_TRUE(linear);
    stack.select(linearID);
    // Looked up again after the selection, so that the drag uses the control that the overlay
    // holds now.
    linear = qobject_cast<LinearMaskControlViewModel*>(overlay->controlFor(QString::fromStdString(linearID)));
    linear->appear(300, 200);
    // Draws once before the baseline is read, so that the changes above are not counted as part of
    // the drag.
    overlay->compositeImage({300, 200});
    const int beforeDrag = overlay->compositeRenders();
    const QPointF c = linear->center();
    // Each step moves the mask by one point and then asks for the fill, as a view would at each
    // draw. If the fill were kept, it would stay behind the handles during the drag.
    for (int step = 1; step <= 3; ++step) {
        linear->dragChanged(c.x(), c.y(), c.x() + step, c.y());
        overlay->compositeImage({300, 200});
    }
    linear->dragEnded();
    EXPECT_GE(overlay->compositeRenders(), beforeDrag + 3);
}

// A change elsewhere that leaves both signatures alone (here a mask's
// visibility) still renders the combined fill again at the next draw.
TEST_P(OverlayPreviews, ARefreshOfTheMasksRendersTheFillAgain) {
    // The radial mask keeps its default visibility, so there is a fill to render even while the
    // linear one shows only its lines.
    addMask(MaskType(NormalizedRadialGradientData{}));
    stack.setMaskVisibility(linearID, MaskVisibility::linesOnly);
    ASSERT_TRUE(overlay->compositeImage({300, 200}).image());
    const int renders = overlay->compositeRenders();
    const int rebuilds = overlay->rebuildCount();
    // Neither the entries nor the fill's size and modes change, so the refresh itself has to mark
    // the fill as stale.
    stack.setMaskVisibility(linearID, MaskVisibility::full);
    ASSERT_EQ(overlay->rebuildCount(), rebuilds) << "a refresh, not a rebuild";
    overlay->compositeImage({300, 200});
    EXPECT_EQ(overlay->compositeRenders(), renders + 1);
    overlay->compositeImage({300, 200});
    EXPECT_EQ(overlay->compositeRenders(), renders + 1) << "until the next refresh, the last fill stays";
}

// The derived fixture exists so that these tests can run on the photo surface alone.
INSTANTIATE_TEST_SUITE_P(Photo, OverlayPreviews, ::testing::Values(Surface::photo));

} // namespace
} // namespace velisto

namespace velisto {
namespace {

// Touch routing of the photo surface over a 400 x 300 medium: a radial mask
// (selected) whose ellipse covers the centre of an unselected linear mask.
class PhotoRouting : public PreviewUi {
protected:
    // In content points the radial centre is (200, 150) and the linear centre 0.55 * 400 = 220 at
    // the same height, so the linear handle lies 20 points inside the ellipse.
    void SetUp() override {
        PreviewUi::SetUp();
        stack.addNewMaskLayer(
            MaskType(NormalizedRadialGradientData{"r", {0.5, 0.5}, 0.25f, 0.25f, 0, 0, false}));
        layerID = stack.maskLayers().front().id;
        radialID = stack.maskLayers().front().masks.front().id;
        stack.addMask(layerID, MaskType(NormalizedGradientPoints{"l", {0.55, 0.5}, {0.55, 0.9}, false}),
                      MaskCombinationMode::add);
        linearID = stack.maskLayers().front().masks.front().id; // added masks go first
        // Selected by hand because the tests need the radial mask selected and not the one added
        // last.
        stack.select(radialID);
        // The medium is 4000 x 3000 pixels and is shown at 400 x 300 points. Touches are in those
        // points, with the origin at the content's corner.
        overlay = std::make_unique<MaskLayerViewModel>(stack, &brush, SizeF{4000, 3000}, Surface::photo);
        overlay->setContentSize({400, 300});
        // The overlay reaches 50 points above and below the content, from y = -50 to 350, so
        // touches may have a negative y.
        overlay->setOverlayBounds({0, -50, 400, 400});
    }
    void TearDown() override {
        overlay.reset();
        PreviewUi::TearDown();
    }
    MaskRendererRegistry registry;
    MaskLayersRender stack{registry};
    BrushProperties brush;
    std::string layerID, radialID, linearID;
    std::unique_ptr<MaskLayerViewModel> overlay;
};

TEST_F(PhotoRouting, HandlesOfOtherMasksWinThenTheSelectedControl) {
    const QString radial = QString::fromStdString(radialID), linear = QString::fromStdString(linearID);
    EXPECT_TRUE(overlay->selectedMaskHasControl());
    // The linear centre (220, 150) lies inside the selected radial's ellipse.
    EXPECT_EQ(overlay->hitTest(220, 150), linear);
    // 30 points above the shared centre line, away from the linear handle.
    EXPECT_EQ(overlay->hitTest(200, 120), radial) << "elsewhere the selected control takes it";
    // A point in the upper margin, outside the picture but inside the overlay's bounds.
    EXPECT_EQ(overlay->hitTest(390, -40), radial) << "over the margins too";
    // A touch on the linear handle asks for its selection and edits nothing.
    const auto before = stack.maskLayers();
    // The finger travels 40 points, enough for a real drag, to show that a touch which begins on
    // another mask's handle selects that mask without moving it.
    ASSERT_TRUE(overlay->touchDown(220, 150));
    overlay->touchMoved(240, 150);
    overlay->touchMoved(260, 150);
    overlay->touchUp(260, 150);
    EXPECT_EQ(stack.selectedMaskID(), linearID);
    // The linear mask is the first in the layer, so this compares the very mask that was touched.
    EXPECT_EQ(stack.maskLayers()[0].masks[0].value, before[0].masks[0].value);

    overlay->setOverlayHidden(true);
    // An empty id means that no control takes the touch, and touchDown then returns false to let
    // it go on to whatever lies below.
    EXPECT_EQ(overlay->hitTest(220, 150), QString()) << "a hidden overlay passes everything";
    EXPECT_FALSE(overlay->touchDown(220, 150));
}

TEST_F(PhotoRouting, PreviewsDisabledLayersAndPicks) {
    // A qualifier mask selected: its preview takes no touch, nothing has a control.
    stack.addNewMaskLayer(MaskType(LuminanceRangeMaskData{}));
    // New layers go to the end of the stack, unlike new masks, which go to the front of their
    // layer.
    const std::string qualifierID = stack.maskLayers().back().masks.front().id;
    stack.select(qualifierID);
    EXPECT_FALSE(overlay->selectedMaskHasControl());
    EXPECT_EQ(overlay->hitTest(200, 150), QString());
    // A pick tap goes to the pick (normalised over the content) and no control.
    stack.setPreviewSourceImage(test::testCard(40, 30));
    stack.setPickingQualifierMaskID(qualifierID);
    int picks = 0;
    Subscription counting =
        MaskLayersRender::maskChangedSubject().subscribe([&](const std::string&) { ++picks; });
    // The touch is claimed although hitTest finds no control at this place: a running pick comes
    // first.
    EXPECT_TRUE(overlay->touchDown(200, 150)) << "the pick's: it neither zooms nor toggles";
    overlay->touchUp(200, 150);
    // Counted through the change report, since a pick writes the range it found into the qualifier
    // mask.
    EXPECT_EQ(picks, 1) << "the tap reached the pick";
    // A disabled layer: no controls at all.
    stack.select(radialID);
    stack.toggleLayerEdits(layerID);
    EXPECT_EQ(overlay->count(), 0);
    EXPECT_EQ(overlay->hitTest(200, 150), QString());
}

} // namespace
} // namespace velisto
