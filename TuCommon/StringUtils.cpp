#include "TuCommon/StringUtils.h"

#include "TuCommon/Utf8.h"

#include <openssl/evp.h>
#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>

namespace velisto {

namespace {

constexpr std::string_view kRandomAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kHostAllowed =
    "!$&'()*+,-.0123456789:;=ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz~";
constexpr std::string_view kSlugAllowed = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-";
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// A uniform index below `bound` without modulo bias (Lemire's multiply and
// reject): the high half of value * bound is the index; a low half below
// 2^64 mod bound would over-represent some indices, so it is drawn again.
std::size_t uniformIndex(std::random_device& source, std::uint64_t bound) {
    const std::uint64_t threshold = (0 - bound) % bound;
    while (true) {
        const std::uint64_t value = (static_cast<std::uint64_t>(source()) << 32) | source();
        const unsigned __int128 product = static_cast<unsigned __int128>(value) * bound;
        if (static_cast<std::uint64_t>(product) >= threshold)
            return static_cast<std::size_t>(product >> 64);
    }
}

} // namespace

std::string urlHostEncoded(std::string_view text) {
    if (!isValidUtf8(text))
        return std::string(text);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (kHostAllowed.find(c) != std::string_view::npos) {
            result.push_back(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        result.push_back('%');
        result.push_back(kHex[byte >> 4]);
        result.push_back(kHex[byte & 0x0F]);
    }
    return result;
}

std::string capitalizingFirstLetter(std::string_view text) {
    if (text.empty())
        return {};
    const auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    int32_t firstEnd = 1;
    if (U_SUCCESS(status)) {
        characters->setText(unicode);
        characters->first();
        firstEnd = characters->next();
        if (firstEnd == icu::BreakIterator::DONE)
            firstEnd = unicode.length();
    }
    icu::UnicodeString first(unicode, 0, firstEnd);
    icu::UnicodeString rest(unicode, firstEnd);
    first.toTitle(nullptr, icu::Locale::getRoot());
    rest.toLower(icu::Locale::getRoot());
    return toUtf8(first) + toUtf8(rest);
}

int compareLocalized(std::string_view a, std::string_view b) {
    if (!isValidUtf8(a) || !isValidUtf8(b))
        return a.compare(b);
    // Collators are costly to make and not thread-safe to share: one per thread.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The "C" locale maps to ICU's POSIX collation, which orders by code
        // point; the root collation is the neutral order there.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX")
            locale = icu::Locale::getRoot();
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status))
            return std::unique_ptr<icu::Collator>();
        made->setStrength(icu::Collator::SECONDARY);
        return made;
    }();
    if (!collator)
        return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const auto result =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status))
        return a.compare(b);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

std::string lowercased(std::string_view text) {
    if (!isValidUtf8(text))
        return std::string(text);
    auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    return toUtf8(unicode);
}

namespace {

// Calls `visit(end)` with the UTF-16 end offset of each character, in
// order, until it returns false.
template <class Visit>
void forEachCharacter(const icu::UnicodeString& unicode, Visit&& visit) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1))
            if (!visit(unicode.moveIndex32(i, 1)))
                return;
        return;
    }
    characters->setText(unicode);
    characters->first();
    for (int32_t end = characters->next(); end != icu::BreakIterator::DONE; end = characters->next())
        if (!visit(end))
            return;
}

} // namespace

std::size_t characterCount(std::string_view text) {
    if (!isValidUtf8(text))
        return text.size();
    const auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::size_t count = 0;
    forEachCharacter(unicode, [&](int32_t) {
        ++count;
        return true;
    });
    return count;
}

std::string prefixCharacters(std::string_view text, std::size_t maxLength) {
    if (!isValidUtf8(text))
        return std::string(text.substr(0, maxLength));
    const auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::size_t count = 0;
    int32_t cut = 0;
    forEachCharacter(unicode, [&](int32_t end) {
        if (count == maxLength)
            return false;
        ++count;
        cut = end;
        return true;
    });
    return toUtf8(icu::UnicodeString(unicode, 0, cut));
}

std::string randomString(std::size_t length) {
    std::random_device source;
    std::string result;
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        result.push_back(kRandomAlphabet[uniformIndex(source, kRandomAlphabet.size())]);
    return result;
}

std::string fileBaseName(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/'))
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (last.empty() && !path.empty())
        last = path; // "/" names the root folder
    return std::string(last.substr(0, last.find('.')));
}

std::optional<std::string> slugified(std::string_view text) {
    // The transliterator is costly to build and safe to share once built
    // only behind a lock (transliterate() is not const).
    static std::mutex mutex;
    static std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII; Lower;", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!transliterator || !isValidUtf8(text))
        return std::nullopt;
    auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    {
        std::lock_guard lock(mutex);
        transliterator->transliterate(unicode);
    }
    const std::string ascii = toUtf8(unicode);

    std::string slug;
    std::string piece;
    const auto flush = [&] {
        if (piece.empty())
            return;
        if (!slug.empty())
            slug.push_back('-');
        slug += piece;
        piece.clear();
    };
    for (const char c : ascii) {
        if (kSlugAllowed.find(c) != std::string_view::npos)
            piece.push_back(c);
        else
            flush();
    }
    flush();
    if (slug.empty())
        return std::nullopt;
    return slug;
}

std::optional<std::vector<std::uint8_t>> base64DecodedData(std::string_view text) {
    std::string padded(text);
    if (padded.size() % 4 != 0)
        padded.append(4 - padded.size() % 4, '=');
    // EVP_DecodeBlock reads '=' anywhere as zero bits and skips white space at
    // either end, so the text is checked first: only alphabet characters,
    // then at most two '=' that end it.
    const std::size_t body = padded.find_last_not_of('=') + 1; // npos + 1 == 0
    const std::size_t padding = padded.size() - body;
    if (padding > 2 ||
        std::string_view(padded).substr(0, body).find_first_not_of(kBase64Alphabet) != std::string_view::npos)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(padded.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(padded.data()),
                                        static_cast<int>(padded.size()));
    if (decoded < 0)
        return std::nullopt;
    // The count includes the zero bytes of the padding.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

std::string base64Encoded(const std::vector<std::uint8_t>& bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0'); // EVP_EncodeBlock ends it with a NUL
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string textDigest(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull; // 64-bit FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::string doubleDescription(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    std::array<char, 64> buffer{};
    const double magnitude = std::fabs(value);
    // Plain digits between 1e-4 and 2^53, exponent form outside, as Swift prints.
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 9007199254740992.0);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer.data(), result.ptr);
    if (plain && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

} // namespace velisto
