/*
 * Turns JSON text into values and back, and reports failures as `Error` values that know where in
 * the document they happened. A decoder makes an error at the innermost value, and the callers on
 * the way out add their key or index to its coding path. Beside the parsed values, a small scanner
 * over the raw text finds the exact spelling of elements and members. Such a spelling can travel
 * inside a `Json` tree as a marked binary value, which the dump functions paste back unchanged.
 * Dates, file URLs and byte strings that may not be UTF-8 have their own conversions on top.
 */
#include "TuCommon/Json/JsonKit.h"

#include "TuCommon/Utf8.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <new>

namespace velisto::json {
namespace {

// The `userInfo` entry that holds the coding path. `withPathPrefix()` writes it and `codingPath()`
// reads it; an error without it belongs to the root value.
constexpr std::string_view pathKey = "codingPath";
constexpr const char* readFailure = "The saved data could not be read.";
constexpr const char* readSuggestion = "The file may be damaged or come from a newer version of the app.";

// Unix time of 2001-01-01 00:00:00 UTC.
constexpr double referenceDateUnixSeconds = 978'307'200.0;

// `.error()` unwraps what `makeError()` returns, so that the helpers below can hand out a bare
// `Error`. Callers can then extend its path before they wrap it in `std::unexpected`.
Error makeJsonError(ErrorCode code, std::string message) {
    return makeError(errorDomain, static_cast<int>(code), readFailure, std::move(message), readSuggestion)
        .error();
}

// Takes the plain integer an `Error` stores, so a code outside the enumeration can arrive here; it
// reads as "error".
std::string_view kindName(int code) {
    switch (static_cast<ErrorCode>(code)) {
    case ErrorCode::keyNotFound:
        return "keyNotFound";
    case ErrorCode::valueNotFound:
        return "valueNotFound";
    case ErrorCode::typeMismatch:
        return "typeMismatch";
    case ErrorCode::dataCorrupted:
        return "dataCorrupted";
    }
    return "error";
}

// Paths grow from the inside out, so steps must be added innermost first. An error under "start",
// then at index 2, then under "clips" goes from "start" to "[2].start" to "clips[2].start".
Error withPathPrefix(Error error, const std::string& step) {
    for (auto& [name, value] : error.userInfo) {
        if (name == pathKey) {
            // An index follows its parent directly, any other step after a dot. An empty path is
            // replaced by the step, so that no dot is left dangling.
            value = value.empty() ? step : (value.front() == '[' ? step + value : step + "." + value);
            return error;
        }
    }
    error.userInfo.emplace_back(std::string(pathKey), step);
    return error;
}

// Percent-encodes every byte of a path but the characters curl leaves as
// they are (A-Z a-z 0-9 - . _ ~) and its slashes.
std::string percentEncodedPath(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    // Goes on while `start` equals the size, so the empty segment after a final slash is visited
    // and ends the loop: "a b/" gives "a%20b/". Slashes are copied by hand because curl would
    // encode them as "%2F".
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t slash = std::min(bytes.find('/', start), bytes.size());
        const std::string_view segment = bytes.substr(start, slash - start);
        if (!segment.empty()) { // curl_easy_escape measures a zero length with strlen
            char* escaped = curl_easy_escape(nullptr, segment.data(), static_cast<int>(segment.size()));
            if (!escaped)
                throw std::bad_alloc();
            // The buffer belongs to curl and must be released with `curl_free()`, so its text is
            // copied first.
            text += escaped;
            curl_free(escaped);
        }
        if (slash < bytes.size())
            text.push_back('/');
        start = slash + 1;
    }
    return text;
}

// The bytes of percent-encoded text; absent when a '%' is not followed by two
// hex digits (curl would keep such a '%' as it is).
std::optional<std::string> percentDecodedText(std::string_view text) {
    // Moves on by three, past the '%' and its two digits. In "%2" the second digit would lie at
    // index 2, beyond the end, so the text is refused. The casts matter because `isxdigit` is
    // undefined for negative `char` values.
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 3))
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
    // Returned early because curl takes a length of zero as a request to measure the text with
    // `strlen`, and a view need not end in a zero byte.
    if (text.empty())
        return std::string();
    // The decoded length is needed because "%00" decodes to a zero byte, at which a plain C string
    // would end. Callers that cannot take such a byte check for it themselves, as
    // `pathFromFileURL()` does.
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!decoded)
        throw std::bad_alloc();
    std::string bytes(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    return bytes;
}

} // namespace

