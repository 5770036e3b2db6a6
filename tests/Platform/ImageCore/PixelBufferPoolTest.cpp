/*
 * Checks that storage freed by one pixel buffer is handed to later ones through a pool. A buffer
 * joins in only while a Use of the pool is in scope on its own thread. The tests free a buffer by
 * assigning an empty one, then read freeBlocks(), reuses() and the data address, so the order of
 * these steps fixes each expected count.
 */
#include "Platform/ImageCore/PixelBuffer.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace velisto {
namespace {

PixelBuffer frame(int width = 64, int height = 32) {
    auto made = PixelBuffer::makeForOverwrite(PixelFormat::RGBA16, width, height);
    EXPECT_TRUE(made);
    return std::move(*made);
}

TEST(PixelBufferPool, BuffersMadeInAUseReuseTheStorageOfFreedOnesOfTheirSize) {
    PixelBufferPool pool(2);
    const PixelBufferPool::Use use(pool);
    PixelBuffer first = frame();
    const std::byte* storage = first.data();
    first = PixelBuffer();
    EXPECT_EQ(pool.freeBlocks(), 1u);
    const PixelBuffer second = frame();
    EXPECT_EQ(second.data(), storage);
    EXPECT_EQ(pool.reuses(), 1u);
    EXPECT_EQ(pool.freeBlocks(), 0u);
    // Another size takes storage of its own.
    const PixelBuffer other = frame(32, 32);
    EXPECT_EQ(pool.reuses(), 1u);
    // make() clears what a reused block held.
    PixelBuffer written = frame();
    written.row<std::uint16_t>(3)[5] = 0x1234;
    written = PixelBuffer();
    auto cleared = PixelBuffer::make(PixelFormat::RGBA16, 64, 32);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->row<std::uint16_t>(3)[5], 0);
    // One reuse by second and one by cleared; written found the pool empty, because second still
    // holds the first block.
    EXPECT_EQ(pool.reuses(), 2u);
}

TEST(PixelBufferPool, KeepsAtMostItsBoundAndNothingOutsideAUse) {
    PixelBufferPool pool(2);
    {
        const PixelBufferPool::Use use(pool);
        std::vector<PixelBuffer> frames;
        for (int i = 0; i < 5; ++i)
            frames.push_back(frame());
        frames.clear();
        // Five blocks come back at once; two fill the bound and the other three are freed.
        EXPECT_EQ(pool.freeBlocks(), 2u);
    }
    // Outside a Use, and on another thread, buffers neither take nor give back.
    PixelBuffer outside = frame();
    outside = PixelBuffer();
    std::thread([] { PixelBuffer elsewhere = frame(); }).join();
    EXPECT_EQ(pool.freeBlocks(), 2u);
    EXPECT_EQ(pool.reuses(), 0u);
}

TEST(PixelBufferPool, ABufferThatOutlivesItsPoolFreesItself) {
    std::optional<PixelBufferPool> pool(std::in_place, 4);
    PixelBuffer survivor;
    {
        const PixelBufferPool::Use use(*pool);
        survivor = frame();
        PixelBuffer kept = frame();
    }
    // Locals go in reverse order, so kept is dropped while use still stands and its block reaches
    // the pool.
    EXPECT_EQ(pool->freeBlocks(), 1u);
    pool.reset(); // frees the kept block
    survivor.row<std::uint16_t>(0)[0] = 1;
    survivor = PixelBuffer(); // frees its storage, the pool being gone
    EXPECT_TRUE(survivor.empty());
}

} // namespace
} // namespace velisto
