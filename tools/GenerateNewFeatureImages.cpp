// Draws the pictures of the new-features sheet into a folder:
//   newFeatureColorWheels.png, newFeatureColorMixer.png,
//   newFeatureColorSeparationBefore.png, newFeatureColorSeparationAfter.png,
//   newFeatureColorSlice.png
// all 640 x 400. Usage: velisto_new_feature_images <output folder>
#include <QColor>
#include <QConicalGradient>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Shared by the four drawing functions. The positions inside them are plain pixel numbers chosen
// for 640 x 400, so a new size moves the borders but not the shapes.
constexpr int kWidth = 640;
constexpr int kHeight = 400;

// A soft landscape: sky, sun, hills; `grade` recolours every pixel.
QImage landscape(const std::function<QColor(QColor)>& grade) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(70, 120, 190));
    sky.setColorAt(0.6, QColor(235, 170, 120));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(250, 220, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(460, 210), 50, 50);
    painter.setBrush(QColor(60, 110, 70));
    // The hills are the tops of big ellipses centred below the picture: this one peaks at y = 470
    // - 200 = 270, the next at 300, and the rest is clipped.
    painter.drawEllipse(QPointF(150, 470), 330, 200);
    painter.setBrush(QColor(40, 80, 60));
    painter.drawEllipse(QPointF(520, 500), 300, 200);
    painter.setBrush(QColor(205, 150, 120));
    painter.drawEllipse(QPointF(320, 300), 38, 46);
    painter.end();
    for (int y = 0; y < kHeight; ++y) {
        // Format_RGB32 keeps a pixel as one 32-bit QRgb, which is what makes this cast valid;
        // another image format could need another row type.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = grade(QColor(row[x])).rgb();
    }
    return image;
}

QImage colorWheels() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(18, 18, 20));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(120 + i * 200, 200);
        QConicalGradient hue(centre, 0);
        // The seventh stop wraps through fmod to hue 0, the same red as the first stop, so the
        // wheel closes without a seam.
        for (int k = 0; k <= 6; ++k)
            hue.setColorAt(k / 6.0, QColor::fromHsvF(std::fmod(k / 6.0, 1.0), 0.8, 0.9));
        painter.setBrush(hue);
        painter.setPen(QPen(QColor(255, 255, 255, 80), 2));
        painter.drawEllipse(centre, 80, 80);
        // Opaque grey at the centre thins to nothing at the rim, so the hues look unsaturated in
        // the middle. The gradient radius has to match the ellipse's 80.
        QRadialGradient fade(centre, 80);
        fade.setColorAt(0, QColor(128, 128, 128, 255));
        fade.setColorAt(1, QColor(128, 128, 128, 0));
        painter.setBrush(fade);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, 80, 80);
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre + QPointF(18 - i * 14, -12 + i * 10), 7, 7);
    }
    return image;
}

QImage colorMixer() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(18, 18, 20));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor channels[] = {QColor(235, 70, 60), QColor(80, 200, 90), QColor(70, 130, 240)};
    const double levels[] = {0.75, 0.45, 0.6};
    for (int i = 0; i < 3; ++i) {
        const QRectF track(80, 90 + i * 100, 480, 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 64));
        painter.drawRoundedRect(track, 7, 7);
        painter.setBrush(channels[i]);
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * levels[i], track.height()),
                                7, 7);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(track.left() + track.width() * levels[i], track.center().y()), 16, 16);
    }
    return image;
}

QImage colorSlice() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int x = 0; x < kWidth; ++x) {
        const QColor hue = QColor::fromHsvF(x / double(kWidth), 0.75, 0.9);
        for (int y = 0; y < kHeight; ++y) {
            // Both bounds are exclusive, so columns 181 to 299 keep full brightness, hues of about
            // 0.28 to 0.47 (greens); the other columns drop to 35 percent.
            const bool slice = x > 180 && x < 300;
            const double fade = slice ? 1.0 : 0.35;
            image.setPixelColor(x, y,
                                QColor::fromRgbF(hue.redF() * fade, hue.greenF() * fade, hue.blueF() * fade));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velisto_new_feature_images <output folder>\n");
        return 2;
    }
    // The platform plugin is chosen when QGuiApplication is constructed, so this has to come
    // first; "offscreen" lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath on "." creates the folder itself with its missing parents, and also succeeds when it
    // already exists.
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const auto muted = [](QColor c) {
        // The weights add up to 1, so a grey stays as it is, while other colours keep 40 percent
        // of their distance from it: pure red has grey 0.3 and becomes (0.58, 0.18, 0.18).
        const double grey = 0.3 * c.redF() + 0.59 * c.greenF() + 0.11 * c.blueF();
        return QColor::fromRgbF(grey + (c.redF() - grey) * 0.4, grey + (c.greenF() - grey) * 0.4,
                                grey + (c.blueF() - grey) * 0.4);
    };
    const auto separated = [](QColor c) {
        // Warm tones stay, the rest moves towards teal.
        const float hue = c.hsvHueF();
        // hsvHueF is -1 for a colour without hue, so greys count as not warm and get tinted too.
        // Red lies around the wrap from 1 to 0, hence the two ranges.
        const bool warm = hue >= 0 && (hue < 0.12f || hue > 0.95f);
        if (warm)
            return c;
        // The caps keep the raised channels within 0 to 1: a blue of 0.9 would otherwise become
        // 1.125.
        return QColor::fromRgbF(c.redF() * 0.7, std::min(1.0, c.greenF() * 1.1),
                                std::min(1.0, c.blueF() * 1.25));
    };
    // All five pictures are drawn here, before the first is written. The Before and After pair is
    // the same landscape and differs only in the grade passed in.
    const std::pair<const char*, QImage> pictures[] = {
        {"newFeatureColorWheels", colorWheels()},
        {"newFeatureColorMixer", colorMixer()},
        {"newFeatureColorSeparationBefore", landscape(muted)},
        {"newFeatureColorSeparationAfter", landscape(separated)},
        {"newFeatureColorSlice", colorSlice()},
    };
    for (const auto& [name, image] : pictures) {
        // save picks the PNG format from the suffix. The first failure ends the run and leaves the
        // files already written in place.
        if (!image.save(folder.filePath(QString(name) + ".png"))) {
            std::fprintf(stderr, "cannot write %s.png\n", name);
            return 1;
        }
    }
    return 0;
}