Error keyNotFound(std::string_view key) {
    return makeJsonError(ErrorCode::keyNotFound,
                         "No value associated with key \"" + std::string(key) + "\".");
}

Error valueNotFound(std::string_view expected) {
    return makeJsonError(ErrorCode::valueNotFound, "Expected " + std::string(expected) + " but found null.");
}

// Names the kind of the value found, not its content, so the message stays short even for a large
// object.
Error typeMismatch(std::string_view expected, const Json& found) {
    return makeJsonError(ErrorCode::typeMismatch, "Expected to decode " + std::string(expected) +
                                                      " but found " + std::string(typeName(found)) + ".");
}

Error dataCorrupted(std::string message) {
    return makeJsonError(ErrorCode::dataCorrupted, std::move(message));
}

Error underKey(Error error, std::string_view key) {
    return withPathPrefix(std::move(error), std::string(key));
}

Error atIndex(Error error, std::size_t index) {
    return withPathPrefix(std::move(error), "[" + std::to_string(index) + "]");
}

// An empty result means that no step was added, or only an empty one; `describe()` shows both as
// "<root>".
std::string codingPath(const Error& error) {
    for (const auto& [name, value] : error.userInfo) {
        if (name == pathKey) {
            return value;
        }
    }
    return {};
}

// Gives one line such as `typeMismatch at "clips[2].start": ...`. An error from another domain has
// codes that mean nothing here, so its domain name stands in for the kind. The detail is
// preferred, and the general description fills in when there is none.
std::string describe(const Error& error) {
    std::string text(error.domain == errorDomain ? kindName(error.code) : std::string_view(error.domain));
    const std::string path = codingPath(error);
    text += " at \"" + (path.empty() ? std::string("<root>") : path) + "\": ";
    text += error.detail.empty() ? error.description : error.detail;
    return text;
}

// The three ways the library stores a number read the same to a user. The default case takes in
// the binary values that `verbatim()` makes.
std::string_view typeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a flag";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    default:
        return "binary data";
    }
}

Expected<Json> parse(std::string_view text) {
    try {
        // The last argument turns off exceptions for malformed text, which comes back as a
        // discarded value instead. The `catch` is for what can still be thrown, such as a failed
        // allocation.
        Json value = Json::parse(text, nullptr, false);
        if (value.is_discarded()) {
            return std::unexpected(dataCorrupted("The given data was not valid JSON."));
        }
        return value;
    } catch (const std::exception& error) {
        return std::unexpected(dataCorrupted(std::string("The data could not be parsed: ") + error.what()));
    }
}

