/*
 * Feeds a filter registry and a kernel registry of its own with good and faulty registrations, and
 * reads what checkImageRegistrations() says of them. The cases run in order on the same two
 * registries, so faults pile up: once the first case has run the check keeps failing, and a later
 * case shows only by its own name in the error detail.
 */
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// A working binder, so that the cases using it are refused for their name and not for the kernel.
ColorKernelBinder copyKernel() {
    return [](const KernelArgs&) -> Expected<ColorRowFunction> {
        return [](const ColorRow& row) { std::copy(row.inputs[0], row.inputs[0] + 4 * row.count, row.out); };
    };
}

// The name here goes into the filter's descriptor, apart from the name it is registered under; the
// last case makes the two differ.
FilterFactory filterNamed(std::string name) {
    return [name] {
        return std::make_shared<FunctionFilter>(
            FilterDescription{name, name, {}, {}},
            [](const FilterInputs&) -> Expected<ImagePtr> { return ImagePtr{}; });
    };
}

// Registrations whose results nobody looks at (the app's kernel tables
// discard them) are kept by the registries, and the start-up check names
// every one that failed, and every filter name that makes no filter or
// another one.
TEST(ImageRegistrations, AFailedRegistrationFailsTheStartUpCheck) {
    FilterRegistry filters;
    KernelRegistry kernels;
    const KernelSignature image{{"image", KernelArgType::Image}};
    ASSERT_TRUE(kernels.registerColorKernel("unsharpCombine", image, copyKernel()));
    ASSERT_TRUE(filters.registerFilter("AppFilter", filterNamed("AppFilter")));
    EXPECT_TRUE(checkImageRegistrations(filters, kernels));

    const struct {
        const char* what;
        std::function<Expected<void>()> registration;
        bool registers; // the registration itself goes through; only the check sees the fault
        const char* named;
    } failures[] = {
        {"a kernel name typed twice",
         [&] { return kernels.registerColorKernel("unsharpCombine", image, copyKernel()); }, false,
         "unsharpCombine"},
        {"a warp kernel of two images",
         [&] {
             return kernels.registerWarpKernel(
                 "twoImageWarp", {{"a", KernelArgType::Image}, {"b", KernelArgType::Image}},
                 [](const KernelArgs&) -> Expected<WarpRowFunction> { return WarpRowFunction{}; },
                 [](std::size_t, const Rect& r, const KernelArgs&) { return r; });
         },
         false, "twoImageWarp"},
        {"an empty kernel name", [&] { return kernels.registerColorKernel("", image, copyKernel()); }, false,
         "without a name"},
        {"a filter name typed twice",
         [&] { return filters.registerFilter("AppFilter", filterNamed("AppFilter")); }, false, "AppFilter"},
        {"a name whose factory finds nothing",
         [&] { return filters.registerFilter("VividFilter", [] { return FilterPtr{}; }); }, true,
         "VividFilter"},
        {"a name whose factory makes another filter",
         [&] { return filters.registerFilter("GrainFilter", filterNamed("GrianFilter")); }, true,
         "GrianFilter"},
    };
    for (const auto& failure : failures) {
        // The registration runs inside this expectation, so it has to stay ahead of the check
        // below.
        EXPECT_EQ(failure.registration().has_value(), failure.registers) << failure.what;
        const auto checked = checkImageRegistrations(filters, kernels);
        ASSERT_FALSE(checked) << failure.what;
        EXPECT_NE(checked.error().detail.find(failure.named), std::string::npos)
            << failure.what << ": " << checked.error().detail;
    }
    // Three kernel cases and the repeated filter name were refused. The two faulty factories
    // registered without error, so only the check reports them and they are not counted here.
    EXPECT_EQ(kernels.failedRegistrations().size(), 3u);
    EXPECT_EQ(filters.failedRegistrations().size(), 1u);
}

} // namespace
} // namespace velisto
