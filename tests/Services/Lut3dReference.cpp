/*
 * Pushes one picture of 16-bit RGB pixels through FFmpeg's trilinear lut3d filter and returns the
 * filtered pixels in the same packed layout. The pixels are copied into a frame, sent through a
 * source, lut3d and sink chain, and copied out again. The chain has to be created, linked and
 * configured in that order before the frame goes in, and a failed step that is checked returns
 * early through one shared error helper.
 */
#include "Lut3dReference.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <cstring>
#include <memory>
#include <string>

namespace velisto::test {

namespace {

struct GraphFree {
    void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Code 0 is for failures that bring no FFmpeg code, such as a null allocation; the text after the
// colon is then empty.
std::unexpected<Error> ffmpegError(const std::string& what, int code = 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (code < 0)
        av_strerror(code, text, sizeof text);
    return makeError("Test.FFmpeg", code, "lut3d reference failed", what + ": " + text);
}

} // namespace

Expected<std::vector<std::uint16_t>> applyFfmpegLut3d(const std::filesystem::path& cubeFile,
                                                      const std::vector<std::uint16_t>& rgb48, int width,
                                                      int height) {
    // The graph owns the filter contexts created below, so they stay raw pointers and an early
    // return releases them with it.
    std::unique_ptr<AVFilterGraph, GraphFree> graph(avfilter_graph_alloc());
    if (!graph)
        return ffmpegError("graph");
    graph->nb_threads = 1;
    const std::string sourceArgs = "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
                                   ":pix_fmt=" + std::to_string(AV_PIX_FMT_RGB48) +
                                   ":time_base=1/25:pixel_aspect=1/1";
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    int rc = avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in", sourceArgs.c_str(),
                                          nullptr, graph.get());
    if (rc < 0)
        return ffmpegError("buffer", rc);
    rc = avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                      graph.get());
    if (rc < 0)
        return ffmpegError("buffersink", rc);
    // The copy at the end counts on six bytes per pixel, so the sink may accept nothing but RGB48.
    const AVPixelFormat formats[] = {AV_PIX_FMT_RGB48, AV_PIX_FMT_NONE};
    rc = av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    if (rc < 0)
        return ffmpegError("sink formats", rc);
    // Allocated but not yet initialised, because the options must be in place before
    // avfilter_init_str. Passing the path as an option also avoids the escaping that a filter
    // argument string needs for characters such as a colon.
    AVFilterContext* lut = avfilter_graph_alloc_filter(graph.get(), avfilter_get_by_name("lut3d"), "lut");
    if (!lut)
        return ffmpegError("lut3d");
    av_opt_set(lut, "file", cubeFile.c_str(), AV_OPT_SEARCH_CHILDREN);
    av_opt_set(lut, "interp", "trilinear", AV_OPT_SEARCH_CHILDREN);
    if ((rc = avfilter_init_str(lut, nullptr)) < 0)
        return ffmpegError("lut3d init", rc);
    if ((rc = avfilter_link(source, 0, lut, 0)) < 0 || (rc = avfilter_link(lut, 0, sink, 0)) < 0)
        return ffmpegError("link", rc);
    if ((rc = avfilter_graph_config(graph.get(), nullptr)) < 0)
        return ffmpegError("config", rc);

    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    frame->width = width;
    frame->height = height;
    frame->format = AV_PIX_FMT_RGB48;
    if ((rc = av_frame_get_buffer(frame.get(), 0)) < 0)
        return ffmpegError("frame", rc);
    // FFmpeg may pad its rows, so linesize gives the step between them. At width 3 a packed row is
    // 9 samples or 18 bytes, and row 2 starts at sample 18.
    for (int y = 0; y < height; ++y)
        std::memcpy(frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0],
                    rgb48.data() + static_cast<std::size_t>(y) * width * 3,
                    static_cast<std::size_t>(width) * 6);
    // The null frame marks the end of the stream after the single picture.
    if ((rc = av_buffersrc_add_frame(source, frame.get())) < 0 ||
        (rc = av_buffersrc_add_frame(source, nullptr)) < 0)
        return ffmpegError("push", rc);
    std::unique_ptr<AVFrame, FrameFree> out(av_frame_alloc());
    if ((rc = av_buffersink_get_frame(sink, out.get())) < 0)
        return ffmpegError("pull", rc);
    std::vector<std::uint16_t> result(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        std::memcpy(result.data() + static_cast<std::size_t>(y) * width * 3,
                    out->data[0] + static_cast<std::ptrdiff_t>(y) * out->linesize[0],
                    static_cast<std::size_t>(width) * 6);
    return result;
}

} // namespace velisto::test
