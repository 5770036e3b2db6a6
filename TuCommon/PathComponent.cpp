#include "TuCommon/PathComponent.h"

#include "TuCommon/Utf8.h"

#include <algorithm>
#include <system_error>

namespace velisto {

namespace {

constexpr const char* kDomain = "PathComponent";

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
