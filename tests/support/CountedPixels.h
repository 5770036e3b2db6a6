#pragma once

// A kernel that hands its input back unchanged and counts the pixels it
// computes, for tests that check how much of a picture a render worked on.
// Header-only; tests using it link ImageCore.

#include "Platform/ImageCore/KernelRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace velisto::test {

// Pixels computed through countedCopy() so far; a test sets it to 0 before
// the render it measures.
inline std::atomic<std::int64_t> countedPixels{0};

// `image` unchanged, its pixels counted in countedPixels as they are
// computed; null (and a failure) when the kernel cannot be applied.
inline ImagePtr countedCopy(const ImagePtr& image) {
    static std::once_flag once;
    std::call_once(once, [] {
        // A failed registration is kept by the registry; apply() then fails and the test with it.
        KernelRegistry::shared().registerColorKernel(
            "test.countedCopy", {{"image", KernelArgType::Image}},
            [](const KernelArgs&) -> Expected<ColorRowFunction> {
                return [](const ColorRow& row) {
                    countedPixels += row.count;
                    std::copy_n(row.inputs[0], 4 * row.count, row.out);
                };
            });
    });
    auto copy = KernelRegistry::shared().apply("test.countedCopy", {image});
    EXPECT_TRUE(copy);
    return copy ? *copy : nullptr;
}

} // namespace velisto::test
