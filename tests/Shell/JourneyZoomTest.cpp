// Zooming a photo in the real program (offscreen, a fresh home): Ctrl+wheel
// about the pointer up to the actual size, where the part in view is
// rendered again from the file and shows the very pixels the export
// writes. Driven only through objectNames (support/AppDriverClient.h); a
// crash, a QML warning or an error line fails the test.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <QImage>
#include <QJsonArray>
#include <QPointF>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeWhatsNew;
using test::openInEditor;
using test::setSlider;
using test::typeIntoFileDialog;

// A photo larger than the editor's still (2160 pixels), with detail down to
// the pixel: red and green count columns and rows, blue draws diagonal
// stripes two pixels wide. An enlarged still blurs every stripe.
std::filesystem::path writeDetailedPhoto(const std::filesystem::path& folder) {
    QImage picture(4000, 2600, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            row[3 * x] = static_cast<std::uint8_t>(x);
            row[3 * x + 1] = static_cast<std::uint8_t>(y);
            row[3 * x + 2] = (x + y) % 4 < 2 ? 230 : 20;
        }
    }
    const auto path = folder / "detail-4000x2600.png";
    return picture.save(QString::fromStdString(path.string())) ? path : std::filesystem::path{};
}

std::optional<double> number(AppDriverClient& app, const QString& target, const QString& property) {
    const auto value = app.get(target, property);
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

// The medium's unzoomed content point under a point of the preview.
std::optional<QPointF> contentPointUnder(AppDriverClient& app, QPointF viewPoint) {
    const auto x = number(app, "previewContent", "x");
    const auto y = number(app, "previewContent", "y");
    const auto scale = number(app, "previewContent", "scale");
    if (!x || !y || !scale || !(*scale > 0))
        return std::nullopt;
    return (viewPoint - QPointF(*x, *y)) / *scale;
}

// An item's box in the window's coordinates.
std::optional<QRectF> boxOf(AppDriverClient& app, const QString& name) {
    for (const QJsonValue& entry : app.list()) {
        const QJsonObject item = entry.toObject();
        if (item["name"].toString() == name)
            return QRectF(item["x"].toDouble(), item["y"].toDouble(), item["w"].toDouble(),
                          item["h"].toDouble());
    }
    return std::nullopt;
}

// The largest difference of a colour component between the window's
// `area` and the file's pixels `shift` away from it.
int largestDifference(const QImage& window, const QImage& file, const QRect& area, QPoint shift) {
    int worst = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint f = QPoint(x, y) + shift;
            if (!file.rect().contains(f))
                return 255;
            const QRgb a = window.pixel(x, y), b = file.pixel(f);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    return worst;
}

} // namespace

