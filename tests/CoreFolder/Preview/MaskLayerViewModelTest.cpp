/*
 * Checks the overlay model against a real layer stack, in both directions. A drag on a control
 * goes through the overlay into the stack and comes out as signals that carry the layer, the mask
 * and an event id; a change made on the stack comes back into the same control. The stack keeps
 * new masks at the front, so the tests read the newest one there. A control has to be given its
 * size with appear before its points mean anything.
 */
#include "CoreFolder/Preview/Views/MaskLayerViewModel.h"
#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"
#include "CoreFolder/Masks/Views/RadialMaskControlViewModel.h"
#include "PreviewUiSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::PreviewUi;

// The overlay over a live layer stack: which masks get a control, that a
// control survives its own commits and hears of changes made elsewhere,
// and that its events pass through with the layer and a fresh event id.
class MaskOverlay : public PreviewUi {
protected:
    // The overlay is built last, over a stack that already has one layer with a linear mask. It
    // gets no brush settings, which is why drawn masks stay without a control here.
    void SetUp() override {
        PreviewUi::SetUp();
        stack.addNewMaskLayer(MaskType(NormalizedGradientPoints{}));
        layerID = stack.maskLayers().front().id;
        linearID = stack.maskLayers().front().masks.front().id;
        overlay = std::make_unique<MaskLayerViewModel>(stack);
    }
    void TearDown() override {
        overlay.reset();
        PreviewUi::TearDown();
    }

    MaskLayersRender stack;
    std::string layerID;
    std::string linearID;
    std::unique_ptr<MaskLayerViewModel> overlay;
};

TEST_F(MaskOverlay, ShowsTheLinearAndRadialMasksOfTheSelectedLayer) {
    ASSERT_EQ(overlay->count(), 1);
    EXPECT_EQ(overlay->layerID().toStdString(), layerID);
    EXPECT_EQ(overlay->data(overlay->index(0), MaskLayerViewModel::KindRole).toString(), "linear");
    QObject* linear = overlay->controlFor(QString::fromStdString(linearID));
    ASSERT_TRUE(qobject_cast<LinearMaskControlViewModel*>(linear));

    stack.addMask(layerID, MaskType(NormalizedRadialGradientData{}), ImageLayers::MaskCombinationMode::add);
    stack.addMask(layerID, MaskType(DrawMaskData{}), ImageLayers::MaskCombinationMode::add);
    // The stack now holds drawn, radial, linear, newest first. The overlay walks it backwards,
    // leaves out the drawn mask and puts the composite entry in front: composite, linear, radial.
    ASSERT_EQ(overlay->count(), 3) << "without brush settings drawn masks have no control";
    EXPECT_EQ(overlay->data(overlay->index(0), MaskLayerViewModel::KindRole).toString(), "composite");
    EXPECT_EQ(overlay->data(overlay->index(1), MaskLayerViewModel::KindRole).toString(), "linear")
        << "last mask first";
    EXPECT_EQ(overlay->data(overlay->index(2), MaskLayerViewModel::KindRole).toString(), "radial");

    stack.addNewMaskLayer(MaskType(NormalizedRadialGradientData{}));
    // The new layer has a single mask, and a single mask gets no composite entry.
    EXPECT_EQ(overlay->count(), 1) << "another layer selected";
    EXPECT_NE(overlay->layerID().toStdString(), layerID);
    stack.select(std::nullopt);
    EXPECT_EQ(overlay->count(), 0);
}

