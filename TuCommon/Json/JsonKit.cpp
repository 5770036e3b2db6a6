#include "TuCommon/Json/JsonKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace velisto::json {
namespace {

constexpr std::string_view pathKey = "codingPath";
constexpr const char* readFailure = "The saved data could not be read.";
constexpr const char* readSuggestion = "The file may be damaged or come from a newer version of the app.";

// Unix time of 2001-01-01 00:00:00 UTC.
constexpr double referenceDateUnixSeconds = 978'307'200.0;

Error makeJsonError(ErrorCode code, std::string message) {
    return makeError(errorDomain, static_cast<int>(code), readFailure, std::move(message), readSuggestion)
        .error();
}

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

Error withPathPrefix(Error error, const std::string& step) {
    for (auto& [name, value] : error.userInfo) {
        if (name == pathKey) {
            value = value.empty() ? step : (value.front() == '[' ? step + value : step + "." + value);
            return error;
        }
    }
    error.userInfo.emplace_back(std::string(pathKey), step);
    return error;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

Error keyNotFound(std::string_view key) {
    return makeJsonError(ErrorCode::keyNotFound,
                         "No value associated with key \"" + std::string(key) + "\".");
}

Error valueNotFound(std::string_view expected) {
    return makeJsonError(ErrorCode::valueNotFound, "Expected " + std::string(expected) + " but found null.");
}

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

std::string codingPath(const Error& error) {
    for (const auto& [name, value] : error.userInfo) {
        if (name == pathKey) {
            return value;
        }
    }
    return {};
}

std::string describe(const Error& error) {
    std::string text(error.domain == errorDomain ? kindName(error.code) : std::string_view(error.domain));
    const std::string path = codingPath(error);
    text += " at \"" + (path.empty() ? std::string("<root>") : path) + "\": ";
    text += error.detail.empty() ? error.description : error.detail;
    return text;
}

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
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::unexpected(dataCorrupted("The given data was not valid JSON."));
    }
    return value;
}

std::string dump(const Json& value) {
    return value.dump(2);
}

Expected<double> Coding<double>::decode(const Json& value) {
    if (!value.is_number()) {
        return std::unexpected(typeMismatch("a number", value));
    }
    return value.get<double>();
}

Expected<bool> Coding<bool>::decode(const Json& value) {
    if (!value.is_boolean()) {
        return std::unexpected(typeMismatch("a flag", value));
    }
    return value.get<bool>();
}

Expected<int> Coding<int>::decode(const Json& value) {
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max()) {
            return std::unexpected(dataCorrupted("Number " + value.dump() + " does not fit in an integer."));
        }
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            return static_cast<int>(wide);
        }
        return std::unexpected(dataCorrupted("Number " + value.dump() + " does not fit in an integer."));
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && std::floor(number) == number &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return std::unexpected(dataCorrupted("Number " + value.dump() + " does not fit in an integer."));
    }
    return std::unexpected(typeMismatch("an integer", value));
}

Expected<std::string> Coding<std::string>::decode(const Json& value) {
    if (!value.is_string()) {
        return std::unexpected(typeMismatch("a string", value));
    }
    return value.get<std::string>();
}

double secondsSinceReferenceDate(Date date) {
    const std::chrono::duration<double> sinceEpoch = date.time_since_epoch();
    return sinceEpoch.count() - referenceDateUnixSeconds;
}

Date dateFromReferenceSeconds(double seconds) {
    const std::chrono::duration<double> sinceEpoch(seconds + referenceDateUnixSeconds);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

Expected<Date> Coding<Date>::decode(const Json& value) {
    auto seconds = Coding<double>::decode(value);
    if (!seconds) {
        return std::unexpected(std::move(seconds.error()));
    }
    // Far beyond any real date, and it would overflow the clock's range.
    if (!std::isfinite(*seconds) || std::abs(*seconds) > 1e12) {
        return std::unexpected(dataCorrupted("Date " + value.dump() + " is out of range."));
    }
    return dateFromReferenceSeconds(*seconds);
}

std::string fileURLString(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path.generic_string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(hex[byte >> 4]);
            url.push_back(hex[byte & 0x0F]);
        }
    }
    return url;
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
    if (url.find('\0') != std::string_view::npos) {
        return invalid();
    }
    std::string decoded;
    decoded.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') {
            decoded.push_back(url[i]);
            continue;
        }
        if (i + 2 >= url.size()) {
            return invalid();
        }
        const int high = hexValue(url[i + 1]);
        const int low = hexValue(url[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return invalid();
        }
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return std::filesystem::path(decoded);
}

Expected<std::filesystem::path> Coding<std::filesystem::path>::decode(const Json& value) {
    auto text = Coding<std::string>::decode(value);
    if (!text) {
        return std::unexpected(std::move(text.error()));
    }
    return pathFromFileURL(*text);
}

Expected<void> expectObject(const Json& value) {
    if (!value.is_object()) {
        return std::unexpected(typeMismatch("an object", value));
    }
    return {};
}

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
    if (count != 1) {
        return std::unexpected(
            makeJsonError(ErrorCode::typeMismatch, "Invalid number of keys found, expected one."));
    }
    return *found;
}

Json singleKeyObject(std::string_view key, Json payload) {
    Json object = Json::object();
    object[std::string(key)] = std::move(payload);
    return object;
}

} // namespace velisto::json
