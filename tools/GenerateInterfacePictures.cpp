// Writes the interface's vector animations and pictures into a resource folder:
//   <root>/Interface/export_loading.json   the loading overlay's spinner (Lottie)
//   <root>/Interface/empty_state.png       the empty LUT list's picture, a film
//                                          reel of colour swatches (it turns slowly)
//   <root>/Interface/tut_*.png, demo.png   the LUT tutorials' steps (TutorialPictures.h)
//   <root>/Interface/tab_film.png          the editor's Film tab: a strip of film
//   <root>/Interface/tab_luts.png, tab_luts_selected.png, tab_add_lut.png,
//   tab_new_edit.png                       the tab-bar dashboard's LUTs and action tabs
//   <root>/Interface/projects_empty_state.json  the empty projects list's animation (Lottie)
//   <root>/Interface/share_lut_icon.png    the icon of a shared LUT: the colour
//                                          cube on the app's dark tile
// Usage: velisto_interface_pictures <root>. Each file is written whole or not at all.
#include "TutorialPictures.h"

#include <QColor>
#include <QConicalGradient>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kFrames = 60; // two seconds at 30 fps
constexpr double kSize = 150;

// An animated value: from `from` at frame 0 to `to` at `kFrames`, eased.
json animated(json from, json to) {
    return {
        {"a", 1},
        {"k",
         json::array(
             {{{"t", 0}, {"s", from}, {"o", {{"x", {0.4}}, {"y", {0}}}}, {"i", {{"x", {0.6}}, {"y", {1}}}}},
              {{"t", kFrames}, {"s", to}}})}};
}

json fixed(json value) {
    return {{"a", 0}, {"k", std::move(value)}};
}

// One dot of the ring, fading as it turns.
json dotLayer(int index, int count) {
    const double angle = 360.0 * index / count;
    const double opacity = 30 + 70.0 * index / (count - 1);
    json ellipse = {{"ty", "el"}, {"p", fixed({0, 0})}, {"s", fixed({14, 14})}};
    json fill = {{"ty", "fl"}, {"c", fixed({1, 1, 1, 1})}, {"o", fixed(opacity)}};
    json transform = {{"ty", "tr"},    {"p", fixed({0, -45})}, {"a", fixed({0, 0})}, {"s", fixed({100, 100})},
                      {"r", fixed(0)}, {"o", fixed(100)},      {"sk", fixed(0)},     {"sa", fixed(0)}};
    return {{"ddd", 0},
            {"ind", index + 1},
            {"ty", 4},
            {"nm", "dot " + std::to_string(index)},
            {"sr", 1},
            {"ks",
             {{"o", fixed(100)},
              {"r", animated(json::array({angle}), json::array({angle + 360}))},
              {"p", fixed({kSize / 2, kSize / 2, 0})},
              // Turning about a point below the dot puts it on a ring.
              {"a", fixed({0, 20, 0})},
              {"s", fixed({100, 100, 100})}}},
            {"shapes", json::array({{{"ty", "gr"}, {"it", json::array({ellipse, fill, transform})}}})},
            {"ip", 0},
            {"op", kFrames},
            {"st", 0},
            {"bm", 0}};
}

json exportLoading() {
    json layers = json::array();
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i)
        layers.push_back(dotLayer(i, kDots));
    return {{"v", "5.7.4"},           {"fr", 30},   {"ip", 0},
            {"op", kFrames},          {"w", kSize}, {"h", kSize},
            {"nm", "export_loading"}, {"ddd", 0},   {"assets", json::array()},
            {"layers", layers}};
}

