#pragma once

// Owning handles of libheif objects. Internal: brings in libheif's header.

#include <libheif/heif.h>

#include <memory>
#include <string>

namespace velisto::imageio {

struct HeifFree {
    void operator()(heif_context* p) const { heif_context_free(p); }
    void operator()(const heif_image_handle* p) const { heif_image_handle_release(p); }
    void operator()(const heif_image* p) const { heif_image_release(p); }
    void operator()(heif_encoder* p) const { heif_encoder_release(p); }
    void operator()(heif_color_profile_nclx* p) const { heif_nclx_color_profile_free(p); }
    void operator()(heif_decoding_options* p) const { heif_decoding_options_free(p); }
    void operator()(heif_encoding_options* p) const { heif_encoding_options_free(p); }
};

using HeifContext = std::unique_ptr<heif_context, HeifFree>;
using HeifHandle = std::unique_ptr<const heif_image_handle, HeifFree>;
using HeifImage = std::unique_ptr<const heif_image, HeifFree>;
using HeifEncoder = std::unique_ptr<heif_encoder, HeifFree>;
using HeifNclx = std::unique_ptr<heif_color_profile_nclx, HeifFree>;

inline std::string heifMessage(const heif_error& e) {
    return (e.message && *e.message) ? std::string(e.message) : "libheif error " + std::to_string(e.code);
}

} // namespace velisto::imageio
