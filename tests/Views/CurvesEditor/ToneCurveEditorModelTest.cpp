/*
 * Drives the tone curve editor with a hand-run dispatcher, which lets a test look at the moment
 * between storing a change and reporting it. Edits change the data and refresh the controls at
 * once, while the reports to the owner wait until runReady. The fixture logs data and tap reports
 * into one list, so their order can be compared, and keeps control refreshes in another. Layout,
 * labels and colours are checked through static functions that need no editor.
 */
#include "Views/CurvesEditor/ToneCurveEditorModel.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

using Data = ToneCurveEditorModel::Data;
using Type = ToneCurveEditorModel::CurveType;

class ToneCurveEditorModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = ToneCurveEditorModel::make(dispatcher);
        editor->onCurveDataChanged = [this](const Data& data) {
            // Records only the level of point 1, with the six decimals of std::to_string, so any
            // data sent must hold at least two points.
            reports.push_back("data " + std::to_string(data.points[1]));
        };
        editor->onPointDoubleTapped = [this](int index) {
            reports.push_back("tap " + std::to_string(index));
        };
        editor->onControlRefreshed = [this](int index, double) { refreshed.push_back(index); };
        // The first list holds the default levels that a reset returns to, the second the current
        // points. They start equal, so every point is at its default.
        editor->setCurveData(Data{Type::red, {0, 0.25, 0.5, 0.75, 1}, {0, 0.25, 0.5, 0.75, 1}});
        // Loading data refreshes the controls, and without this the tests would count those
        // refreshes as their own.
        refreshed.clear();
    }

    // Declared before the editor, so the fixture lets go of its editor pointer before the
    // dispatcher is destroyed.
    ManualDispatcher dispatcher;
    std::shared_ptr<ToneCurveEditorModel> editor;
    std::vector<std::string> reports;
    std::vector<int> refreshed;
};

TEST_F(ToneCurveEditorModelTest, TheSameValueAndAResetAtTheDefaultReportNothing) {
    editor->valueChanged(1, 0.25);
    // Point 2 is already at 0.5, so even the tap is not reported, unlike the reset of a moved
    // point in the next test.
    editor->resetPoint(2);
    dispatcher.runReady();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(refreshed.empty());
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

TEST_F(ToneCurveEditorModelTest, AChangeIsStoredAtOnceAndReportedAfterTheEvent) {
    editor->valueChanged(1, 0.4);
    EXPECT_EQ(editor->curveData().points[1], 0.4);
    // One moved point refreshes all five controls, not just its own.
    EXPECT_EQ(refreshed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(editor->controlLabel(1), "40%");
    EXPECT_TRUE(reports.empty());
    dispatcher.runReady();
    EXPECT_EQ(reports, std::vector<std::string>{"data 0.400000"});

    // A reset of the moved point: the data, then the index.
    reports.clear();
    editor->resetPoint(1);
    EXPECT_TRUE(reports.empty());
    dispatcher.runReady();
    EXPECT_EQ(reports, (std::vector<std::string>{"data 0.250000", "tap 1"}));
}

TEST_F(ToneCurveEditorModelTest, AReportQueuedAfterTheEditorIsGoneDoesNothing) {
    editor->valueChanged(3, 0.9);
    editor->resetPoint(3);
    editor.reset();
    // Both queued tasks still run, which the count shows, but they must not keep the editor alive:
    // if they did, its callbacks would fill the reports.
    EXPECT_EQ(dispatcher.runReady(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ToneCurveEditorModelTest, IndicesOutsideThePointsChangeNothing) {
    editor->setCurveData(Data{Type::rgb, {0, 0.5, 1}, {0.1, 0.5, 0.9}});
    refreshed.clear();
    // With three points, 3 and 4 name controls that have no point behind them, while -1 and 7 name
    // no control at all.
    for (int index : {-1, 3, 4, 7}) {
        editor->valueChanged(index, 0.3);
        editor->resetPoint(index);
    }
    // Fewer default levels than points: a reset beyond them does nothing either.
    editor->setCurveData(Data{Type::rgb, {0}, {0.1, 0.5, 0.9}});
    editor->resetPoint(2);
    dispatcher.runReady();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(editor->curveData().points, (std::vector<double>{0.1, 0.5, 0.9}));
}

TEST_F(ToneCurveEditorModelTest, FewerThanFivePointsLeaveTheOtherControlsAsTheyWere) {
    editor->setCurveData(Data{Type::rgb, {0, 1}, {0.3, 0.7}});
    // Only controls with a point are refreshed.
    EXPECT_EQ(refreshed, (std::vector<int>{0, 1}));
    EXPECT_EQ(editor->controlLabel(0), "30%");
    EXPECT_EQ(editor->controlLabel(2), "50%"); // kept from the five-point data
    EXPECT_EQ(editor->controlLevel(4), 1);
    // Control 3 still shows its old level but has no point to write to, so the edit is dropped.
    editor->valueChanged(3, 0.2);
    dispatcher.runReady();
    EXPECT_TRUE(reports.empty());
}

TEST(ToneCurveEditorLayout, ControlsAndTracks) {
    const auto frames = ToneCurveEditorModel::layout(350.7, 200.2);
    ASSERT_EQ(frames.size(), 5u);
    // Fractions are dropped: a fifth of 350.7 becomes 70, so the last control ends at 350.
    const int xs[] = {0, 70, 140, 210, 280};
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], (ToneCurveEditorModel::Frame{xs[i], 0, 70, 200}));
    // A zero-wide editor lays out zero-wide controls; sizes that are no whole points none.
    EXPECT_EQ(ToneCurveEditorModel::layout(0, 100)[4], (ToneCurveEditorModel::Frame{0, 0, 0, 100}));
    EXPECT_TRUE(ToneCurveEditorModel::layout(std::nan(""), 100).empty());
    EXPECT_TRUE(ToneCurveEditorModel::layout(1e300, 100).empty());

    EXPECT_EQ(ToneCurveEditorModel::levelLabel(0.5), "50%");
    EXPECT_EQ(ToneCurveEditorModel::levelLabel(1), "100%");
    EXPECT_EQ(ToneCurveEditorModel::trackWindow(0), (ToneCurveEditorModel::TrackWindow{0.0, 0.3}));
    EXPECT_EQ(ToneCurveEditorModel::trackWindow(4), (ToneCurveEditorModel::TrackWindow{0.7, 1.0}));
    // An index past the last control gets the full range instead of a narrowed window.
    EXPECT_EQ(ToneCurveEditorModel::trackWindow(5), (ToneCurveEditorModel::TrackWindow{0.0, 1.0}));
}

TEST_F(ToneCurveEditorModelTest, ATypeChangeRecoloursEveryTrackAndTheLineStaysWhite) {
    int redraws = 0;
    editor->onAppearanceChanged = [&] { ++redraws; };
    const auto red = editor->currentColors();
    // A copy in which only the type differs, so the single redraw can come from nothing else.
    Data blue = editor->curveData();
    blue.type = Type::blue;
    editor->setCurveData(blue);
    EXPECT_EQ(redraws, 1);
    EXPECT_NE(editor->currentColors(), red);
    EXPECT_EQ(editor->currentColors(), ToneCurveEditorModel::channelColors(Type::blue));
    EXPECT_EQ(ToneCurveEditorModel::curveLineColor, (ToneCurveEditorModel::Rgba{1, 1, 1, 1}));
    EXPECT_EQ(ToneCurveEditorModel::channelColors(Type::rgb).first.a, 0.7);
}

} // namespace
} // namespace velisto