// Ctrl+wheel at a point of the photo zooms about it and comes to rest at
// the actual size; once it rests the part in view is the file's own pixels,
// as the export (PNG, the sheet's other defaults) writes them, after an
// edit made while zoomed too. Ctrl+0 and Ctrl+1 go back to the fit and to
// the actual size; the plain wheel scrolls.
TEST(JourneyZoom, AtTheActualSizeThePhotoShowsTheExportsPixels) {
    const auto photo = writeDetailedPhoto(test::makeTempDir("journey-zoom"));
    ASSERT_FALSE(photo.empty());
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openInEditor(app, photo));
    // Laid out once the still and the file's size are known.
    ASSERT_TRUE(app.send({{"cmd", "wait"},
                          {"target", "previewContainer"},
                          {"property", "model.actualSizeZoom"},
                          {"notEquals", 0},
                          {"timeout", 30'000}}));
    ASSERT_TRUE(app.waitFor("previewContainer", "still"));
    app.screenshot("fit");
    const auto actual = number(app, "previewContainer", "model.actualSizeZoom");
    const auto width = number(app, "previewContent", "width");
    ASSERT_TRUE(actual && width);
    EXPECT_NEAR(*actual * *width, 4000, 1e-6) << "one file pixel a device pixel";
    EXPECT_GT(*actual, 10) << "the actual size lies past the usual limit";

    const auto boxW = number(app, "previewContainer", "width");
    const auto boxH = number(app, "previewContainer", "height");
    ASSERT_TRUE(boxW && boxH);
    const QPointF pointer{0.4 * *boxW, 0.45 * *boxH};
    const auto before = contentPointUnder(app, pointer);
    ASSERT_TRUE(before);
    // A long turn stops at the actual size.
    ASSERT_TRUE(app.send({{"cmd", "wheel"},
                          {"target", "previewContainer"},
                          {"delta", QJsonArray{0, 120 * 60}},
                          {"ctrl", true},
                          {"at", QJsonArray{pointer.x(), pointer.y()}}}));
    const auto scale = number(app, "previewContent", "scale");
    ASSERT_TRUE(scale);
    EXPECT_NEAR(*scale, *actual, 1e-9);
    const auto after = contentPointUnder(app, pointer);
    ASSERT_TRUE(after);
    // The driver turns the wheel at a whole window point.
    EXPECT_NEAR(after->x(), before->x(), 0.5) << "the point under the pointer stays";
    EXPECT_NEAR(after->y(), before->y(), 0.5);

    ASSERT_TRUE(app.waitFor("previewDetail", "visible", 30'000)) << "the sharp picture";
    app.screenshot("actual-size");
    const auto contentY = number(app, "previewContent", "y");
    ASSERT_TRUE(contentY);

    // The plain wheel scrolls the zoomed photo, Ctrl+0 fits it, Ctrl+1 goes
    // back to the actual size, and each rest brings the sharp picture back.
    ASSERT_TRUE(app.wheel("previewContainer", -120));
    ASSERT_TRUE(app.send(
        {{"cmd", "wait"}, {"target", "previewContent"}, {"property", "y"}, {"notEquals", *contentY}}));
    ASSERT_TRUE(app.waitFor("previewDetail", "visible", 30'000));
    ASSERT_TRUE(app.key("Ctrl+0") && app.waitForProperty("previewContent", "scale", 1));
    EXPECT_FALSE(app.isShown("previewDetail")) << "nothing to sharpen at the fit";
    ASSERT_TRUE(app.key("Ctrl+1"));
    ASSERT_TRUE(app.waitForProperty("previewContent", "scale", *actual));
    ASSERT_TRUE(app.waitFor("previewDetail", "visible", 30'000));

    // An edit while zoomed: the sharp picture follows it (the export below
    // has the exposure too).
    ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                app.waitFor("exposure-slider"));
    const auto from = number(app, "exposure-slider", "from");
    const auto to = number(app, "exposure-slider", "to");
    ASSERT_TRUE(from && to);
    ASSERT_TRUE(setSlider(app, "exposure-slider", *from + 0.7 * (*to - *from)));
    ASSERT_TRUE(app.click("groupButton_Light") && app.waitFor("Light-header", "gone"));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.waitFor("groupButton_Light", "gone"));
    ASSERT_TRUE(app.waitFor("previewContainer", "still"));
    ASSERT_TRUE(app.waitFor("previewDetail", "visible", 30'000));
    const auto shot = app.screenshot("actual-size-edited");
    const auto container = boxOf(app, "previewContainer");
    const auto contentX = number(app, "previewContent", "x");
    const auto shownY = number(app, "previewContent", "y");
    ASSERT_TRUE(container && contentX && shownY);

    // The export of the same edit, as PNG.
    ASSERT_TRUE(app.click("editor_export_media") && app.waitFor("exportImageSheet"));
    ASSERT_TRUE(app.click("exportFormatMenu") && app.click("*", {{"where", QJsonObject{{"text", "PNG"}}}}));
    ASSERT_TRUE(app.waitForProperty("exportFormatMenu", "currentText", "PNG"));
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportSharePage", "visible", 60'000));
    const auto files = app.get("exportImageSheet", "model.exportedFiles");
    ASSERT_TRUE(files && files->toArray().size() == 1);
    // Read before the app ends: leaving clears the editing session's files.
    const QImage file(QUrl(files->toArray()[0].toString()).toLocalFile());
    app.finish();

    const QImage window(QString::fromStdString(shot.string()));
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(file.size(), QSize(4000, 2600));
    // A central square of the preview (the histogram chip and the bars lie
    // at its edges), and the file pixel each of its pixels shows: the photo's
    // origin lies at the container's corner plus the content's place.
    const QPoint centre = container->center().toPoint();
    const QRect area(centre - QPoint(60, 60), QSize(120, 120));
    const QPointF origin = container->topLeft() + QPointF(*contentX, *shownY);
    const QPoint shift(static_cast<int>(std::lround(-origin.x())),
                       static_cast<int>(std::lround(-origin.y())));
    // The picture is cut on whole pixels: a half-pixel origin may round either way.
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            best = std::min(best, largestDifference(window, file, area, shift + QPoint(dx, dy)));
    std::printf("[ figures  ] zoomed crop against the export: largest difference %d levels\n", best);
    EXPECT_LE(best, 2);
}

} // namespace velisto
