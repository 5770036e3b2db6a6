/*
 * Pushes one frame at a time through a three-node libavfilter graph, buffer source to lut3d to
 * buffer sink. The graph and both frames are built once in make(), so a run() is just a push and a
 * pull. Pixels come in through setSource(), which fills the input frame, and go out through
 * copyResult(), which reads the output frame. Call them in that order; run() can be repeated on
 * one source because the input frame keeps its data.
 */
#include "FfmpegLut3d.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <string>

namespace velisto::bench {

namespace {

// avfilter_graph_free() wants the address of a pointer, which it sets to null; the by-value
// parameter gives it a local one to clear.
struct GraphDelete {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
struct FrameDelete {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

std::unexpected<Error> ffmpegError(const std::string& what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return makeError("Bench.FFmpeg", code, "FFmpeg lut3d failed.", what + ": " + text);
}

} // namespace

struct FfmpegLut3d::Impl {
    std::unique_ptr<AVFilterGraph, GraphDelete> graph;
    // Source and sink belong to the graph and are freed with it, so they stay plain pointers.
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    std::unique_ptr<AVFrame, FrameDelete> in;
    std::unique_ptr<AVFrame, FrameDelete> out;
    int width = 0;
    int height = 0;
};

FfmpegLut3d::FfmpegLut3d(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
FfmpegLut3d::~FfmpegLut3d() = default;

Expected<std::unique_ptr<FfmpegLut3d>> FfmpegLut3d::make(const std::filesystem::path& cubeFile, int width,
                                                         int height, int threads) {
    auto impl = std::make_unique<Impl>();
    impl->width = width;
    impl->height = height;
    impl->graph.reset(avfilter_graph_alloc());
    if (!impl->graph)
        return ffmpegError("graph", AVERROR(ENOMEM));
    // libavfilter reads the thread settings as filters are added, so they are set before the first
    // one.
    impl->graph->nb_threads = threads;
    impl->graph->thread_type = AVFILTER_THREAD_SLICE;
    const std::string args = "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
                             ":pix_fmt=" + std::to_string(AV_PIX_FMT_RGBA64LE) +
                             ":time_base=1/25:pixel_aspect=1/1";
    int rc = avfilter_graph_create_filter(&impl->source, avfilter_get_by_name("buffer"), "in", args.c_str(),
                                          nullptr, impl->graph.get());
    if (rc < 0)
        return ffmpegError("buffer source", rc);
    rc = avfilter_graph_create_filter(&impl->sink, avfilter_get_by_name("buffersink"), "out", nullptr,
                                      nullptr, impl->graph.get());
    if (rc < 0)
        return ffmpegError("buffer sink", rc);
    AVFilterContext* lut = nullptr;
    // The interpolation is named because lut3d's own default is tetrahedral.
    const std::string lutArgs = "file=" + cubeFile.string() + ":interp=trilinear";
    rc = avfilter_graph_create_filter(&lut, avfilter_get_by_name("lut3d"), "lut", lutArgs.c_str(), nullptr,
                                      impl->graph.get());
    if (rc < 0)
        return ffmpegError("lut3d", rc);
    if ((rc = avfilter_link(impl->source, 0, lut, 0)) < 0 || (rc = avfilter_link(lut, 0, impl->sink, 0)) < 0)
        return ffmpegError("link", rc);
    if ((rc = avfilter_graph_config(impl->graph.get(), nullptr)) < 0)
        return ffmpegError("config", rc);
    impl->in.reset(av_frame_alloc());
    impl->out.reset(av_frame_alloc());
    // av_frame_get_buffer() sizes the buffer from these three fields, so they come first.
    impl->in->format = AV_PIX_FMT_RGBA64LE;
    impl->in->width = width;
    impl->in->height = height;
    if ((rc = av_frame_get_buffer(impl->in.get(), 64)) < 0)
        return ffmpegError("frame", rc);
    return std::make_unique<FfmpegLut3d>(std::move(impl));
}

void FfmpegLut3d::setSource(const PixelBuffer& source) {
    Impl& d = *m_impl;
    const std::size_t rowBytes = static_cast<std::size_t>(d.width) * 8;
    // The graph may still hold a reference to the buffer from an earlier run; this gives the frame
    // one of its own before it is overwritten.
    av_frame_make_writable(d.in.get());
    // Copied row by row because linesize can exceed the 8 bytes a pixel: 1001 pixels take 8008
    // bytes, padded to 8064 for 64-byte alignment.
    for (int y = 0; y < d.height; ++y)
        std::memcpy(d.in->data[0] + static_cast<std::ptrdiff_t>(y) * d.in->linesize[0],
                    source.row<std::byte>(y), rowBytes);
}

Expected<void> FfmpegLut3d::run() {
    Impl& d = *m_impl;
    // Without KEEP_REF the source would take over the frame's reference and leave nothing to push
    // on the next run.
    int rc = av_buffersrc_add_frame_flags(d.source, d.in.get(), AV_BUFFERSRC_FLAG_KEEP_REF);
    if (rc < 0)
        return ffmpegError("push", rc);
    // Drops the previous result before the sink writes a new one. After a failed pull there is no
    // result for copyResult() to read.
    av_frame_unref(d.out.get());
    if ((rc = av_buffersink_get_frame(d.sink, d.out.get())) < 0)
        return ffmpegError("pull", rc);
    return {};
}

void FfmpegLut3d::copyResult(PixelBuffer& destination) const {
    const Impl& d = *m_impl;
    const std::size_t rowBytes = static_cast<std::size_t>(d.width) * 8;
    for (int y = 0; y < d.height; ++y)
        std::memcpy(destination.row<std::byte>(y),
                    d.out->data[0] + static_cast<std::ptrdiff_t>(y) * d.out->linesize[0], rowBytes);
}

} // namespace velisto::bench