// The reel: a rim of hue swatches round a dark disc with five spoke holes
// and a hub, on a clear background, 240 pixels square (120 points at 2x).
QImage emptyState() {
    constexpr int kSide = 240;
    constexpr double kCentre = kSide / 2.0;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // The rim: soft swatches of the hue circle.
    constexpr int kSwatches = 12;
    for (int i = 0; i < kSwatches; ++i) {
        painter.save();
        painter.translate(kCentre, kCentre);
        painter.rotate(360.0 * i / kSwatches);
        painter.setBrush(QColor::fromHsvF(float(i) / kSwatches, 0.55f, 0.95f));
        painter.drawRoundedRect(QRectF(-14, -kCentre + 4, 28, 30), 7, 7);
        painter.restore();
    }

    // The body: a dark disc, lit from the upper left.
    QRadialGradient body(QPointF(kCentre - 30, kCentre - 30), 110);
    body.setColorAt(0, QColor(86, 92, 104));
    body.setColorAt(1, QColor(34, 37, 44));
    QPainterPath disc;
    disc.addEllipse(QPointF(kCentre, kCentre), 78, 78);
    // Five spoke holes and the hub's hole let the background through.
    constexpr int kHoles = 5;
    for (int i = 0; i < kHoles; ++i) {
        const double angle = 2 * std::numbers::pi * i / kHoles - std::numbers::pi / 2;
        disc.addEllipse(QPointF(kCentre + 44 * std::cos(angle), kCentre + 44 * std::sin(angle)), 18, 18);
    }
    disc.addEllipse(QPointF(kCentre, kCentre), 9, 9);
    painter.setBrush(body);
    painter.drawPath(disc);

    // The hub ring, in the colours of the rim.
    QConicalGradient hub(QPointF(kCentre, kCentre), 90);
    for (int i = 0; i <= 6; ++i)
        hub.setColorAt(i / 6.0, QColor::fromHsvF(float(i % 6) / 6, 0.5f, 1.0f));
    QPainterPath ring;
    ring.addEllipse(QPointF(kCentre, kCentre), 17, 17);
    ring.addEllipse(QPointF(kCentre, kCentre), 10, 10);
    painter.setBrush(hub);
    painter.drawPath(ring);
    return image;
}

// The Film tab's picture: a strip of film, slightly tilted, in white on a
// clear background like the symbols beside it (60 pixels square, 20 points
// at 3x): two perforated rails framing three exposures.
QImage tabFilm() {
    constexpr int kSide = 60;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kSide / 2.0, kSide / 2.0);
    // As tall as the symbols beside it, which draw at 14 of the button's 20 points.
    painter.scale(0.8, 0.8);
    painter.rotate(-12);

    constexpr double kWidth = 50;
    constexpr double kHeight = 34;
    constexpr double kRail = 8;
    QPainterPath strip;
    strip.addRoundedRect(QRectF(-kWidth / 2, -kHeight / 2, kWidth, kHeight), 4, 4);
    // The sprocket holes along both rails.
    constexpr int kHoles = 5;
    constexpr double kHole = 4.4;
    for (int i = 0; i < kHoles; ++i) {
        const double x = -kWidth / 2 + (i + 0.5) * kWidth / kHoles - kHole / 2;
        strip.addRoundedRect(QRectF(x, -kHeight / 2 + (kRail - kHole) / 2, kHole, kHole), 1, 1);
        strip.addRoundedRect(QRectF(x, kHeight / 2 - kRail + (kRail - kHole) / 2, kHole, kHole), 1, 1);
    }
    // The three exposures between the rails.
    constexpr int kExposures = 3;
    constexpr double kGap = 3;
    const double exposure = (kWidth - 4 - (kExposures + 1) * kGap) / kExposures;
    for (int i = 0; i < kExposures; ++i)
        strip.addRoundedRect(QRectF(-kWidth / 2 + 2 + kGap + i * (exposure + kGap), -kHeight / 2 + kRail,
                                    exposure, kHeight - 2 * kRail),
                             1.5, 1.5);
    strip.setFillRule(Qt::OddEvenFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(strip);
    return image;
}

// The tab bar's pictures are 22 points square at 3x, drawn in one colour
// like the symbols beside them.
constexpr int kTabSide = 66;

