#include "Views/CurvesEditor/ResolveCurvesPanelModel.h"

#include "GradingTools/Store/EditorFilters.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The curves panel of the filter list is made before the photo's histogram
// is counted; the owner's later count is drawn behind the curves.
TEST(ResolveCurvesPanelHistogram, AHistogramCountedAfterThePanelIsMadeShowsBehindTheCurves) {
    auto store = std::make_shared<EditorFilters>();
    HistogramState histogram;
    FilterPanelContext context;
    context.filter = EditorFilters::binding(EditorFilterTypes::resolveCurves, store);
    context.hueHistogram = {[&] { return histogram; }, [](const HistogramState&) {}};
    ResolveCurvesPanelModel panel;
    panel.setContext(context);
    ASSERT_TRUE(panel.viewModel());
    EXPECT_TRUE(panel.viewModel()->curves().at(curves::CurveKind::hueVsHue).histogram.empty());

    histogram.hueBins = {1, 2, 3};
    histogram.lumBins = {4, 5};
    panel.reloadHistogram();
    EXPECT_EQ(panel.viewModel()->curves().at(curves::CurveKind::hueVsHue).histogram, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(panel.viewModel()->curves().at(curves::CurveKind::luminanceVsSaturation).histogram, (std::vector<double>{4, 5}));
}

} // namespace
} // namespace velisto
