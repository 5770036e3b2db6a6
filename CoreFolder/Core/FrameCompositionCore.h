#pragma once

// The app's video compositor: every frame of a video, for playback and for
// export, is produced by a frame filter through the image engine.
//
// exportHook() runs on an export session's pipeline workers, several frames
// at once, or on a Player's decode thread, never on the main thread. The
// frame filter must therefore be thread-safe and read no main-thread state:
// the editor's filter (makeEditFrameFilter) renders the latest
// EditRenderSnapshot that the main thread published into an
// EditSnapshotChannel.
//
// Each frame request is pending from its start until it finishes;
// cancelAllPendingRequests() marks every pending request cancelled, which
// stops its render at the next tile and makes it fail as cancelled; a
// result that arrives after cancellation is dropped.

#include "CoreFolder/RenderController/EditRenderSnapshot.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/Media/ExportSession.h"
#include "Platform/Media/MediaTypes.h"
#include "Platform/Media/Player.h"
#include "TuCommon/Error.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace velisto {

inline constexpr const char* kFrameCompositionErrorDomain = "Velisto.FrameCompositionCore";
enum class FrameCompositionErrorCode { unsupportedInstruction = 1, cancelled, renderFailed };

struct RenderSize {
    double width = 0;
    double height = 0;
    bool operator==(const RenderSize&) const = default;
};

// One frame to compose: the upright source frame as an image, its
// presentation time and the composition's render size; the colour space of
// the frame's buffers (the source's; the composed frame is rendered into
// one like it) and the one the output's tags name (the source's when the
// composition has no tags).
struct FrameCompositionRequest {
    ImagePtr sourceImage;
    double compositionTime = 0;
    RenderSize renderSize;
    ColorSpaceId frameColorSpace = ColorSpaceId::SRGB;
    ColorSpaceId outputColorSpace = ColorSpaceId::SRGB;
};

// Returns the recipe of the output frame, or an error that fails the frame.
using FrameFilter = std::function<Expected<ImagePtr>(const FrameCompositionRequest&)>;

// The output picture of a frame filter made ready for compose() and the
// encoder, as every filter that grades for export must hand it over.
// compose() renders over the source frame's area and the encoder scales
// that to the output size, so the picture (finite, at the render size, such
// as a crop) is stretched onto the source frame's area and the two scalings
// cancel. The writer encodes a buffer's values as they are, so where the
// output's colour space differs from the frame buffers', the values become
// the output space's (an HDR source exported SDR is converted, not only
// re-tagged). A picture that needs neither comes back as it is.
ImagePtr encoderReadyFrame(const ImagePtr& picture, const FrameCompositionRequest& request);

// The pixel format frames are composed in, decided from the shared render
// context's working format: none gives BGRA8; a 10- or 16-bit working format
// gives P010 where YCbCr buffers are supported, else half float; a float
// working format half float; anything else BGRA8.
PixelFormat compositionPixelFormat(std::optional<PixelFormat> workingFormat, bool supportsYCbCr);
// 4:2:0 formats need even sizes: finite positive dimensions are raised to
// the next even whole number; every other case is left as it is.
RenderSize evenRenderSize(RenderSize size, PixelFormat format);

class FrameCompositionCore {
public:
    // Probes the asset for its render size: the largest upright width and
    // height over its video tracks (0 x 0 without video).
    static Expected<std::unique_ptr<FrameCompositionCore>>
    make(const std::filesystem::path& asset, FrameFilter filter,
         std::shared_ptr<RenderContext> context = nullptr);
    FrameCompositionCore(AssetInfo asset, FrameFilter filter, std::shared_ptr<RenderContext> context);
    ~FrameCompositionCore();
    FrameCompositionCore(const FrameCompositionCore&) = delete;
    FrameCompositionCore& operator=(const FrameCompositionCore&) = delete;

    const AssetInfo& asset() const { return m_asset; }
    RenderSize renderSize() const;
    // Applies the even-size rule of the composition pixel format.
    void setRenderSize(RenderSize size);
    PixelFormat renderPixelFormat() const;
    std::optional<ColorTags> colorTags() const;
    void setColorTags(std::optional<ColorTags> tags);

    // Composes one frame into a buffer of the source's format, size and
    // colour space. Thread-safe. The hooks refer to this compositor: keep it
    // alive while a player or an export session holds them.
    Expected<PixelBuffer> compose(const PixelBuffer& source, double seconds);
    ExportFrameHook exportHook();

    void cancelAllPendingRequests();
    std::size_t pendingRequestCount() const;

private:
    struct Pending {
        std::atomic<bool> cancelled{false};
    };

    AssetInfo m_asset;
    FrameFilter m_filter;
    std::shared_ptr<RenderContext> m_context;
    mutable std::mutex m_stateMutex;
    RenderSize m_renderSize;
    std::optional<ColorTags> m_colorTags;
    mutable std::mutex m_pendingMutex;
    std::set<std::shared_ptr<Pending>> m_pending;
};

// Hands the newest edit snapshot from the main thread to frame renders.
class EditSnapshotChannel {
public:
    void publish(std::shared_ptr<const EditRenderSnapshot> snapshot) { m_latest.store(std::move(snapshot)); }
    std::shared_ptr<const EditRenderSnapshot> latest() const { return m_latest.load(); }

private:
    std::atomic<std::shared_ptr<const EditRenderSnapshot>> m_latest;
};

// The editor's frame filter: each frame rendered from the channel's latest
// snapshot with the frame's time, through a renderer of its own made from
// `engines`, then made ready for the encoder (encoderReadyFrame). Before any
// snapshot is published frames pass ungraded.
FrameFilter makeEditFrameFilter(std::shared_ptr<const EditSnapshotChannel> channel,
                                EditRenderEngineFactory engines);

} // namespace velisto