QImage tabCanvas() {
    QImage image(kTabSide, kTabSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// An isometric cube in outline, its three visible faces split by a lattice:
// a 3D LUT's colour cube. Centred at `centre`, `radius` from centre to corner.
void drawLutCube(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
    const double s = std::sqrt(3.0) / 2;
    const QPointF top = centre + QPointF(0, -radius);
    const QPointF upperRight = centre + QPointF(s * radius, -radius / 2);
    const QPointF lowerRight = centre + QPointF(s * radius, radius / 2);
    const QPointF bottom = centre + QPointF(0, radius);
    const QPointF lowerLeft = centre + QPointF(-s * radius, radius / 2);
    const QPointF upperLeft = centre + QPointF(-s * radius, -radius / 2);
    QPen outline(colour, radius * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({top, upperRight, lowerRight, bottom, lowerLeft, upperLeft}));
    painter.drawPolyline(QPolygonF({upperLeft, centre, upperRight}));
    painter.drawLine(centre, bottom);
    // The lattice: one line across the middle of each face.
    QPen lattice(colour, radius * 0.08, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(lattice);
    const auto mid = [](QPointF a, QPointF b) { return (a + b) / 2; };
    painter.drawLine(mid(upperLeft, top), mid(centre, upperRight));
    painter.drawLine(mid(top, upperRight), mid(upperLeft, centre));
    painter.drawLine(mid(upperLeft, lowerLeft), mid(centre, bottom));
    painter.drawLine(mid(lowerLeft, bottom), mid(upperLeft, centre));
    painter.drawLine(mid(upperRight, lowerRight), mid(centre, bottom));
    painter.drawLine(mid(lowerRight, bottom), mid(upperRight, centre));
}

// A plus in a filled disc at the lower right, cut clear of what lies under it.
void drawPlusBadge(QPainter& painter, const QColor& colour) {
    const QPointF centre(kTabSide * 0.74, kTabSide * 0.74);
    const double radius = kTabSide * 0.22;
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, radius + kTabSide * 0.05, radius + kTabSide * 0.05);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    const double arm = radius * 0.55;
    const double thickness = radius * 0.3;
    painter.drawRoundedRect(QRectF(centre.x() - arm, centre.y() - thickness / 2, 2 * arm, thickness), 1, 1);
    painter.drawRoundedRect(QRectF(centre.x() - thickness / 2, centre.y() - arm, thickness, 2 * arm), 1, 1);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The LUTs tab: the colour cube, in white, or in the accent the tab bar
// tints its selected tab with (the interface's editor accent, 61 172 247).
QImage tabLuts(const QColor& colour) {
    QImage image = tabCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawLutCube(painter, QPointF(kTabSide / 2.0, kTabSide / 2.0), kTabSide * 0.4, colour);
    return image;
}

// The action tab on the LUTs tab: the cube with a plus.
QImage tabAddLut() {
    QImage image = tabCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawLutCube(painter, QPointF(kTabSide * 0.42, kTabSide * 0.44), kTabSide * 0.34, Qt::white);
    drawPlusBadge(painter, Qt::white);
    return image;
}

// A shared LUT's icon: the colour cube in white on a rounded tile of the
// interface's dark surface with an accent edge, at twice the size it shows.
QImage shareLutIcon() {
    constexpr int kSide = 120;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(61, 172, 247), 4));
    painter.setBrush(QColor(28, 28, 30));
    painter.drawRoundedRect(QRectF(2, 2, kSide - 4, kSide - 4), 26, 26);
    drawLutCube(painter, QPointF(kSide / 2.0, kSide / 2.0), kSide * 0.3, Qt::white);
    return image;
}

// The action tab elsewhere: a photo (a frame with a hill and a sun) with a plus.
QImage tabNewEdit() {
    QImage image = tabCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(kTabSide * 0.1, kTabSide * 0.16, kTabSide * 0.64, kTabSide * 0.56);
    painter.setPen(QPen(Qt::white, kTabSide * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, kTabSide * 0.08, kTabSide * 0.08);
    QPainterPath hill;
    hill.moveTo(frame.left() + kTabSide * 0.06, frame.bottom() - kTabSide * 0.06);
    hill.lineTo(frame.left() + kTabSide * 0.24, frame.top() + frame.height() * 0.45);
    hill.lineTo(frame.left() + kTabSide * 0.38, frame.top() + frame.height() * 0.68);
    hill.lineTo(frame.left() + kTabSide * 0.46, frame.top() + frame.height() * 0.58);
    hill.lineTo(frame.right() - kTabSide * 0.06, frame.bottom() - kTabSide * 0.06);
    hill.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(hill);
    painter.drawEllipse(QPointF(frame.left() + frame.width() * 0.68, frame.top() + frame.height() * 0.3),
                        kTabSide * 0.05, kTabSide * 0.05);
    drawPlusBadge(painter, Qt::white);
    return image;
}

// The empty projects list: three photo cards fanned out, rocking gently in
// a loop; 240 x 160 points.
json projectsEmptyState() {
    constexpr double kWidth = 240;
    constexpr double kHeight = 160;
    // Each card: its resting angle, how far it rocks, its colour and its
    // horizontal place.
    struct Card {
        double angle, swing, x;
        std::array<double, 3> colour;
    };
    constexpr Card kCards[] = {
        {-14, -5, 96, {0.35, 0.55, 0.85}}, {12, 5, 144, {0.85, 0.55, 0.35}}, {0, 3, 120, {0.93, 0.93, 0.95}}};
    json layers = json::array();
    int index = 0;
    for (const Card& card : kCards) {
        json rect = {{"ty", "rc"}, {"p", fixed({0, 0})}, {"s", fixed({84, 108})}, {"r", fixed(10)}};
        json fill = {{"ty", "fl"},
                     {"c", fixed({card.colour[0], card.colour[1], card.colour[2], 1})},
                     {"o", fixed(index == 2 ? 100 : 80)}};
        json transform = {
            {"ty", "tr"},    {"p", fixed({0, 0})}, {"a", fixed({0, 0})}, {"s", fixed({100, 100})},
            {"r", fixed(0)}, {"o", fixed(100)},    {"sk", fixed(0)},     {"sa", fixed(0)}};
        // There and back in one loop: the first half rocks out, the second back.
        json rotation = {{"a", 1},
                         {"k", json::array({{{"t", 0},
                                             {"s", json::array({card.angle})},
                                             {"e", json::array({card.angle + card.swing})},
                                             {"o", {{"x", {0.4}}, {"y", {0}}}},
                                             {"i", {{"x", {0.6}}, {"y", {1}}}}},
                                            {{"t", kFrames / 2},
                                             {"s", json::array({card.angle + card.swing})},
                                             {"e", json::array({card.angle})},
                                             {"o", {{"x", {0.4}}, {"y", {0}}}},
                                             {"i", {{"x", {0.6}}, {"y", {1}}}}},
                                            {{"t", kFrames}, {"s", json::array({card.angle})}}})}};
        // Layers draw last-first: the front card comes first in the list.
        layers.insert(
            layers.begin(),
            json{{"ddd", 0},
                 {"ind", ++index},
                 {"ty", 4},
                 {"nm", "card " + std::to_string(index)},
                 {"sr", 1},
                 {"ks",
                  {{"o", fixed(100)},
                   {"r", rotation},
                   // The card turns about a point 40 below its centre, which sits
                   // at the middle of the picture.
                   {"p", fixed({card.x, kHeight / 2 + 44, 0})},
                   {"a", fixed({0, 40, 0})},
                   {"s", fixed({100, 100, 100})}}},
                 {"shapes", json::array({{{"ty", "gr"}, {"it", json::array({rect, fill, transform})}}})},
                 {"ip", 0},
                 {"op", kFrames},
                 {"st", 0},
                 {"bm", 0}});
    }
    return {{"v", "5.7.4"},
            {"fr", 30},
            {"ip", 0},
            {"op", kFrames},
            {"w", kWidth},
            {"h", kHeight},
            {"nm", "projects_empty_state"},
            {"ddd", 0},
            {"assets", json::array()},
            {"layers", layers}};
}

bool writeImageAtomically(const fs::path& path, const QImage& image) {
    const fs::path temporary = path.string() + ".tmp";
    if (!image.save(QString::fromStdString(temporary.string()), "PNG")) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

bool writeAtomically(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velisto_interface_pictures <resource folder>\n";
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "Interface";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !writeAtomically(folder / "export_loading.json", exportLoading().dump()) ||
        !writeImageAtomically(folder / "empty_state.png", emptyState()) ||
        !writeImageAtomically(folder / "tab_film.png", tabFilm()) ||
        !writeImageAtomically(folder / "tab_luts.png", tabLuts(Qt::white)) ||
        !writeImageAtomically(folder / "tab_luts_selected.png", tabLuts(QColor(61, 172, 247))) ||
        !writeImageAtomically(folder / "tab_add_lut.png", tabAddLut()) ||
        !writeImageAtomically(folder / "tab_new_edit.png", tabNewEdit()) ||
        !writeImageAtomically(folder / "share_lut_icon.png", shareLutIcon()) ||
        !writeAtomically(folder / "projects_empty_state.json", projectsEmptyState().dump()) ||
        !velisto::writeTutorialPictures(folder)) {
        std::cerr << "velisto_interface_pictures: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
