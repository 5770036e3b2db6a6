#include "Services/Luts/CubeFile.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

namespace velisto {

namespace {

constexpr std::size_t kQuotedTextLimit = 80;
constexpr const char* kSuggestion =
    "Choose a 3D LUT in the .cube format, for example one exported from a grading app.";

std::unexpected<Error> cubeError(CubeFileErrorCode code, std::size_t line, const std::string& what,
                                 std::string_view lineText = {}) {
    std::string description = "The LUT file could not be read: ";
    if (line > 0)
        description += "line " + std::to_string(line) + " ";
    description += what + ".";
    std::string detail;
    if (!lineText.empty()) {
        const bool cut = lineText.size() > kQuotedTextLimit;
        detail = "line " + std::to_string(line) + ": \"" + std::string(lineText.substr(0, kQuotedTextLimit)) +
                 (cut ? "...\"" : "\"");
    }
    return makeError(kCubeFileErrorDomain, static_cast<int>(code), std::move(description), std::move(detail),
                     kSuggestion);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line without its comment; a "#" inside double quotes (a title) is text.
std::string_view withoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

// Splits off the next blank-separated token.
std::string_view nextToken(std::string_view& text) {
    text = trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(end);
    return token;
}

std::optional<float> parseFloat(std::string_view token) {
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    if (token.empty() || token.front() == '+')
        return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(std::string_view token) {
    int value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size())
        return std::nullopt;
    return value;
}

// Exactly `count` finite numbers, or none.
template <std::size_t Count>
std::optional<std::array<float, Count>> parseNumbers(std::string_view text) {
    std::array<float, Count> values{};
    for (auto& value : values) {
        const auto number = parseFloat(nextToken(text));
        if (!number)
            return std::nullopt;
        value = *number;
    }
    if (!trimmed(text).empty())
        return std::nullopt;
    return values;
}

// "nan", "inf", "infinity" in any letter case: a row with a bad value, not a keyword.
bool isNonFiniteWord(std::string_view word) {
    std::string lower;
    for (const char c : word)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

bool isKeywordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

struct Reader {
    CubeLut lut;
    bool sawTitle = false;
    bool sawMin = false;
    bool sawMax = false;
    bool sawRange = false;
    std::size_t expectedRows = 0;
    std::size_t rows = 0;
    std::size_t lastRowLine = 0;

    Expected<void> keyword(std::string_view keyword, std::string_view rest, std::size_t line,
                           std::string_view raw) {
        if (rows > 0)
            return cubeError(CubeFileErrorCode::Syntax, line, "holds a keyword after the table rows", raw);
        if (keyword == "TITLE")
            return title(rest, line, raw);
        if (keyword == "LUT_3D_SIZE")
            return size(rest, line, raw);
        if (keyword == "LUT_1D_SIZE" || keyword == "LUT_1D_INPUT_RANGE")
            return cubeError(CubeFileErrorCode::Unsupported, line,
                             "declares a 1D table; only 3D LUTs (LUT_3D_SIZE) are supported", raw);
        if (keyword == "DOMAIN_MIN" || keyword == "DOMAIN_MAX") {
            const bool isMin = keyword == "DOMAIN_MIN";
            bool& seen = isMin ? sawMin : sawMax;
            const auto values = parseNumbers<3>(rest);
            if (seen || sawRange || !values)
                return cubeError(CubeFileErrorCode::Syntax, line,
                                 seen || sawRange ? "repeats the domain" : "needs three numbers", raw);
            seen = true;
            (isMin ? lut.domainMin : lut.domainMax) = *values;
            return {};
        }
        if (keyword == "LUT_3D_INPUT_RANGE") {
            const auto values = parseNumbers<2>(rest);
            if (sawRange || sawMin || sawMax || !values)
                return cubeError(CubeFileErrorCode::Syntax, line,
                                 values ? "repeats the domain" : "needs two numbers", raw);
            sawRange = true;
            lut.domainMin.fill((*values)[0]);
            lut.domainMax.fill((*values)[1]);
            return {};
        }
        return cubeError(CubeFileErrorCode::Syntax, line, "holds an unknown keyword", raw);
    }

    Expected<void> title(std::string_view rest, std::size_t line, std::string_view raw) {
        if (sawTitle)
            return cubeError(CubeFileErrorCode::Syntax, line, "repeats the title", raw);
        sawTitle = true;
        rest = trimmed(rest);
        if (!rest.empty() && rest.front() == '"') {
            rest.remove_prefix(1);
            const auto close = rest.find('"');
            if (close == std::string_view::npos || !trimmed(rest.substr(close + 1)).empty())
                return cubeError(CubeFileErrorCode::Syntax, line, "has a title without its closing quote",
                                 raw);
            rest = rest.substr(0, close);
        }
        lut.title = std::string(rest);
        return {};
    }

    Expected<void> size(std::string_view rest, std::size_t line, std::string_view raw) {
        if (lut.size != 0)
            return cubeError(CubeFileErrorCode::BadSize, line, "repeats LUT_3D_SIZE", raw);
        const auto n = parseInt(nextToken(rest));
        if (!n || !trimmed(rest).empty())
            return cubeError(CubeFileErrorCode::BadSize, line, "needs one whole number after LUT_3D_SIZE",
                             raw);
        if (*n < kMinCubeSize || *n > kMaxCubeSize)
            return cubeError(CubeFileErrorCode::BadSize, line,
                             "gives a LUT size of " + std::to_string(*n) + "; sizes from " +
                                 std::to_string(kMinCubeSize) + " to " + std::to_string(kMaxCubeSize) +
                                 " are supported",
                             raw);
        lut.size = *n;
        expectedRows = static_cast<std::size_t>(*n) * *n * *n;
        return {};
    }

    Expected<void> row(std::string_view content, std::size_t line, std::string_view raw,
                       std::size_t bytesLeft) {
        if (lut.size == 0)
            return cubeError(CubeFileErrorCode::BadSize, line, "holds table rows before LUT_3D_SIZE", raw);
        if (rows == expectedRows)
            return cubeError(CubeFileErrorCode::RowCount, line,
                             "is one row more than the " + std::to_string(expectedRows) +
                                 " rows of LUT_3D_SIZE " + std::to_string(lut.size),
                             raw);
        const auto values = parseNumbers<3>(content);
        if (!values)
            return cubeError(CubeFileErrorCode::Syntax, line, "is not a row of three numbers", raw);
        // A row takes at least 6 bytes ("0 0 0" and a line end): reserve only
        // what the rest of the text can really hold.
        if (rows == 0 && bytesLeft / 6 + 1 >= expectedRows)
            lut.rgb.reserve(expectedRows * 3);
        lut.rgb.insert(lut.rgb.end(), values->begin(), values->end());
        ++rows;
        lastRowLine = line;
        return {};
    }

    Expected<void> line(std::string_view raw, std::size_t line, std::size_t bytesLeft) {
        const std::string_view content = trimmed(withoutComment(raw));
        if (content.empty())
            return {};
        if (isKeywordStart(content.front())) {
            std::string_view rest = content;
            const std::string_view word = nextToken(rest);
            if (!isNonFiniteWord(word))
                return keyword(word, rest, line, raw);
        }
        return row(content, line, raw, bytesLeft);
    }

    Expected<CubeLut> finish(std::size_t lineCount) {
        if (lut.size == 0)
            return cubeError(CubeFileErrorCode::BadSize, 0, "has no LUT_3D_SIZE line");
        if (rows != expectedRows)
            return cubeError(CubeFileErrorCode::RowCount, lastRowLine ? lastRowLine : lineCount,
                             "ends the table after " + std::to_string(rows) + " of the " +
                                 std::to_string(expectedRows) + " rows of LUT_3D_SIZE " +
                                 std::to_string(lut.size));
        for (int c = 0; c < 3; ++c) {
            if (!(lut.domainMin[c] < lut.domainMax[c]))
                return cubeError(CubeFileErrorCode::BadDomain, 0, "has an empty or inverted domain");
        }
        return std::move(lut);
    }
};

} // namespace

bool CubeLut::hasUnitDomain() const {
    return domainMin == std::array<float, 3>{0.0f, 0.0f, 0.0f} &&
           domainMax == std::array<float, 3>{1.0f, 1.0f, 1.0f};
}

Expected<CubeLut> parseCubeFile(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Reader reader;
    std::size_t lineNumber = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        ++lineNumber;
        std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(position, end - position);
        position = end;
        if (position < text.size())
            position += text.compare(position, 2, "\r\n") == 0 ? 2 : 1;
        if (raw.find('\0') != std::string_view::npos)
            return cubeError(CubeFileErrorCode::Syntax, lineNumber, "holds binary data");
        auto ok = reader.line(raw, lineNumber, text.size() - position);
        if (!ok)
            return std::unexpected(ok.error());
    }
    return reader.finish(lineNumber);
}

} // namespace velisto
