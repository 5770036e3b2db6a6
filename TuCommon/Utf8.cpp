#include "TuCommon/Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace velisto {

std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    // ICU's decoder refuses bad lead bytes, truncated sequences, overlongs,
    // surrogates and code points beyond U+10FFFF.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + i);
    const auto available = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - i, U8_MAX_LENGTH));
    std::int32_t length = 0;
    UChar32 codePoint = 0;
    U8_NEXT(bytes, length, available, codePoint);
    return codePoint < 0 ? 0 : static_cast<std::size_t>(length);
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string utf8ForDisplay(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            shown.append("\uFFFD");
            ++i;
            continue;
        }
        shown.append(text.substr(i, length));
        i += length;
    }
    return shown;
}

Expected<void> checkUtf8Name(std::string_view what, std::string_view name) {
    if (isValidUtf8(name))
        return {};
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string bytes;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        bytes += hex[byte >> 4];
        bytes += hex[byte & 0x0F];
    }
    std::string description(what);
    if (!description.empty())
        description[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
    return makeError(kTextErrorDomain, static_cast<int>(TextErrorCode::invalidUtf8),
                     description + " holds characters that are not valid text.",
                     std::string(what) + " is not valid UTF-8: " + bytes,
                     "Type the name again, using letters, digits and punctuation.");
}

} // namespace velisto
