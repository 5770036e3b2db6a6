#include "CoreFolder/Core/RenderContextManager.h"

#include "Platform/ImageCore/Image.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// Renders a small gradient through `context`, so it keeps scratch memory.
void renderSomething(RenderContext& context) {
    const ImagePtr image = Image::constantColor({0.8f, 0.4f, 0.2f, 1});
    auto pixels = context.render(image, Rect{0, 0, 256, 256}, PixelFormat::RGBA8, ColorSpaceId::SRGB);
    ASSERT_TRUE(pixels) << pixels.error().detail;
    EXPECT_EQ(pixels->width(), 256);
}

} // namespace

// Releasing the shared context frees what it keeps and empties the slot; the
// next user builds and stores a fresh one, while a render that still holds
// the old context finishes with it.
TEST(RenderContextManagerTest, ReleaseEmptiesTheSlotAndTheNextUseBuildsAFreshContext) {
    RenderContextManager manager;
    EXPECT_EQ(manager.currentContext(), nullptr);
    EXPECT_FALSE(manager.workingPixelFormat());

    const std::shared_ptr<RenderContext> first = manager.context();
    ASSERT_TRUE(first);
    EXPECT_EQ(manager.context(), first) << "a set context is reused";
    renderSomething(*first);
    EXPECT_GT(first->scratchBytes(), 0);

    manager.releaseContext();
    EXPECT_EQ(manager.currentContext(), nullptr);
    EXPECT_FALSE(manager.workingPixelFormat());
    EXPECT_EQ(first->scratchBytes(), 0) << "the released context gave its memory back";
    renderSomething(*first);

    const std::shared_ptr<RenderContext> second = manager.context();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(manager.currentContext(), second) << "the rebuilt context is stored";
    EXPECT_TRUE(manager.workingPixelFormat());
    renderSomething(*second);

    manager.releaseContext();
    manager.releaseContext(); // with nothing set: nothing to do
    EXPECT_EQ(manager.currentContext(), nullptr);
}

} // namespace velisto