TEST_F(MaskOverlay, ControlsWriteTheirMaskAndHearOfOutsideChanges) {
    auto* linear =
        qobject_cast<LinearMaskControlViewModel*>(overlay->controlFor(QString::fromStdString(linearID)));
    ASSERT_TRUE(linear);
    QSignalSpy states(overlay.get(), &MaskLayerViewModel::controlStateChanged);
    QSignalSpy drags(overlay.get(), &MaskLayerViewModel::dragUpdated);
    // Sets the size by which fractions become points: the centre of 0.5 lies at 200.
    linear->appear(400, 400);
    const QPointF centre = linear->center();
    // A drag step gives the start and the current point, not the distance since the last step. The
    // two steps therefore end 80 points from the start, not 120.
    linear->dragChanged(centre.x(), centre.y(), centre.x() + 40, centre.y());
    linear->dragChanged(centre.x(), centre.y(), centre.x() + 80, centre.y());
    linear->dragEnded();
    // One signal for the start of the drag and one for its end, however many steps lie between.
    // The arguments are layer id, mask id, moving flag and event id.
    ASSERT_EQ(states.count(), 2);
    EXPECT_TRUE(states.at(0).at(2).toBool());
    EXPECT_FALSE(states.at(1).at(2).toBool());
    EXPECT_EQ(states.at(0).at(0).toString().toStdString(), layerID);
    EXPECT_EQ(states.at(0).at(1).toString().toStdString(), linearID);
    EXPECT_NE(states.at(0).at(3).toString(), states.at(1).at(3).toString()) << "a new event id each";
    EXPECT_GE(drags.count(), 2);

    // The stored centre becomes (200 + 80) / 400 = 0.7. It is awaited because the write need not
    // be there as soon as the drag ends.
    ASSERT_TRUE(waitFor([&] {
        return std::abs(stack.maskLayers().front().masks.front().value.linear()->center.x -
                        (200.0 + 80) / 400) < 0.005;
    }));
    EXPECT_EQ(overlay->controlFor(QString::fromStdString(linearID)), linear) << "its own commit keeps it";

    const auto firstStopOpacity = [&] { return linear->previewStops().front().toList().at(1).toDouble(); };
    EXPECT_EQ(firstStopOpacity(), 1);
    stack.invertMask(linearID);
    EXPECT_EQ(firstStopOpacity(), 0) << "an inversion from the menu reaches the control";

    // The copy is taken after the inversion, so writing it back must keep the flag, as the last
    // check shows. The new centre of 0.25 and 0.75 lies at 100 and 300 points.
    NormalizedGradientPoints moved = *stack.maskLayers().front().masks.front().value.linear();
    moved.center = {0.25, 0.75};
    stack.setMaskValue(linearID, MaskType(moved));
    EXPECT_EQ(linear->center(), QPointF(100, 300)) << "so does a move from elsewhere (an undo)";
    EXPECT_TRUE(stack.maskLayers().front().masks.front().value.linear()->isInverted);
}

TEST_F(MaskOverlay, RadialControlsPassTheirEventsThrough) {
    stack.addMask(layerID, MaskType(NormalizedRadialGradientData{}), ImageLayers::MaskCombinationMode::add);
    // The mask just added is at the front, which is how its id is found.
    const std::string radialID = stack.maskLayers().front().masks.front().id;
    auto* radial =
        qobject_cast<RadialMaskControlViewModel*>(overlay->controlFor(QString::fromStdString(radialID)));
    ASSERT_TRUE(radial);
    QSignalSpy states(overlay.get(), &MaskLayerViewModel::controlStateChanged);
    QSignalSpy drags(overlay.get(), &MaskLayerViewModel::dragUpdated);
    radial->appear(400, 400);
    const QPointF centre = radial->center();
    radial->dragChanged(centre.x(), centre.y(), centre.x() + 30, centre.y() + 30);
    radial->dragEnded();
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states.at(0).at(1).toString().toStdString(), radialID);
    // One drag step gives one update; the end of the drag adds none.
    EXPECT_EQ(drags.count(), 1);
    // The centre moves 30 points on each axis, so x becomes 230 / 400 = 0.575.
    ASSERT_TRUE(waitFor([&] {
        const auto* stored = stack.maskLayers().front().masks.front().value.radial();
        return std::abs(stored->center.x - (200.0 + 30) / 400) < 0.005;
    }));
}

} // namespace
} // namespace velisto
