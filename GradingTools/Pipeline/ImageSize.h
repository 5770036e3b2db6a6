#pragma once

#include "Platform/ImageCore/Image.h"

namespace velisto {

// A size in pixels (fractions allowed).
struct ImageSize {
    double width = 0;
    double height = 0;
    bool operator==(const ImageSize&) const = default;
};

// The size of an image's extent; zero for none, an empty or an infinite extent.
ImageSize imageSize(const ImagePtr& image);

} // namespace velisto
