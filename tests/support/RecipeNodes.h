#pragma once

// Whether an image recipe holds a node of a kind (Image::kindName()), for
// tests that check which path a render took. Header-only; tests using it
// link ImageCore.

#include "Platform/ImageCore/Image.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace velisto::test {

inline bool holdsNode(const ImagePtr& image, std::string_view kind) {
    std::vector<const Image*> pending{image.get()};
    std::unordered_set<const Image*> seen;
    while (!pending.empty()) {
        const Image* node = pending.back();
        pending.pop_back();
        if (!node || !seen.insert(node).second)
            continue;
        if (node->kindName() == kind)
            return true;
        for (const ImagePtr& input : node->inputs())
            pending.push_back(input.get());
    }
    return false;
}

} // namespace velisto::test
