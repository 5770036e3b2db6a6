#pragma once

// Points, sizes and rectangles of the interface: view points (or normalised
// units where a caller says so), origin top-left, y down. The image engine
// has its own bottom-left geometry (Platform/ImageCore/Geometry.h); the two
// meet only where a view hands a rectangle to a render.

namespace velisto {

struct ViewPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ViewPoint&) const = default;
};

struct ViewSize {
    double width = 0;
    double height = 0;
    bool isZero() const { return width == 0 && height == 0; }
    bool operator==(const ViewSize&) const = default;
};

struct ViewRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const ViewRect&) const = default;
};

} // namespace velisto
