#include "Platform/ImageIO/Internal/CmykJpeg.h"

#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/PixelOps.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace velisto::imageio {

namespace {

// libjpeg reports a fatal error by calling error_exit, which by default ends
// the process; ours jumps back to the decode with the message.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jumpBack(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a corrupt entropy segment filled in) are damage, as OpenImageIO
// reports them.
void noteWarning(j_common_ptr info, int level) {
    if (level < 0)
        ++info->err->num_warnings;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Header {
    int width = 0, height = 0;
    bool cmyk = false;
};

// One pass of libjpeg over the file: its header, and with `buffer` (made to
// the header's size) its inks. No object with a destructor is made between
// setjmp and the decoder's last call, so a jump back skips none; false with
// libjpeg's message on an error or damage.
bool readJpeg(std::FILE* file, Header& header, PixelBuffer* buffer, char (&message)[JMSG_LENGTH_MAX]) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &jumpBack;
    errors.base.emit_message = &noteWarning;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::copy_n(errors.message, JMSG_LENGTH_MAX, message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    header.cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    if (!buffer || !header.cmyk || buffer->width() != header.width || buffer->height() != header.height) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    const int width = header.width;
    const bool deep = buffer->format() == PixelFormat::RGBA16;
    // Adobe's writers store the inks inverted.
    const std::uint8_t flip = info.saw_Adobe_marker ? 0xFF : 0;
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        // 16-bit rows are read into their second half, then widened in place
        // from the front, never overtaking what is still to be read.
        JSAMPROW row = deep ? reinterpret_cast<JSAMPROW>(buffer->row<std::uint16_t>(y) + 2 * width)
                            : buffer->row<std::uint8_t>(y);
        jpeg_read_scanlines(&info, &row, 1);
        if (deep) {
            std::uint16_t* out = buffer->row<std::uint16_t>(y);
            for (int i = 0; i < 4 * width; ++i)
                out[i] = static_cast<std::uint16_t>((row[i] ^ flip) * 257);
        } else if (flip) {
            for (int i = 0; i < 4 * width; ++i)
                row[i] ^= flip;
        }
    }
    jpeg_finish_decompress(&info);
    const bool damaged = errors.base.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    if (damaged)
        std::snprintf(message, JMSG_LENGTH_MAX, "the compressed data is damaged");
    return !damaged;
}

} // namespace

Expected<PixelBuffer> decodeCmykJpeg(const std::filesystem::path& path, PixelFormat format,
                                     ColorSpaceId colorSpace) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return corruptFile(path, "cannot open the file");
    char message[JMSG_LENGTH_MAX] = {};
    Header header;
    if (!readJpeg(file.get(), header, nullptr, message))
        return corruptFile(path, message);
    if (!header.cmyk)
        return corruptFile(path, "the picture holds no CMYK");
    if (!acceptableSize(header.width, header.height))
        return unsupportedSize(path, header.width, header.height);
    const bool deep = format != PixelFormat::RGBA8;
    auto buffer = PixelBuffer::makeForOverwrite(deep ? PixelFormat::RGBA16 : PixelFormat::RGBA8, header.width,
                                                header.height, colorSpace);
    if (!buffer)
        return std::unexpected(buffer.error());
    std::rewind(file.get());
    if (!readJpeg(file.get(), header, &*buffer, message))
        return corruptFile(path, message);
    if (!deep || format == PixelFormat::RGBA16)
        return buffer;
    return convertPixels(std::move(*buffer), format);
}

} // namespace velisto::imageio