namespace {

// The coding path of the first string (key or value) that is not valid
// UTF-8, for the message of a failed dump.
std::optional<std::string> firstInvalidText(const Json& value, const std::string& path) {
    // Searches depth first and builds the path on the way down, in the notation of
    // `withPathPrefix()`. Numbers, flags, null and binary values hold no text to check and fall
    // through to the end.
    if (value.is_string()) {
        return isValidUtf8(value.get_ref<const std::string&>()) ? std::nullopt : std::optional(path);
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto found = firstInvalidText(value[i], path + "[" + std::to_string(i) + "]")) {
                return found;
            }
        }
    }
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The key goes into the path in its displayable form, since the key itself may be the
            // invalid text and the path ends up in a message.
            const std::string step =
                path.empty() ? utf8ForDisplay(it.key()) : path + "." + utf8ForDisplay(it.key());
            if (!isValidUtf8(it.key())) {
                return step;
            }
            if (auto found = firstInvalidText(it.value(), step)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

// The binary subtype that marks a verbatim() value: JSON text has no binary
// values, so parse() never makes one.
constexpr std::uint64_t kVerbatimSubtype = 0x76;

bool holdsVerbatim(const Json& value) {
    if (verbatimText(value))
        return true;
    if (value.is_structured())
        for (const Json& child : value)
            if (holdsVerbatim(child))
                return true;
    return false;
}

// Puts a string token in place of each verbatim value, in document order,
// and collects their texts.
void replaceVerbatim(Json& value, const std::string& stem, std::vector<std::string>& texts) {
    // The number in a token is the count of texts collected before it, so token 0 stands for
    // `texts[0]`, token 1 for `texts[1]`, and so on. `dumpWithVerbatim()` relies on this match.
    if (auto text = verbatimText(value)) {
        value = stem + std::to_string(texts.size());
        texts.push_back(std::move(*text));
        return;
    }
    if (value.is_structured())
        for (Json& child : value)
            replaceVerbatim(child, stem, texts);
}

// `value` dumped with its verbatim values as their texts: each stands in as a
// token string that the text then holds exactly once (another stem is tried
// while some stored string happens to look like one).
std::string dumpWithVerbatim(const Json& value, int indent, Json::error_handler_t handler) {
    // A tree without verbatim values takes the direct way and is spared the copy and the token
    // search.
    if (!holdsVerbatim(value))
        return value.dump(indent, ' ', false, handler);
    for (std::size_t attempt = 0;; ++attempt) {
        const std::string stem = "\x01verbatim." + std::to_string(attempt) + ".";
        // Works on a copy made afresh for each attempt: the caller's value stays untouched, and a
        // retry needs the verbatim values back in place.
        Json tokens = value;
        std::vector<std::string> texts;
        replaceVerbatim(tokens, stem, texts);
        const std::string text = tokens.dump(indent, ' ', false, handler);
        std::vector<std::pair<std::size_t, std::size_t>> places; // (offset, token index)
        bool unique = true;
        for (std::size_t i = 0; i < texts.size() && unique; ++i) {
            // The token is searched for in its dumped form, with its quotes and with the control
            // character escaped. The closing quote keeps token 1 from matching the start of token
            // 10.
            const std::string token = Json(stem + std::to_string(i)).dump();
            const std::size_t at = text.find(token);
            // A second match means that a stored string or key looks just like the token.
            // Replacing either one could then corrupt the data, so the next stem is tried.
            unique = at != std::string::npos && text.find(token, at + 1) == std::string::npos;
            places.emplace_back(at, i);
        }
        if (!unique)
            continue;
        // The text is put together in one pass from front to back, which needs ascending offsets.
        std::sort(places.begin(), places.end());
        std::string out;
        std::size_t from = 0;
        for (const auto& [at, i] : places) {
            out.append(text, from, at - from);
            out += texts[i];
            // Skips the whole token, quotes included, so a verbatim `1.50` under "a" comes out as
            // `{"a":1.50}` and not as a string. The pasted text is neither checked nor indented
            // again.
            from = at + Json(stem + std::to_string(i)).dump().size();
        }
        out.append(text, from);
        return out;
    }
}

} // namespace

Expected<std::string> dump(const Json& value, int indent) {
    try {
        return dumpWithVerbatim(value, indent, Json::error_handler_t::strict);
    } catch (const std::exception& error) {
        // The strict handler throws on invalid UTF-8 without giving a coding path, so the tree is
        // searched again, only after a failure. With no such text found, the library's own message
        // is used and the path stays empty.
        const auto path = firstInvalidText(value, "");
        return std::unexpected(
            underKey(dataCorrupted(path ? "The text is not valid UTF-8." : std::string(error.what())),
                     path.value_or("")));
    }
}

// Invalid bytes become replacement characters, so the result may differ from what was stored.
// Unlike `dump()`, this catches nothing: other exceptions, such as a failed allocation, reach the
// caller.
std::string dumpReplacingInvalidText(const Json& value, int indent) {
    return dumpWithVerbatim(value, indent, Json::error_handler_t::replace);
}

// The text is not checked. It must be one complete JSON value, because the dump functions paste it
// as it is and a fragment would break the document around it.
Json verbatim(std::string_view text) {
    return Json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), kVerbatimSubtype);
}

// Asks for the subtype as well, so that a binary value of another origin is not pasted into the
// output as JSON.
std::optional<std::string> verbatimText(const Json& value) {
    if (!value.is_binary() || !value.get_binary().has_subtype() ||
        value.get_binary().subtype() != kVerbatimSubtype)
        return std::nullopt;
    const auto& bytes = value.get_binary();
    return std::string(bytes.begin(), bytes.end());
}

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Accepts just the four characters JSON counts as white space. The result may equal the size of
// the text, so callers check the bound before they read there.
std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

