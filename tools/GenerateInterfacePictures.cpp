// Writes the interface's vector animations and pictures into a resource folder:
//   <root>/Interface/export_loading.json   the loading overlay's spinner (Lottie)
//   <root>/Interface/empty_state.png       the empty LUT list's picture, a film
//                                          reel of colour swatches (it turns slowly)
//   <root>/Interface/tut_*.png, demo.png   the LUT tutorials' steps (TutorialPictures.h)
//   <root>/Interface/tab_film.png          the editor's Film tab: a strip of film
// Usage: velisto_interface_pictures <root>. Each file is written whole or not at all.
#include "TutorialPictures.h"

#include <QColor>
#include <QConicalGradient>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <nlohmann/json.hpp>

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
        !velisto::writeTutorialPictures(folder)) {
        std::cerr << "velisto_interface_pictures: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
