#include "Services/Luts/Sha256.h"

#include <openssl/evp.h>

namespace velisto {

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    // One-shot EVP digest: no state to free, and it cannot fail for SHA-256
    // short of the library being unusable (then the digest stays zero).
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

} // namespace velisto