// Where the value that starts at `at` ends; npos for text that is no value.
std::size_t valueEnd(std::string_view text, std::size_t at) {
    // Measures a value without validating it: braces and brackets share one depth count, and a
    // bare word may be anything. The result is meaningful for text that `parse()` accepts.
    if (at >= text.size())
        return npos;
    if (text[at] == '"') {
        for (++at; at < text.size(); ++at) {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. `"a\"b"` is six characters long and ends at 6.
            if (text[at] == '\\')
                ++at;
            else if (text[at] == '"')
                return at + 1;
        }
        return npos;
    }
    if (text[at] == '{' || text[at] == '[') {
        std::size_t depth = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '"') {
                // A string inside a container is skipped whole, so the brace in `{"a":"}"}` does
                // not lower the depth. The index is then already past the string, hence the
                // `continue`.
                at = valueEnd(text, at);
                if (at == npos)
                    return npos;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return at + 1;
            ++at;
        }
        return npos;
    }
    // Numbers, `true`, `false` and `null` run up to the next delimiter. If a delimiter comes at
    // once, as after the comma in `[1,]`, there is no value and the result is `npos`.
    constexpr std::string_view ends = " \t\n\r,]}:";
    std::size_t end = at;
    while (end < text.size() && ends.find(text[end]) == npos)
        ++end;
    return end == at ? npos : end;
}

// Where the top-level value of `text` starts, past a byte order mark.
std::size_t valueStart(std::string_view text) {
    // Skipped by offset, not by making a new text, so positions still count from the start of what
    // the caller passed.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return skipSpace(text, text.starts_with(bom) ? bom.size() : 0);
}

} // namespace

// The views point into `text`, which must outlive them. `[1.50, {"a":2}]` gives `1.50` and
// `{"a":2}`, spelled as in the source. An empty array gives an empty list, while text that is no
// array, or breaks off, gives nothing. What follows the closing bracket is not looked at.
std::optional<std::vector<std::string_view>> elementTexts(std::string_view text) {
    std::size_t at = valueStart(text);
    if (at >= text.size() || text[at] != '[')
        return std::nullopt;
    std::vector<std::string_view> elements;
    at = skipSpace(text, at + 1);
    if (at < text.size() && text[at] == ']')
        return elements;
    while (true) {
        const std::size_t end = valueEnd(text, at);
        if (end == npos)
            return std::nullopt;
        elements.push_back(text.substr(at, end - at));
        at = skipSpace(text, end);
        if (at < text.size() && text[at] == ']')
            return elements;
        if (at >= text.size() || text[at] != ',')
            return std::nullopt;
        at = skipSpace(text, at + 1);
    }
}

// Works like `elementTexts()`, with views into `text` for the values but an owned string for each
// key. A repeated key is listed each time, in document order; the callers below decide which one
// counts.
std::optional<std::vector<MemberText>> memberTexts(std::string_view text) {
    std::size_t at = valueStart(text);
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    std::vector<MemberText> members;
    at = skipSpace(text, at + 1);
    if (at < text.size() && text[at] == '}')
        return members;
    while (true) {
        if (at >= text.size() || text[at] != '"')
            return std::nullopt;
        const std::size_t keyEnd = valueEnd(text, at);
        if (keyEnd == npos)
            return std::nullopt;
        auto key = parse(text.substr(at, keyEnd - at));
        if (!key || !key->is_string())
            return std::nullopt;
        at = skipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':')
            return std::nullopt;
        at = skipSpace(text, at + 1);
        const std::size_t end = valueEnd(text, at);
        if (end == npos)
            return std::nullopt;
        members.push_back({key->get<std::string>(), text.substr(at, end - at)});
        at = skipSpace(text, end);
        if (at < text.size() && text[at] == '}')
            return members;
        if (at >= text.size() || text[at] != ',')
            return std::nullopt;
        at = skipSpace(text, at + 1);
    }
}

// `text` must be the source `object` was parsed from, as members are matched by key alone. Only
// the top level is exchanged: a nested object becomes one verbatim value as a whole. A member
// whose text is not found keeps its parsed value.
Json verbatimMembers(const Json& object, std::string_view text) {
    Json members = Json::object();
    if (!object.is_object())
        return members;
    const auto texts = memberTexts(text);
    for (auto member = object.begin(); member != object.end(); ++member) {
        std::optional<std::string_view> found;
        // Runs on without stopping at the first match, so the last of several equal keys wins, as
        // it does in the parsed object.
        if (texts)
            for (const MemberText& candidate : *texts)
                if (candidate.key == member.key())
                    found = candidate.text;
        members[member.key()] = found ? verbatim(*found) : member.value();
    }
    return members;
}

std::optional<std::string_view> memberText(std::string_view text, std::string_view key) {
    const auto members = memberTexts(text);
    if (!members)
        return std::nullopt;
    // Searched from the back so that the last of several equal keys wins, in step with
    // `verbatimMembers()`.
    for (auto member = members->rbegin(); member != members->rend(); ++member)
        if (member->key == key)
            return member->text;
    return std::nullopt;
}

