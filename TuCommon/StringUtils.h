#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// Text helpers. All are pure functions (apart from the random draws) and
// safe on any thread. Texts are UTF-8.

// Percent-encodes every byte of a character outside the characters allowed
// in a URL host; text that is not valid UTF-8 comes back unchanged.
std::string urlHostEncoded(std::string_view text);

// The first character (grapheme) in title case, all others lower-cased.
std::string capitalizingFirstLetter(std::string_view text);

// `length` characters drawn uniformly from [a-zA-Z0-9] with the system's
// random source.
std::string randomString(std::size_t length);

// The last path component up to its first dot ("/a/clip.final.mov" gives
// "clip"; a name that begins with a dot gives the empty text).
std::string fileBaseName(std::string_view path);

// A file-name-safe slug: transliterated to lower-case ASCII, runs of
// characters other than [0-9A-Za-z-] become one "-"; absent when nothing is
// left. Hyphens already in the text stay.
std::optional<std::string> slugified(std::string_view text);

// Standard base64 (padding added when missing); absent for any character
// outside the alphabet.
std::optional<std::vector<std::uint8_t>> base64DecodedData(std::string_view text);
std::string base64Encoded(const std::vector<std::uint8_t>& bytes);

// 16 lower-case hex digits of the 64-bit FNV-1a digest of the text: stable
// across runs and machines, so it names files on disk (cached previews,
// cached images, export names).
std::string textDigest(std::string_view text);

// Orders two texts as the current locale's collator does, ignoring letter
// case: negative, zero or positive. Texts that are not valid UTF-8 compare
// by their bytes.
int compareLocalized(std::string_view a, std::string_view b);

// The text lower-cased under the root locale.
std::string lowercased(std::string_view text);

// The number of characters (extended grapheme clusters) of the text.
std::size_t characterCount(std::string_view text);
// The first `maxLength` characters of the text (the whole text when it is
// not longer).
std::string prefixCharacters(std::string_view text, std::size_t maxLength);

// Swift-style text of a double: the shortest text that reads back the same,
// with ".0" on whole numbers ("512.0", "0.1", "1e-05", "1e+16").
std::string doubleDescription(double value);

} // namespace velisto
