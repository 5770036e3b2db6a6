#include "Platform/ImageCore/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace velisto {

namespace {
constexpr std::size_t kAlignment = 64;

std::size_t alignUp(std::size_t n) {
    return (n + kAlignment - 1) / kAlignment * kAlignment;
}
} // namespace

int planeCount(PixelFormat format) {
    return (format == PixelFormat::NV12 || format == PixelFormat::P010) ? 2 : 1;
}

int bytesPerElement(PixelFormat format, int plane) {
    switch (format) {
    case PixelFormat::RGBA8:
    case PixelFormat::BGRA8:
        return 4;
    case PixelFormat::RGBA16:
    case PixelFormat::RGBAHalf:
        return 8;
    case PixelFormat::RGBAFloat:
        return 16;
    case PixelFormat::NV12:
        return plane == 0 ? 1 : 2;
    case PixelFormat::P010:
        return plane == 0 ? 2 : 4;
    }
    return 4;
}

struct PixelBufferPool::State {
    std::mutex mutex;
    std::size_t keep = 0;
    bool open = true;
    std::vector<std::pair<std::size_t, std::byte*>> blocks; // free storage and its size
    std::size_t reuses = 0;

    std::byte* take(std::size_t bytes) {
        std::lock_guard lock(mutex);
        // The block freed last, whose pages are the likeliest still in cache.
        const auto it = std::find_if(blocks.rbegin(), blocks.rend(),
                                     [&](const auto& block) { return block.first == bytes; });
        if (it == blocks.rend())
            return nullptr;
        std::byte* block = it->second;
        blocks.erase(std::next(it).base());
        ++reuses;
        return block;
    }

    // False when the pool has no room (or has ended): the caller frees it.
    bool giveBack(std::byte* block, std::size_t bytes) {
        std::lock_guard lock(mutex);
        if (!open || keep == 0)
            return false;
        if (blocks.size() >= keep) { // the oldest block makes room
            std::free(blocks.front().second);
            blocks.erase(blocks.begin());
        }
        blocks.emplace_back(bytes, block);
        return true;
    }
};

namespace {
// The pool of the innermost PixelBufferPool::Use on this thread.
thread_local const std::shared_ptr<PixelBufferPool::State>* currentPool = nullptr;
} // namespace

PixelBufferPool::PixelBufferPool(std::size_t keep) : m_state(std::make_shared<State>()) {
    m_state->keep = keep;
    // Room for every kept block, so that freeing a buffer never allocates.
    m_state->blocks.reserve(keep);
}

PixelBufferPool::~PixelBufferPool() {
    std::lock_guard lock(m_state->mutex);
    m_state->open = false;
    for (const auto& block : m_state->blocks)
        std::free(block.second);
    m_state->blocks.clear();
}

std::size_t PixelBufferPool::freeBlocks() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->blocks.size();
}

std::size_t PixelBufferPool::reuses() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->reuses;
}

PixelBufferPool::Use::Use(const PixelBufferPool& pool) : m_previous(currentPool) {
    currentPool = &pool.m_state;
}

PixelBufferPool::Use::~Use() {
    currentPool = static_cast<const std::shared_ptr<PixelBufferPool::State>*>(m_previous);
}

void PixelBuffer::FreeAligned::operator()(std::byte* p) const {
    if (pool && pool->giveBack(p, bytes))
        return;
    std::free(p);
}

Expected<PixelBuffer> PixelBuffer::make(PixelFormat format, int width, int height, ColorSpaceId colorSpace) {
    auto buffer = makeForOverwrite(format, width, height, colorSpace);
    if (buffer)
        std::memset(buffer->m_storage.get(), 0, buffer->storageBytes());
    return buffer;
}

Expected<PixelBuffer> PixelBuffer::makeForOverwrite(PixelFormat format, int width, int height,
                                                    ColorSpaceId colorSpace) {
    if (width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > kMaxBufferPixels)
        return makeError("ImageCore", 1, "The image size is not supported.",
                         "pixel buffer " + std::to_string(width) + " x " + std::to_string(height));
    PixelBuffer buffer;
    buffer.m_format = format;
    buffer.m_width = width;
    buffer.m_height = height;
    buffer.m_colorSpace = colorSpace;
    std::size_t offsets[2] = {0, 0};
    std::size_t total = 0;
    for (int p = 0; p < planeCount(format); ++p) {
        buffer.m_planes[p].rowBytes =
            alignUp(static_cast<std::size_t>(buffer.planeWidth(p)) * bytesPerElement(format, p));
        offsets[p] = total;
        total += buffer.m_planes[p].rowBytes * static_cast<std::size_t>(buffer.planeHeight(p));
    }
    std::shared_ptr<PixelBufferPool::State> pool = currentPool ? *currentPool : nullptr;
    std::byte* raw = pool ? pool->take(total) : nullptr;
    if (!raw)
        raw = static_cast<std::byte*>(std::aligned_alloc(kAlignment, total));
    if (!raw)
        return makeError("ImageCore", 2, "Not enough memory for the image.",
                         std::to_string(total) + " bytes");
    buffer.m_storage = std::unique_ptr<std::byte[], FreeAligned>(raw, FreeAligned{std::move(pool), total});
    for (int p = 0; p < planeCount(format); ++p)
        buffer.m_planes[p].data = raw + offsets[p];
    return buffer;
}

std::size_t PixelBuffer::storageBytes() const {
    std::size_t total = 0;
    for (int p = 0; p < planeCount(m_format); ++p)
        total += rowBytes(p) * static_cast<std::size_t>(planeHeight(p));
    return total;
}

PixelBuffer PixelBuffer::clone() const {
    if (empty())
        return {};
    // Every byte is copied over.
    auto copy = makeForOverwrite(m_format, m_width, m_height, m_colorSpace);
    for (int p = 0; p < planeCount(m_format); ++p)
        std::memcpy(copy->data(p), data(p), rowBytes(p) * static_cast<std::size_t>(planeHeight(p)));
    return std::move(*copy);
}

int PixelBuffer::planeWidth(int plane) const {
    return plane == 0 ? m_width : (m_width + 1) / 2;
}

int PixelBuffer::planeHeight(int plane) const {
    return plane == 0 ? m_height : (m_height + 1) / 2;
}

} // namespace velisto