// Made for error messages, so it must not fail itself: invalid text is replaced, and an exception
// gives a placeholder. Short means on one line; the value is not cut.
std::string shortText(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "<unprintable>";
    }
}

// Takes integers as well as fractions. An integer beyond 2^53 may be rounded, as a double cannot
// hold every one of them.
Expected<double> Coding<double>::decode(const Json& value) {
    if (!value.is_number()) {
        return std::unexpected(typeMismatch("a number", value));
    }
    return value.get<double>();
}

// The numbers 0 and 1 are not taken for flags.
Expected<bool> Coding<bool>::decode(const Json& value) {
    if (!value.is_boolean()) {
        return std::unexpected(typeMismatch("a flag", value));
    }
    return value.get<bool>();
}

Expected<int> Coding<int>::decode(const Json& value) {
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        // Checked on the unsigned value first, because the signed conversion above can wrap:
        // 18446744073709551615 turns into -1, which would pass the range check below.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max()) {
            return std::unexpected(
                dataCorrupted("Number " + shortText(value) + " does not fit in an integer."));
        }
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            return static_cast<int>(wide);
        }
        return std::unexpected(dataCorrupted("Number " + shortText(value) + " does not fit in an integer."));
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // A whole number written as a fraction is accepted, so 3.0 gives 3 while 3.5 is refused.
        // The range must be checked before the cast, which is undefined for a value that does not
        // fit.
        if (std::isfinite(number) && std::floor(number) == number &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return std::unexpected(dataCorrupted("Number " + shortText(value) + " does not fit in an integer."));
    }
    return std::unexpected(typeMismatch("an integer", value));
}

Expected<std::string> Coding<std::string>::decode(const Json& value) {
    if (!value.is_string()) {
        return std::unexpected(typeMismatch("a string", value));
    }
    return value.get<std::string>();
}

// Counts from 2001, so the Unix time 978307201.5 gives 1.5. The clamp keeps the result within what
// `Coding<Date>::decode()` accepts.
double secondsSinceReferenceDate(Date date) {
    const std::chrono::duration<double> sinceEpoch = date.time_since_epoch();
    return std::clamp(sinceEpoch.count() - referenceDateUnixSeconds, -kMaxReferenceSeconds,
                      kMaxReferenceSeconds);
}

