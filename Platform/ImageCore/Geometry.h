#pragma once

// Geometry of the image engine.
//
// Coordinate convention (one for the whole engine): origin at the bottom-left
// corner of an image, x to the right, y up, units of pixels. Pixel (i, j)
// covers [i, i+1) x [j, j+1) and its centre is (i + 0.5, j + 0.5). Pixel
// buffers store their TOP row first, so buffer row r of a W x H render of
// the rectangle (x, y, W, H) holds the pixels whose centre y is
// y + H - 1 - r + 0.5.
//
// Interface code (views, crop editors) speaks top-left, y-down rectangles.
// They enter the engine only through rectFromTopLeft() / pointFromTopLeft().

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace velisto {

struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vec3&) const = default;
};

struct Vec4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
    bool operator==(const Vec4&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle: finite, infinite or empty (null).
// Infinite is represented like the platform's infinite rectangle, by huge
// finite numbers, so minX/maxX arithmetic stays finite. An empty rectangle
// has no area; all empty rectangles compare equal through isEmpty().
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr double kInfiniteSize = 1.0e300;

    static Rect infinite() { return {-kInfiniteSize / 2, -kInfiniteSize / 2, kInfiniteSize, kInfiniteSize}; }
    static Rect null() { return {}; }

    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool isInfinite() const { return width >= kInfiniteSize / 2 || height >= kInfiniteSize / 2; }
    bool isFinite() const { return !isEmpty() && !isInfinite(); }

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }

    bool contains(Point p) const {
        return !isEmpty() && p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY();
    }
    bool contains(const Rect& r) const;

    Rect intersection(const Rect& r) const;
    Rect unionWith(const Rect& r) const;
    // Grows (positive) or shrinks (negative d) every side; infinite stays infinite.
    Rect insetBy(double dx, double dy) const;
    Rect offsetBy(double dx, double dy) const;
    // Smallest rectangle of whole pixels containing this one (floor min, ceil max).
    Rect integral() const;

    bool operator==(const Rect&) const = default;
};

// A rectangle of whole pixels, used by renders and materialised buffers.
struct PixelRect {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    std::int64_t area() const { return isEmpty() ? 0 : width * height; }
    std::int64_t maxX() const { return x + width; }
    std::int64_t maxY() const { return y + height; }
    Rect toRect() const {
        return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
                static_cast<double>(height)};
    }
    PixelRect intersection(const PixelRect& r) const;
    bool operator==(const PixelRect&) const = default;
};

// The whole pixels covering a finite rectangle; nullopt when the rectangle is
// empty, infinite or beyond the 32-bit pixel range.
std::optional<PixelRect> pixelRectCovering(const Rect& r);

// Converts a rectangle given with origin top-left and y down (interface and
// crop code) inside an image of height imageHeight into engine coordinates.
Rect rectFromTopLeft(const Rect& topLeftRect, double imageHeight);
Point pointFromTopLeft(Point topLeftPoint, double imageHeight);

// x' = a x + c y + tx, y' = b x + d y + ty (the platform's affine layout).
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by angle radians (y up).
    static AffineTransform rotation(double radians);
    // Stretches the rectangle `from` onto `to` (aspect ratio not kept);
    // `from` must have an area.
    static AffineTransform mapping(const Rect& from, const Rect& to) {
        return translation(-from.x, -from.y)
            .concatenating(scale(to.width / from.width, to.height / from.height))
            .concatenating(translation(to.x, to.y));
    }

    bool isIdentity() const { return *this == AffineTransform{}; }
    double determinant() const { return a * d - b * c; }
    // This transform followed by `then`.
    AffineTransform concatenating(const AffineTransform& then) const;
    std::optional<AffineTransform> inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle; empty stays empty, infinite stays infinite.
    Rect apply(const Rect& r) const;

    bool operator==(const AffineTransform&) const = default;
};

} // namespace velisto
