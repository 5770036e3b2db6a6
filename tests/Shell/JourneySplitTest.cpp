// The before/after split in the real program (offscreen, a fresh home): its
// divider dragged with the mouse over a photo and over a clip, at a phone's
// window and at a large desktop one, from on the divider's line and from a
// little beside it, in the compact and in the classic editor. Driven only
// through objectNames (support/AppDriverClient.h).
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>

#include <filesystem>
#include <ostream>
#include <string>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeWhatsNew;
using test::openInEditor;

std::filesystem::path makeClip(const std::filesystem::path& path) {
    QProcess process;
    process.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                             "testsrc2=size=640x360:rate=30:duration=2", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                             QString::fromStdString(path.string())});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg: " << process.readAllStandardError().toStdString();
        return {};
    }
    return path;
}

double numberOf(AppDriverClient& app, const QString& target, const QString& property) {
    const auto value = app.get(target, property);
    return value ? value->toDouble() : -1;
}

// How an editor shows its split: the button that turns it on (and its
// property that says so), and where its position reads.
struct SplitControls {
    QString button;
    QString onProperty;
    QString positionTarget;
    QString positionProperty;
    bool compact;
};

const SplitControls kCompact{"trapezoid.and.line.*", "config.enabled", "trapezoid.and.line.*", "config.position",
                             true};
const SplitControls kClassic{"splitButton", "highlighted", "previewSplit", "config.position", false};

// The split turned on with a click of its button, as a mouse user does (its
// tip comes up then, and is left up), then its divider dragged across the
// picture: from on its line and from a few points beside it, to a quarter,
// three quarters and two fifths of the width. Each drag leaves the split
// where it let go.
void dragTheDivider(AppDriverClient& app, const SplitControls& split, const std::string& where) {
    ASSERT_TRUE(app.click(split.button) && app.waitForProperty(split.button, split.onProperty, true)) << where;
    ASSERT_TRUE(app.waitFor("splitDragArea", "still")) << where;
    const double width = numberOf(app, "splitDragArea", "width");
    const double height = numberOf(app, "splitDragArea", "height");
    ASSERT_GT(width, 0) << where;
    struct Drag {
        double beside; // points to the right of the divider's line where the press lands
        double to;     // where it lets go, a share of the width
    };
    for (const Drag& drag : {Drag{0, 0.25}, Drag{6, 0.75}, Drag{-8, 0.4}}) {
        const double position = numberOf(app, split.positionTarget, split.positionProperty);
        const double from = width * position + drag.beside;
        const std::string step = where + ", from " + std::to_string(drag.beside) + " beside the line to " +
                                 std::to_string(drag.to);
        ASSERT_TRUE(app.drag("splitDragArea", {{"from", QJsonArray{from, height / 2}},
                                               {"to", QJsonArray{width * drag.to, height / 2}},
                                               {"frames", 16}}))
            << step;
        ASSERT_TRUE(app.waitFor("splitDragArea", "still")) << step;
        EXPECT_NEAR(numberOf(app, split.positionTarget, split.positionProperty), drag.to, 0.02) << step;
        if (split.compact) {
            EXPECT_NEAR(numberOf(app, "splitDividerLayer", "x") + numberOf(app, "splitDividerLayer", "width") / 2,
                        width * drag.to, 2)
                << step << ": the divider is not drawn where the split is";
        }
    }
    app.screenshot(where + "-dragged");
    ASSERT_TRUE(app.click(split.button) && app.waitForProperty(split.button, split.onProperty, false)) << where;
}

struct SplitCase {
    const char* name;
    const char* window;
    bool clip;
    bool classic;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class JourneySplit : public testing::TestWithParam<SplitCase> {};

} // namespace

TEST_P(JourneySplit, TheDividerFollowsAMouseDrag) {
    const SplitCase& c = GetParam();
    std::filesystem::path medium = test::fixture("photos/coffee.jpg");
    if (c.clip) {
        medium = makeClip(test::makeTempDir("journey-split") / "clip.mp4");
        ASSERT_FALSE(medium.empty());
    }
    AppDriverClient app({.arguments = {"-qwindowgeometry", c.window}});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    if (c.classic) {
        // The classic editor, chosen in the settings.
        ASSERT_TRUE(test::turnOffCompactUi(app));
        ASSERT_TRUE(app.click("settingsClose") && app.waitFor("settingsSheet", "gone"));
        ASSERT_TRUE(test::openFilesDialog(app) && test::typeIntoFileDialog(app, medium));
        ASSERT_TRUE(app.waitFor("classicEditorScreen", "visible", 30'000) &&
                    app.waitFor("classicPreview", "still"));
    } else {
        ASSERT_TRUE(openInEditor(app, medium));
        // An edit, so the before and the after differ.
        ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                    test::setSlider(app, "exposure-slider", 0.8) && app.click("groupButton_Light") &&
                    app.waitFor("sliderGroupPanel", "gone"));
    }
    if (c.clip) {
        ASSERT_TRUE(app.waitFor("playButton", "enabled", 20'000));
    }
    dragTheDivider(app, c.classic ? kClassic : kCompact, c.name);
    app.finish();
}

INSTANTIATE_TEST_SUITE_P(Editors, JourneySplit,
                         testing::Values(SplitCase{"photo-phone", "390x844", false, false},
                                         SplitCase{"photo-desktop", "1400x1000", false, false},
                                         SplitCase{"clip-phone", "390x844", true, false},
                                         SplitCase{"clip-desktop", "1400x1000", true, false},
                                         SplitCase{"classic-photo-desktop", "1400x1000", false, true},
                                         SplitCase{"classic-clip-phone", "390x844", true, true}),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace velisto
