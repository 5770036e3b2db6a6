#include "TuCommon/PathComponent.h"

#include <algorithm>
#include <system_error>

namespace velisto {

namespace {

constexpr const char* kDomain = "PathComponent";

// Length of the UTF-8 sequence starting at `text[i]`, or 0 when it is invalid
// (bad lead byte, truncated, overlong, surrogate or beyond U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kMinimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool isBlankOrDot(char c) {
    return c == ' ' || c == '.';
}

} // namespace

std::optional<std::string> sanitizedPathComponent(std::string_view name) {
    std::string cleaned;
    cleaned.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const std::size_t length = utf8SequenceLength(name, i);
        if (length == 0 || c < 0x20 || c == 0x7F || c == '/' || c == '\\') {
            cleaned.push_back('_');
            i += std::max<std::size_t>(length, 1);
            continue;
        }
        cleaned.append(name.substr(i, length));
        i += length;
    }
    const auto first = cleaned.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    cleaned = cleaned.substr(first, cleaned.find_last_not_of(' ') - first + 1);

    if (cleaned.size() > kMaxPathComponentBytes) {
        std::size_t cut = kMaxPathComponentBytes;
        while (cut > 0 && (static_cast<unsigned char>(cleaned[cut]) & 0xC0) == 0x80)
            --cut;
        cleaned.resize(cut);
        while (!cleaned.empty() && cleaned.back() == ' ')
            cleaned.pop_back();
    }
    // ".", ".." and other names made only of dots and blanks refer to (or are
    // confusable with) the folder itself or its parent.
    if (std::all_of(cleaned.begin(), cleaned.end(), isBlankOrDot))
        return std::nullopt;
    return cleaned;
}

Expected<std::string> checkedPathComponent(std::string_view name) {
    const auto sanitized = sanitizedPathComponent(name);
    if (!sanitized || *sanitized != name)
        return makeError(kDomain, 1, "The name is not a valid file or folder name.",
                         "rejected path component: " + sanitized.value_or("<empty>"),
                         "Use a name without slashes or control characters.");
    return *sanitized;
}

bool isInsideFolder(const std::filesystem::path& target, const std::filesystem::path& folder) {
    std::error_code ec;
    // The target's last component is kept as it is, so a symbolic link inside
    // the folder counts as inside (deleting it removes only the link).
    auto lexicalTarget = std::filesystem::absolute(target, ec).lexically_normal();
    if (ec)
        return false;
    if (!lexicalTarget.has_filename())
        lexicalTarget = lexicalTarget.parent_path();
    const auto resolvedTarget =
        std::filesystem::weakly_canonical(lexicalTarget.parent_path(), ec) / lexicalTarget.filename();
    if (ec)
        return false;
    const auto resolvedFolder = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec)
        return false;
    const auto relative = resolvedTarget.lexically_relative(resolvedFolder);
    if (relative.empty() || relative == ".")
        return false;
    const auto firstPart = *relative.begin();
    return firstPart != ".." && firstPart != ".";
}

Expected<void> removeItemInside(const std::filesystem::path& target, const std::filesystem::path& folder) {
    if (!isInsideFolder(target, folder))
        return makeError(kDomain, 2, "The item could not be deleted.",
                         "refused to delete " + target.string() + ": not inside " + folder.string());
    std::error_code ec;
    std::filesystem::remove_all(target, ec);
    if (ec)
        return makeError(kDomain, 3, "The item could not be deleted.",
                         "deleting " + target.string() + ": " + ec.message());
    return {};
}

} // namespace velisto
