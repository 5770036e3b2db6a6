#pragma once

// SHA-256 (FIPS 180-4, through OpenSSL's libcrypto) of a byte string; used
// for the stable names of the library's copies of linked files.

#include <array>
#include <cstdint>
#include <string_view>

namespace velisto {

std::array<std::uint8_t, 32> sha256(std::string_view bytes);

} // namespace velisto
