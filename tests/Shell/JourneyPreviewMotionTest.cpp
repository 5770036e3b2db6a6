// The device's reduced-motion setting reaches the editor's preview section
// in the real program: a photo opened the way a user opens it shows its
// section with motion, or with fades only under VELISTO_REDUCE_MOTION=1.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using test::AppDriverClient;

TEST(JourneyPreviewMotion, ThePreviewSectionFollowsTheDevicesReducedMotion) {
    for (const bool reduce : {false, true}) {
        AppDriverClient::Options options;
        if (reduce)
            options.environment[QStringLiteral("VELISTO_REDUCE_MOTION")] = QStringLiteral("1");
        AppDriverClient app(options);
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(test::closeWhatsNew(app));
        ASSERT_TRUE(app.click("tab_dashboard.add") && app.waitFor("addMenuSheet") &&
                    app.click("addRow_Files"));
        ASSERT_TRUE(test::typeIntoFileDialog(app, test::fixture("photos/coffee.jpg")));
        ASSERT_TRUE(app.waitFor("compactPreview", "visible", 30'000));
        EXPECT_TRUE(app.waitForProperty("compactPreview", "reduceMotion", reduce)) << reduce;
        app.finish();
    }
}

} // namespace
} // namespace velisto
