/*
 * Turns the text of a cube LUT into a CubeLut, or into an error that names the offending line.
 * parseCubeFile cuts the text into lines and feeds them in order to one Reader, which sends each
 * to its keyword or its row handling. The header fixes the sizes, and the first row closes the
 * header, so the row total can't change while rows are read. Once the text ends, finish() checks
 * what no single line can show: the row total and how the domains fit the tables. The first error
 * ends the reading, and no partial table is returned.
 */
#include "Services/Luts/CubeFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

namespace velisto {

namespace {

// Counted in bytes; a longer line is cut here and gets "..." in the error detail.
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Changes ASCII letters only and doesn't depend on the locale; other bytes, UTF-8 sequences
// included, stay as they are.
std::string upperCased(std::string_view word) {
    std::string upper(word);
    for (char& c : upper)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return upper;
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
    // Each quote flips the state, so after an unclosed quote a "#" counts as text up to the end of
    // the line.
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
    // Blank or used-up text gives an empty token, which the number parsers refuse; this is how a
    // missing value is noticed.
    text = trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(end);
    return token;
}

// For a well-formed decimal number that not even a double holds: whether it
// is too small rather than too large. The magnitude is the decimal exponent
// of its first significant digit plus the written exponent.
bool isUnderflow(std::string_view token) {
    // Only the sign of the result matters, as such numbers lie hundreds of powers of ten from 1.
    // "0.001e-400" counts -3 for the fraction digits and adds -400, giving -403: too small.
    // "12e400" counts 2 and adds 400, giving 402: too large.
    std::size_t i = token.starts_with('-') ? 1 : 0;
    long long magnitude = 0;
    bool significant = false;
    bool fraction = false;
    for (; i < token.size() && (isDigit(token[i]) || token[i] == '.'); ++i) {
        if (token[i] == '.') {
            fraction = true;
        } else if (!significant) {
            significant = token[i] != '0';
            if (fraction)
                --magnitude;
            else if (significant)
                magnitude = 1;
        } else if (!fraction) {
            ++magnitude;
        }
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        const std::string_view exponent = token.substr(i + 1);
        long long value = 0;
        const bool negative = exponent.starts_with('-');
        const std::string_view digits = exponent.substr(negative || exponent.starts_with('+') ? 1 : 0);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The exponent overflows even a long long, so its sign alone decides.
        if (ec == std::errc::result_out_of_range)
            return negative;
        magnitude += negative ? -value : value;
    }
    return magnitude < 0;
}

// A finite float written in decimal, with at most one sign; one too small
// for a float reads as (signed) 0.
std::optional<float> parseFloat(std::string_view token) {
    // std::from_chars accepts a leading "-" but no "+", so the plus is removed here. Without the
    // second check "+-1" would then read as -1.
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
        if (!token.empty() && (token.front() == '+' || token.front() == '-'))
            return std::nullopt;
    }
    if (token.empty())
        return std::nullopt;
    const char* first = token.data();
    const char* last = first + token.size();
    float value = 0.0f;
    auto [end, ec] = std::from_chars(first, last, value);
    // end == last means the whole token was a number and only its size was the problem; with
    // trailing characters it is refused below.
    if (ec == std::errc::result_out_of_range && end == last) {
        // Beyond a float's range: through a double, or as 0 when even that underflows.
        double wide = 0.0;
        const auto [wideEnd, wideEc] = std::from_chars(first, last, wide);
        // "1e-50" fits a double and becomes 0 as a float. "1e39" fits a double too but becomes
        // infinite as a float, so the isfinite check below refuses it.
        if (wideEc == std::errc() && wideEnd == last)
            value = static_cast<float>(wide);
        else if (wideEc == std::errc::result_out_of_range && isUnderflow(token))
            value = token.front() == '-' ? -0.0f : 0.0f;
        else
            return std::nullopt;
        ec = std::errc();
    }
    // from_chars also reads "inf" and "nan", hence the isfinite test. With "0,5" it stops at the
    // comma, end differs from last, and the token is refused.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole number, also written with a zero fraction ("33.0").
std::optional<int> parseWholeNumber(std::string_view token) {
    int value = 0;
    // For "33.0" this reads 33 and stops at the point, leaving ".0" to be checked. "33.5" and
    // "33." are refused, as is "+33". A negative number passes here and is left to the caller's
    // range check.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc())
        return std::nullopt;
    std::string_view rest(end, static_cast<std::size_t>(token.data() + token.size() - end));
    if (rest.starts_with('.') && rest.size() > 1 && rest.find_first_not_of('0', 1) == std::string_view::npos)
        rest = {};
    if (!rest.empty())
        return std::nullopt;
    return value;
}

// Exactly `count` finite numbers, or none.
template <std::size_t Count>
std::optional<std::array<float, Count>> parseNumbers(std::string_view text) {
    std::array<float, Count> values{};
    for (auto& value : values) {
        // Too few numbers give an empty token here, which parseFloat refuses; too many are caught
        // by the leftover check after the loop.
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
    const std::string upper = upperCased(word);
    return upper == "NAN" || upper == "INF" || upper == "INFINITY";
}

// Digits, signs and a decimal point fall outside this set, so lines starting with them are read as
// rows.
bool isKeywordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// One domain as the header gave it, and the line that completed it.
struct DomainLines {
    // The defaults are the unit domain, so a header that gives just one end keeps 0 or 1 for the
    // other.
    std::array<float, 3> min{0.0f, 0.0f, 0.0f};
    std::array<float, 3> max{1.0f, 1.0f, 1.0f};
    // Lines are counted from 1, so 0 means this end was not given.
    std::size_t minLine = 0;
    std::size_t maxLine = 0;
    bool given() const { return minLine || maxLine; }
    std::size_t line() const { return std::max(minLine, maxLine); }
};

// What differs between the two size keywords, so that one size() serves both. The keyword must be
// in capitals, because it is compared with the upper-cased word.
struct TableSize {
    const char* keyword;
    const char* noun;
    int minimum;
    int maximum;
};

constexpr TableSize k3dSize{"LUT_3D_SIZE", "LUT size", kMinCubeSize, kMaxCubeSize};
constexpr TableSize k1dSize{"LUT_1D_SIZE", "1D LUT size", kMinCube1dSize, kMaxCube1dSize};

// The state of one parse. line() must be called for the lines in file order and finish() once
// after them; finish() moves lut out, so a Reader serves for one text.
struct Reader {
    CubeLut lut;
    bool sawTitle = false;
    DomainLines domain;  // DOMAIN_MIN / DOMAIN_MAX
    DomainLines range3d; // LUT_3D_INPUT_RANGE
    DomainLines range1d; // LUT_1D_INPUT_RANGE
    // Set by the first row, when both sizes are final because keywords are refused from then on.
    std::size_t expectedRows = 0;
    std::size_t rows = 0;
    std::size_t lastRowLine = 0;

    // "LUT_3D_SIZE 33", "LUT_1D_SIZE 4096 and LUT_3D_SIZE 33".
    std::string sizesText() const {
        std::string text;
        if (lut.size1d > 0)
            text = "LUT_1D_SIZE " + std::to_string(lut.size1d);
        if (lut.size1d > 0 && lut.size > 0)
            text += " and ";
        if (lut.size > 0)
            text += "LUT_3D_SIZE " + std::to_string(lut.size);
        return text;
    }

    Expected<void> keyword(std::string_view word, std::string_view rest, std::size_t line,
                           std::string_view raw) {
        // A size or domain arriving now would contradict rows that were already counted and sorted
        // into tables.
        if (rows > 0)
            return cubeError(CubeFileErrorCode::Syntax, line, "holds a keyword after the table rows", raw);
        const std::string keyword = upperCased(word);
        if (keyword == "TITLE")
            return title(rest, line, raw);
        if (keyword == k3dSize.keyword)
            return size(k3dSize, lut.size, rest, line, raw);
        if (keyword == k1dSize.keyword)
            return size(k1dSize, lut.size1d, rest, line, raw);
        if (keyword == "DOMAIN_MIN" || keyword == "DOMAIN_MAX") {
            const bool isMin = keyword == "DOMAIN_MIN";
            std::size_t& seen = isMin ? domain.minLine : domain.maxLine;
            const auto values = parseNumbers<3>(rest);
            // DOMAIN_MIN and DOMAIN_MAX can't be combined with LUT_3D_INPUT_RANGE, whichever comes
            // first; the range branch below makes the mirrored check.
            if (seen || range3d.given() || !values)
                return cubeError(CubeFileErrorCode::Syntax, line,
                                 seen || range3d.given() ? "repeats the domain" : "needs three numbers", raw);
            seen = line;
            (isMin ? domain.min : domain.max) = *values;
            return {};
        }
        if (keyword == "LUT_3D_INPUT_RANGE" || keyword == "LUT_1D_INPUT_RANGE") {
            const bool is3d = keyword == "LUT_3D_INPUT_RANGE";
            DomainLines& range = is3d ? range3d : range1d;
            const auto values = parseNumbers<2>(rest);
            // A 1D range next to DOMAIN_MIN or DOMAIN_MAX can't be judged yet: it clashes only in
            // a file without a 3D table, and LUT_3D_SIZE may still follow. finish() decides that.
            if (range.given() || (is3d && domain.given()) || !values)
                return cubeError(CubeFileErrorCode::Syntax, line,
                                 values ? "repeats the domain" : "needs two numbers", raw);
            // One pair serves the three channels: "LUT_3D_INPUT_RANGE 0 2" gives a minimum of 0 0
            // 0 and a maximum of 2 2 2.
            range.min.fill((*values)[0]);
            range.max.fill((*values)[1]);
            range.minLine = range.maxLine = line;
            return {};
        }
        // Keeps the word as the file spells it; whatever follows it on the line is dropped
        // unchecked.
        lut.skippedKeywords.push_back({std::string(word), line});
        return {};
    }

    Expected<void> title(std::string_view rest, std::size_t line, std::string_view raw) {
        // A flag of its own is needed because a title may be empty, so lut.title can't show
        // whether one was read.
        if (sawTitle)
            return cubeError(CubeFileErrorCode::Syntax, line, "repeats the title", raw);
        sawTitle = true;
        rest = trimmed(rest);
        // Quotes are optional: without them the trimmed rest of the line is the title. With them,
        // the next quote must close it, and text after that quote is refused with the same error
        // as a missing quote.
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

    Expected<void> size(const TableSize& table, int& size, std::string_view rest, std::size_t line,
                        std::string_view raw) {
        const std::string keyword = table.keyword;
        // 0 can stand for "not given" because the smallest size allowed is 2.
        if (size != 0)
            return cubeError(CubeFileErrorCode::BadSize, line, "repeats " + keyword, raw);
        // Both sizes go through an int and a range check before they are stored, which keeps the
        // cubed row count within 256^3.
        const auto n = parseWholeNumber(nextToken(rest));
        if (!n || !trimmed(rest).empty())
            return cubeError(CubeFileErrorCode::BadSize, line, "needs one whole number after " + keyword,
                             raw);
        if (*n < table.minimum || *n > table.maximum)
            return cubeError(CubeFileErrorCode::BadSize, line,
                             "gives a " + std::string(table.noun) + " of " + std::to_string(*n) +
                                 "; sizes from " + std::to_string(table.minimum) + " to " +
                                 std::to_string(table.maximum) + " are supported",
                             raw);
        size = *n;
        return {};
    }

    Expected<void> row(std::string_view content, std::size_t line, std::string_view raw,
                       std::size_t bytesLeft) {
        if (lut.size == 0 && lut.size1d == 0)
            return cubeError(CubeFileErrorCode::BadSize, line,
                             "holds table rows before LUT_3D_SIZE or LUT_1D_SIZE", raw);
        const std::size_t rows1d = static_cast<std::size_t>(lut.size1d);
        // The shaper rows come first. With LUT_1D_SIZE 4096 and LUT_3D_SIZE 33 the total is 4096 +
        // 35937 = 40033. The cast comes before the products, so they are computed as size_t.
        if (rows == 0)
            expectedRows = rows1d + static_cast<std::size_t>(lut.size) * lut.size * lut.size;
        // Checked before the numbers are parsed, so a surplus line is reported as a count error
        // whatever it contains.
        if (rows == expectedRows)
            return cubeError(
                CubeFileErrorCode::RowCount, line,
                "is one row more than the " + std::to_string(expectedRows) + " rows of " + sizesText(), raw);
        const auto values = parseNumbers<3>(content);
        if (!values)
            return cubeError(CubeFileErrorCode::Syntax, line, "is not a row of three numbers", raw);
        // A row takes at least 6 bytes ("0 0 0" and a line end): reserve only
        // what the rest of the text can really hold.
        if (rows == 0 && bytesLeft / 6 + 1 >= expectedRows) {
            // The reserve only saves regrowth. When the text looks too short it is skipped, and
            // the vectors grow with the rows that really arrive.
            lut.rgb1d.reserve(rows1d * 3);
            lut.rgb.reserve((expectedRows - rows1d) * 3);
        }
        // With a 1D size of 2 and a 3D size of 2, rows 0 and 1 go to rgb1d and rows 2 to 9 to rgb.
        std::vector<float>& table = rows < rows1d ? lut.rgb1d : lut.rgb;
        table.insert(table.end(), values->begin(), values->end());
        ++rows;
        lastRowLine = line;
        return {};
    }

    // Works on the line without comment and outer blanks, but passes raw along so that errors
    // quote the line as written.
    Expected<void> line(std::string_view raw, std::size_t line, std::size_t bytesLeft) {
        const std::string_view content = trimmed(withoutComment(raw));
        if (content.empty())
            return {};
        if (isKeywordStart(content.front())) {
            std::string_view rest = content;
            const std::string_view word = nextToken(rest);
            // "nan 0 0" starts with a letter, yet must not be skipped as an unknown keyword. It
            // goes on to row(), where parseFloat refuses it.
            if (!isNonFiniteWord(word))
                return keyword(word, rest, line, raw);
        }
        return row(content, line, raw, bytesLeft);
    }

    static Expected<void> checkDomain(const DomainLines& lines) {
        for (int c = 0; c < 3; ++c) {
            // Equal ends are refused too, since they leave no width to map. The defaults take
            // part: "DOMAIN_MIN 1 1 1" without a DOMAIN_MAX meets the default maximum of 1 and
            // fails.
            if (!(lines.min[c] < lines.max[c]))
                return cubeError(CubeFileErrorCode::BadDomain, lines.line(),
                                 "has an empty or inverted domain");
        }
        return {};
    }

    Expected<CubeLut> finish(std::size_t lineCount) {
        if (lut.size == 0 && lut.size1d == 0)
            return cubeError(CubeFileErrorCode::BadSize, 0, "has no LUT_3D_SIZE or LUT_1D_SIZE line");
        // Computed again because expectedRows is still 0 when the file holds no rows.
        const std::size_t wanted =
            static_cast<std::size_t>(lut.size1d) + static_cast<std::size_t>(lut.size) * lut.size * lut.size;
        // Too many rows were already refused in row(), so this catches too few. Without a single
        // row there is no last row line, and the last line of the text is named.
        if (rows != wanted)
            return cubeError(CubeFileErrorCode::RowCount, lastRowLine ? lastRowLine : lineCount,
                             "ends the table after " + std::to_string(rows) + " of the " +
                                 std::to_string(wanted) + " rows of " + sizesText());
        // DOMAIN_MIN / DOMAIN_MAX belong to the 3D table, or to a 1D table alone.
        const DomainLines& domain3d = domain.given() ? domain : range3d;
        DomainLines domain1d = range1d;
        // Without a 3D table, DOMAIN_MIN and DOMAIN_MAX describe the 1D table, so a 1D range
        // beside them would give its domain twice.
        if (lut.size == 0 && domain.given()) {
            if (range1d.given())
                return cubeError(CubeFileErrorCode::Syntax, std::max(domain.line(), range1d.line()),
                                 "repeats the domain");
            domain1d = domain;
        }
        // A domain is checked and copied only for a table that exists, so an inverted
        // LUT_3D_INPUT_RANGE in a file with just a 1D table causes no error.
        if (lut.size > 0) {
            if (auto ok = checkDomain(domain3d); !ok)
                return std::unexpected(ok.error());
            lut.domainMin = domain3d.min;
            lut.domainMax = domain3d.max;
        }
        if (lut.size1d > 0) {
            if (auto ok = checkDomain(domain1d); !ok)
                return std::unexpected(ok.error());
            lut.domain1dMin = domain1d.min;
            lut.domain1dMax = domain1d.max;
        }
        return std::move(lut);
    }
};

} // namespace

bool CubeLut::hasUnitDomain() const {
    // An exact comparison of the 3D table's domain; the 1D table's domain has no part in the
    // answer.
    return domainMin == std::array<float, 3>{0.0f, 0.0f, 0.0f} &&
           domainMax == std::array<float, 3>{1.0f, 1.0f, 1.0f};
}

Expected<CubeLut> parseCubeFile(std::string_view text) {
    // Left in place, the mark would stick to the first line, which would then be taken for a row.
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
        // Steps over CR LF as one break; taken as two it would add an empty line and shift the
        // line numbers in errors. A last line without a break ends the loop as well.
        if (position < text.size())
            position += text.compare(position, 2, "\r\n") == 0 ? 2 : 1;
        // A NUL byte marks the data as no text. The line isn't passed on, so the error doesn't
        // quote it.
        if (raw.find('\0') != std::string_view::npos)
            return cubeError(CubeFileErrorCode::Syntax, lineNumber, "holds binary data");
        // position already lies past this line's break, so the last argument counts just the bytes
        // of the lines still to come.
        auto ok = reader.line(raw, lineNumber, text.size() - position);
        if (!ok)
            return std::unexpected(ok.error());
    }
    return reader.finish(lineNumber);
}

} // namespace velisto
