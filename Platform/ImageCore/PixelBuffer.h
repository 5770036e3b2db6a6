#pragma once

#include "Platform/ImageCore/ColorSpace.h"
#include "TuCommon/Error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace velisto {

// Memory layouts of pixel buffers. Packed formats have one plane; NV12 and
// P010 have a full-size luma plane and a half-size interleaved CbCr plane.
//   RGBA8, BGRA8   4 x uint8 per pixel
//   RGBA16         4 x uint16 per pixel (0..65535)
//   RGBAHalf       4 x IEEE half per pixel
//   RGBAFloat      4 x float per pixel
//   NV12           Y: uint8; CbCr: 2 x uint8 per 2x2 block (video range)
//   P010           Y: uint16 with the 10 bits in the high bits; CbCr: 2 x uint16
enum class PixelFormat { RGBA8, BGRA8, RGBA16, RGBAHalf, RGBAFloat, NV12, P010 };

int planeCount(PixelFormat format);
// Bytes of one pixel (packed) or one sample group (a luma sample, a CbCr pair) of a plane.
int bytesPerElement(PixelFormat format, int plane);

// The largest buffer the engine allocates, in pixels: 200 megapixels.
inline constexpr std::int64_t kMaxBufferPixels = 200'000'000;

class PixelBuffer;

// Keeps the storage of freed pixel buffers for buffers of the same size made
// after them, so that a run of many same-sized frames (a video export) maps
// and faults in its pages once instead of for every frame. Buffers take
// their storage from a pool only when they are made on a thread inside a
// PixelBufferPool::Use of it, and give it back when they are freed. The pool
// keeps at most `keep` free blocks and frees them when it ends; a buffer
// that outlives its pool frees its own storage.
class PixelBufferPool {
public:
    explicit PixelBufferPool(std::size_t keep);
    ~PixelBufferPool();
    PixelBufferPool(const PixelBufferPool&) = delete;
    PixelBufferPool& operator=(const PixelBufferPool&) = delete;

    // While it lasts, buffers made on this thread draw on the pool.
    class Use {
    public:
        explicit Use(const PixelBufferPool& pool);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        const void* m_previous;
    };

    std::size_t freeBlocks() const; // storage kept for reuse
    std::size_t reuses() const;     // buffers made with kept storage

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// An owning buffer of pixels. Rows are 64-byte aligned. Copying a
// PixelBuffer is explicit (clone()); moving is cheap. Share finished buffers
// as std::shared_ptr<const PixelBuffer>.
class PixelBuffer {
public:
    // Fails for zero, negative or absurd sizes (over kMaxBufferPixels) and
    // odd sizes of the subsampled formats are rounded up for the chroma plane.
    static Expected<PixelBuffer> make(PixelFormat format, int width, int height,
                                      ColorSpaceId colorSpace = ColorSpaceId::SRGB);
    // The same without clearing the pixels, for a writer that sets every
    // pixel before the buffer is read (row padding stays unset).
    static Expected<PixelBuffer> makeForOverwrite(PixelFormat format, int width, int height,
                                                  ColorSpaceId colorSpace = ColorSpaceId::SRGB);

    PixelBuffer() = default;
    PixelBuffer(PixelBuffer&&) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&&) noexcept = default;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    PixelBuffer clone() const;

    PixelFormat format() const { return m_format; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    ColorSpaceId colorSpace() const { return m_colorSpace; }
    void setColorSpace(ColorSpaceId colorSpace) { m_colorSpace = colorSpace; }

    int planeWidth(int plane) const;
    int planeHeight(int plane) const;
    std::size_t rowBytes(int plane = 0) const { return m_planes[plane].rowBytes; }
    std::byte* data(int plane = 0) { return m_planes[plane].data; }
    const std::byte* data(int plane = 0) const { return m_planes[plane].data; }

    template <class T>
    T* row(int y, int plane = 0) {
        return reinterpret_cast<T*>(data(plane) + static_cast<std::size_t>(y) * rowBytes(plane));
    }
    template <class T>
    const T* row(int y, int plane = 0) const {
        return reinterpret_cast<const T*>(data(plane) + static_cast<std::size_t>(y) * rowBytes(plane));
    }

private:
    struct Plane {
        std::byte* data = nullptr;
        std::size_t rowBytes = 0;
    };
    // Frees the storage, or gives it back to the pool it came from.
    struct FreeAligned {
        FreeAligned() noexcept : bytes(0) {}
        FreeAligned(std::shared_ptr<PixelBufferPool::State> from, std::size_t size) noexcept
            : pool(std::move(from)), bytes(size) {}
        std::shared_ptr<PixelBufferPool::State> pool;
        std::size_t bytes;
        void operator()(std::byte* p) const;
    };
    // All planes' rows, padding included.
    std::size_t storageBytes() const;

    PixelFormat m_format = PixelFormat::RGBA8;
    int m_width = 0;
    int m_height = 0;
    ColorSpaceId m_colorSpace = ColorSpaceId::SRGB;
    std::unique_ptr<std::byte[], FreeAligned> m_storage;
    std::array<Plane, 2> m_planes{};
};

} // namespace velisto