// Never fails: a value out of range moves to the nearest bound, and NaN becomes the reference
// date. `Coding<Date>::decode()` refuses both beforehand, so that damaged data is reported and not
// quietly changed.
Date dateFromReferenceSeconds(double seconds) {
    // Converting a double beyond the clock's range to its integer count is
    // undefined; the bound keeps every conversion inside it.
    seconds = std::isnan(seconds) ? 0.0 : std::clamp(seconds, -kMaxReferenceSeconds, kMaxReferenceSeconds);
    // One check covers both ends: the reference offset is positive, so the lower bound lies closer
    // to zero than the upper one.
    static_assert(kMaxReferenceSeconds + referenceDateUnixSeconds <
                  static_cast<double>(std::numeric_limits<Date::rep>::max()) * Date::period::num /
                      Date::period::den);
    const std::chrono::duration<double> sinceEpoch(seconds + referenceDateUnixSeconds);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

Expected<Date> Coding<Date>::decode(const Json& value) {
    auto seconds = Coding<double>::decode(value);
    if (!seconds) {
        return std::unexpected(std::move(seconds.error()));
    }
    // Far beyond any real date, and beyond what the clock can hold.
    if (!std::isfinite(*seconds) || std::abs(*seconds) > kMaxReferenceSeconds) {
        return std::unexpected(dataCorrupted("Date " + shortText(value) + " is out of range."));
    }
    return dateFromReferenceSeconds(*seconds);
}

std::string fileURLString(const std::filesystem::path& path) {
    return "file://" + percentEncodedPath(path.generic_string());
}

Expected<std::filesystem::path> pathFromFileURL(std::string_view url) {
    const auto invalid = [&] { return std::unexpected(dataCorrupted("Invalid file URL string.")); };
    constexpr std::string_view scheme = "file://";
    constexpr std::string_view localhost = "localhost";
    if (!url.starts_with(scheme)) {
        return invalid();
    }
    url.remove_prefix(scheme.size());
    if (url.starts_with(localhost)) {
        url.remove_prefix(localhost.size());
    }
    if (!url.starts_with('/')) {
        return invalid();
    }
    auto decoded = percentDecodedText(url);
    // A path goes to the system as a C string, so a zero byte would cut it short and name another
    // file.
    if (!decoded || decoded->find('\0') != std::string::npos) {
        return invalid();
    }
    return std::filesystem::path(std::move(*decoded));
}

Expected<std::filesystem::path> Coding<std::filesystem::path>::decode(const Json& value) {
    auto text = Coding<std::string>::decode(value);
    if (!text) {
        return std::unexpected(std::move(text.error()));
    }
    return pathFromFileURL(*text);
}

namespace {

// Names the companion entry with the exact bytes, for example "nameBytes" for "name". An object
// that uses byte strings must not give that name to another field, which would be read as
// percent-encoded text.
std::string byteKey(std::string_view key) {
    return std::string(key) + "Bytes";
}

} // namespace

// Valid text is stored plainly. Other bytes are stored twice, as readable text and in exact form,
// because `dump()` refuses invalid UTF-8: a single byte FF under "name" adds "nameBytes" with
// "%FF". The object should not hold a companion entry yet, as the plain case leaves one in place
// and reading prefers it.
void putByteString(Json& object, std::string_view key, const std::string& bytes) {
    if (isValidUtf8(bytes)) {
        object[std::string(key)] = bytes;
        return;
    }
    object[std::string(key)] = utf8ForDisplay(bytes);
    object[byteKey(key)] = percentEncodedPath(bytes);
}

// An absent value writes no entry at all, not a null.
void putByteString(Json& object, std::string_view key, const std::optional<std::string>& bytes) {
    if (bytes) {
        putByteString(object, key, *bytes);
    }
}

Expected<std::optional<std::string>> optionalByteString(const Json& object, std::string_view key) {
    const std::string exactKey = byteKey(key);
    // The companion entry wins over the readable one, which may have lost bytes. If it is damaged,
    // the result is an error and not the readable text, which could pass for a different name.
    if (hasValue(object, exactKey)) {
        auto text = required<std::string>(object, exactKey);
        if (!text) {
            return std::unexpected(std::move(text.error()));
        }
        auto bytes = percentDecodedText(*text);
        if (!bytes) {
            return std::unexpected(underKey(dataCorrupted("Invalid percent-encoded bytes."), exactKey));
        }
        return std::optional<std::string>(std::move(*bytes));
    }
    return optional<std::string>(object, key);
}

Expected<std::string> requiredByteString(const Json& object, std::string_view key) {
    auto bytes = optionalByteString(object, key);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    if (!*bytes) {
        // Neither entry holds a value here, so the plain lookup is left to report it, as for other
        // required fields.
        return required<std::string>(object, key);
    }
    return std::move(**bytes);
}

Expected<void> expectObject(const Json& value) {
    if (!value.is_object()) {
        return std::unexpected(typeMismatch("an object", value));
    }
    return {};
}

// Unlike `hasValue()`, this also counts a key whose value is null. Both answer false for a value
// that is no object.
bool hasKey(const Json& object, std::string_view key) {
    return object.is_object() && object.find(key) != object.end();
}

bool hasValue(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return false;
    }
    const auto found = object.find(key);
    return found != object.end() && !found->is_null();
}

// The result points into `value`, which must stay alive and unchanged while it is used.
Expected<SingleKey> singleKey(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    if (value.size() != 1) {
        return std::unexpected(dataCorrupted("Invalid number of keys found, expected one."));
    }
    const auto only = value.begin();
    return SingleKey{only.key(), &only.value()};
}

// More lenient than `singleKey()`: keys outside `cases` are skipped. With the cases "a" and "b",
// an object holding "a" and "x" gives "a", while one holding both "a" and "b", or neither, is an
// error. The result points into `value` here too.
Expected<SingleKey> caseKey(const Json& value, std::initializer_list<std::string_view> cases) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    std::optional<SingleKey> found;
    std::size_t count = 0;
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (std::find(cases.begin(), cases.end(), item.key()) == cases.end()) {
            continue;
        }
        ++count;
        found = SingleKey{item.key(), &item.value()};
    }
    // Reported as `typeMismatch`, whereas `singleKey()` gives `dataCorrupted` with the same
    // message, so code that looks at the kind can tell them apart.
    if (count != 1) {
        return std::unexpected(
            makeJsonError(ErrorCode::typeMismatch, "Invalid number of keys found, expected one."));
    }
    return *found;
}

// Builds the shape that `singleKey()` reads back.
Json singleKeyObject(std::string_view key, Json payload) {
    Json object = Json::object();
    object[std::string(key)] = std::move(payload);
    return object;
}

} // namespace velisto::json
