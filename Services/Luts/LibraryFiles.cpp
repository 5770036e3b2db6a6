/*
 * Reads library JSON so that three outcomes stay apart: a missing file is an empty optional, a
 * good file its value, and a failed read or parse an error that is also logged. The readers build
 * on each other, from text and value together down to the value alone.
 */
#include "Services/Luts/LibraryFiles.h"

#include "Services/Luts/RemoteLutLoader.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <system_error>

namespace velisto::library {

Error unreadableFileError(const std::filesystem::path& file, const std::string& why) {
    VELISTO_LOG_ERROR("Kept unreadable library file ", file.filename().string(), ": ", why);
    Error error{
        kLutLibraryErrorDomain, static_cast<int>(LutLibraryErrorCode::unreadableFile),
        "The LUT library file \u201c" + file.filename().string() + "\u201d could not be read.",
        why + "\nThe file has been kept as it is. Restore it from a backup or remove it to start afresh."};
    error.detail = file.string() + ": " + why;
    return error;
}

Error unsafeNameError(std::string_view what, std::string_view name) {
    Error error{kLutLibraryErrorDomain, static_cast<int>(LutLibraryErrorCode::unsafeName),
                "The name \u201c" + std::string(name) + "\u201d cannot be used as a file name."};
    error.detail = std::string(what) + ": " + std::string(name);
    return error;
}

Expected<std::optional<StoredJson>> readStoredJson(const std::filesystem::path& file) {
    auto text = readFileIfPresent(file);
    if (!text)
        return std::unexpected(unreadableFileError(file, text.error().detail));
    // Only a missing file ends here; a file that exists but has no text goes on to the parser.
    if (!*text)
        return std::optional<StoredJson>{};
    auto parsed = json::parse(**text);
    if (!parsed)
        return std::unexpected(unreadableFileError(file, json::describe(parsed.error())));
    return std::optional<StoredJson>(StoredJson{std::move(**text), std::move(*parsed)});
}

Expected<std::optional<json::Json>> readJsonText(const std::filesystem::path& file) {
    auto stored = readStoredJson(file);
    if (!stored)
        return std::unexpected(stored.error());
    if (!*stored)
        return std::optional<json::Json>{};
    return std::optional<json::Json>(std::move((*stored)->value));
}

std::string lowercased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        // Works on single bytes without the locale: 'A' (65) becomes 'a' (97), while the bytes of
        // multi-byte UTF-8 characters pass through intact.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
    });
    return out;
}

bool caseInsensitiveLess(std::string_view a, std::string_view b) {
    const std::string la = lowercased(a), lb = lowercased(b);
    // Folding puts "a.cube" before "B.cube", which plain byte order would not. The exact text then
    // separates "A" from "a", so two different names never count as equal in a sort.
    return la != lb ? la < lb : a < b;
}

} // namespace velisto::library
