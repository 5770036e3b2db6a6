/*
 * Exercises a JSON layer in which records list their members in jsonKeys() and encode() and
 * decode() follow that list. Failures come back as error values holding a code and the path to the
 * faulty place, and most tests check both. The later tests cover what ordinary JSON values would
 * lose: numbers kept as written, names that are not UTF-8, and paths turned into file URLs.
 */
#include "TuCommon/Json/JsonKit.h"

#include <gtest/gtest.h>

namespace velisto::json {
namespace {

struct Inner {
    double number = 0;
    std::optional<std::string> label;

    static constexpr auto jsonKeys() {
        return std::tuple{key("number", &Inner::number), key("label", &Inner::label)};
    }
};

// Covers the three ways a member can be read. "count" must be present, "flag" uses keyOr() and
// keeps its initial value when absent or null, and "inner" is optional and ends up empty. Giving
// "flag" a value of the wrong type is still an error.
struct Outer {
    int count = 0;
    bool flag = true;
    std::optional<Inner> inner;

    static constexpr auto jsonKeys() {
        return std::tuple{key("count", &Outer::count), keyOr("flag", &Outer::flag),
                          key("inner", &Outer::inner)};
    }
};

ErrorCode codeOf(const Error& error) {
    return static_cast<ErrorCode>(error.code);
}

TEST(JsonKit, KeyedRecordsWriteInOrderAndOmitAbsentOptionals) {
    const Outer value{3, false, Inner{1.5, std::nullopt}};
    EXPECT_EQ(encode(value).dump(), R"({"count":3,"flag":false,"inner":{"number":1.5}})");
    Outer noInner;
    EXPECT_EQ(encode(noInner).dump(), R"({"count":0,"flag":true})");
}

TEST(JsonKit, DecodingFailuresNameKindAndPath) {
    struct Row {
        const char* text;
        ErrorCode code;
        const char* path;
    };
    // A missing key is reported at the object that lacks it, so an inner record without "number"
    // gives "inner", and at the top level the path is empty. A value that is present but wrong
    // gives its own path, as in "inner.number". A fraction for an int counts as corrupted data,
    // not as a wrong type.
    const Row rows[] = {
        {R"({"flag":true})", ErrorCode::keyNotFound, ""},
        {R"({"count":null})", ErrorCode::valueNotFound, "count"},
        {R"({"count":"3"})", ErrorCode::typeMismatch, "count"},
        {R"({"count":1.5})", ErrorCode::dataCorrupted, "count"},
        {R"({"count":1,"flag":1})", ErrorCode::typeMismatch, "flag"},
        {R"({"count":1,"inner":{"label":"x"}})", ErrorCode::keyNotFound, "inner"},
        {R"({"count":1,"inner":{"number":true}})", ErrorCode::typeMismatch, "inner.number"},
        {R"([1])", ErrorCode::typeMismatch, ""},
    };
    for (const Row& row : rows) {
        const auto decoded = decode<Outer>(*parse(row.text));
        ASSERT_FALSE(decoded) << row.text;
        EXPECT_EQ(codeOf(decoded.error()), row.code) << row.text;
        EXPECT_EQ(codingPath(decoded.error()), row.path) << row.text;
        // For the rows with an empty path this passes whatever the description says, since an
        // empty string is found in any text.
        EXPECT_NE(describe(decoded.error()).find(row.path), std::string::npos);
    }
}

TEST(JsonKit, NullReadsAsMissingForOptionalKeys) {
    // A number written as 2.0 is accepted for an int because it is whole; 1.5 is refused in the
    // table above.
    const auto decoded = decode<Outer>(*parse(R"({"count":2.0,"flag":null,"inner":null})"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->count, 2);
    EXPECT_TRUE(decoded->flag);
    EXPECT_FALSE(decoded->inner);
}

TEST(JsonKit, ArraysFailAtTheFirstBadElement) {
    const auto decoded = decode<std::vector<Inner>>(*parse(R"([{"number":1},{"number":"x"}])"));
    ASSERT_FALSE(decoded);
    EXPECT_EQ(codingPath(decoded.error()), "[1].number");
}

TEST(JsonKit, EnumerationWithPayloadNeedsExactlyOneKey) {
    // Both sides of the rule are tried, no key and two keys, with the same message for each.
    for (const char* text : {R"({})", R"({"a":1,"b":2})"}) {
        const auto found = singleKey(*parse(text));
        ASSERT_FALSE(found) << text;
        EXPECT_EQ(found.error().detail, "Invalid number of keys found, expected one.");
    }
    const Json one = singleKeyObject("crop", Json{{"x", 1}});
    const auto found = singleKey(one);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, "crop");
    EXPECT_EQ((*found->value)["x"], 1);
}

TEST(JsonKit, DatesAreSecondsSinceTwoThousandOne) {
    const Date reference = std::chrono::sys_days{std::chrono::year{2001} / 1 / 1};
    EXPECT_EQ(encode(reference), Json(0.0));
    // One day and half a second: 86400.5 s is 86,400,500 ms, so fractions are not cut off.
    const auto later = decode<Date>(Json(86400.5));
    ASSERT_TRUE(later);
    EXPECT_EQ(*later - reference, std::chrono::milliseconds(86'400'500));
    EXPECT_FALSE(decode<Date>(Json("2001-01-01T00:00:00Z")));
    EXPECT_FALSE(decode<Date>(Json(1e300)));
}

// The clock counts nanoseconds in 64 bits: about +-292 years around 1970.
TEST(JsonKit, DatesBeyondTheClocksRangeAreRefusedNamingTheKey) {
    struct Stamped {
        Date createdAt{};
        static constexpr auto jsonKeys() { return std::tuple{key("createdAt", &Stamped::createdAt)}; }
    };
    // The bound itself is still accepted on both sides.
    for (const double seconds : {-kMaxReferenceSeconds, kMaxReferenceSeconds}) {
        const auto date = decode<Date>(Json(seconds));
        ASSERT_TRUE(date) << seconds;
        // A double near 8e9 moves in steps of about 1e-6, so the round trip is compared with a
        // tolerance.
        EXPECT_NEAR(secondsSinceReferenceDate(*date), seconds, 1e-3) << "round trip at the bound";
    }
    // The bound is symmetric around 2001, which lies about 9.8e8 s after 1970, and so cannot
    // exceed roughly 8.24e9 s. That is why -9.3e9 is refused too, although it lies only about
    // 8.3e9 s before 1970.
    for (const double seconds : {9.3e9, -9.3e9, 1e12, -1e12}) {
        const auto stamped = decode<Stamped>(Json{{"createdAt", seconds}});
        ASSERT_FALSE(stamped) << seconds;
        EXPECT_EQ(codingPath(stamped.error()), "createdAt");
        EXPECT_NE(describe(stamped.error()).find("createdAt"), std::string::npos);
    }
    EXPECT_EQ(secondsSinceReferenceDate(dateFromReferenceSeconds(1e12)), kMaxReferenceSeconds)
        << "a direct conversion is held at the bound";
}

// JSON holds text only: a name that is not UTF-8 is an error value naming
// its place, never an exception.
TEST(JsonKit, DumpRefusesTextThatIsNotUtf8) {
    Json value = {{"luts", Json::array({Json{{"name", "ok"}}, Json{{"name", "bad \xFF"}}})}};
    // The optional lets the result be assigned inside EXPECT_NO_THROW and examined afterwards.
    std::optional<Expected<std::string>> text;
    EXPECT_NO_THROW(text = dump(value));
    ASSERT_FALSE(*text);
    EXPECT_EQ(codeOf(text->error()), ErrorCode::dataCorrupted);
    EXPECT_EQ(codingPath(text->error()), "luts[1].name");
    EXPECT_TRUE(dump(Json{{"name", "caf\u00e9"}}));
    // For messages the text is repaired instead of refused: 0xC0 and 0xAF each become one U+FFFD.
    EXPECT_EQ(shortText(Json("bad \xC0\xAF")), "\"bad \uFFFD\uFFFD\"");
}

// The slices of stored text that records are written back from.
TEST(JsonKit, ElementAndMemberTextsAreTheSlicesAsStored) {
    using Texts = std::vector<std::string_view>;
    // A byte order mark is skipped only at the very start; after a space it makes the text
    // invalid. 1e400 is too large for a double and -0.50 would lose its last zero, so both show
    // that slices are not parsed and printed again. Brackets, commas and escaped quotes inside
    // strings must not end an element.
    const struct {
        std::string_view text;
        std::optional<Texts> elements;
    } arrays[] = {
        {"[]", Texts{}},
        {" \xEF\xBB\xBF[ ]", std::nullopt},
        {"\xEF\xBB\xBF[ 1 ]", Texts{"1"}},
        {"[1e400 ,\n\t-0.50, true,null]", Texts{"1e400", "-0.50", "true", "null"}},
        {R"([ "a,]\"}" , {"k": [1, "]"]}, [[], {}] ])",
         Texts{R"("a,]\"}")", R"({"k": [1, "]"]})", "[[], {}]"}},
        {R"({"a": 1})", std::nullopt},
        {"[1, 2", std::nullopt},
    };
    for (const auto& c : arrays)
        EXPECT_EQ(elementTexts(c.text), c.elements) << c.text;

    const std::string_view object = R"( { "a" : {"x": "}"} , "\u00e9\"" :[1] ,"a":2} )";
    const auto members = memberTexts(object);
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 3u);
    EXPECT_EQ((*members)[0].text, R"({"x": "}"})");
    // Keys are returned with their escapes resolved, while the value texts stay exactly as
    // written.
    EXPECT_EQ((*members)[1].key, "\u00e9\"");
    EXPECT_EQ((*members)[1].text, "[1]");
    EXPECT_EQ(memberText(object, "a"), "2") << "a key written twice reads as its last";
    EXPECT_EQ(memberText(object, "b"), std::nullopt);
    EXPECT_EQ(memberTexts("[1]"), std::nullopt);
}

// A verbatim value is written as its text, wherever it is and whatever the
// other strings of the value hold.
TEST(JsonKit, VerbatimValuesAreDumpedAsTheirText) {
    // Thirty digits do not fit a 64-bit integer, and a double would round them, so only the stored
    // text can reproduce the number.
    const std::string big = "123456789012345678901234567890";
    EXPECT_EQ(verbatimText(verbatim(big)), big);
    EXPECT_EQ(verbatimText(Json::binary({1, 2})), std::nullopt);
    EXPECT_EQ(verbatimText(*parse(big)), std::nullopt) << "parse() makes none";

    Json value = Json::object();
    // Strings that look like the stand-ins a dump uses inside.
    for (int attempt = 0; attempt < 3; ++attempt)
        value["looks" + std::to_string(attempt)] = "\x01verbatim." + std::to_string(attempt) + ".0";
    value["big"] = verbatim(big);
    value["list"] = Json::array({verbatim("{ \"a\" : 1 }"), 2});
    // The spaces inside { "a" : 1 } remain although the rest is written compactly, and the
    // lookalike strings come out as ordinary escaped strings.
    EXPECT_EQ(*dump(value, -1), R"({"looks0":"\u0001verbatim.0.0","looks1":"\u0001verbatim.1.0",)"
                                R"("looks2":"\u0001verbatim.2.0","big":)" +
                                    big + R"(,"list":[{ "a" : 1 },2]})");
    EXPECT_EQ(dumpReplacingInvalidText(Json::array({verbatim(big), "\xFF"}), -1), "[" + big + ",\"\uFFFD\"]");
}

// File names from disk are bytes: shown with U+FFFD, kept exactly.
TEST(JsonKit, ByteStringsKeepEveryByte) {
    for (const std::string bytes : {"caf\xE9.cube", "plain.cube", "100%.cube", "\xC0\xAF/x"}) {
        Json object = Json::object();
        putByteString(object, "path", bytes);
        const auto text = dump(object);
        ASSERT_TRUE(text) << bytes;
        const auto back = requiredByteString(*parse(*text), "path");
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, bytes);
        // The second key is written only when the bytes are not valid UTF-8. "100%.cube" is valid,
        // so its percent sign needs no escaping and "path" alone is enough.
        EXPECT_EQ(object.contains("pathBytes"),
                  bytes.find('\xE9') != std::string::npos || bytes.find('\xC0') != std::string::npos);
    }
    EXPECT_EQ(Json::parse(*dump([] {
                  Json o = Json::object();
                  putByteString(o, "path", std::string("caf\xE9"));
                  return o;
              }()))["path"],
              "caf\uFFFD");
    // Broken escapes in "pathBytes" are an error; the readable "path" is not used in their place.
    EXPECT_FALSE(requiredByteString(Json{{"path", "x"}, {"pathBytes", "%G1"}}, "path"));
    EXPECT_FALSE(requiredByteString(Json{{"path", "x"}, {"pathBytes", "a%4"}}, "path"));
    // "pathBytes" wins over "path" when both are there. The length 6 is given because the expected
    // text ends in a zero byte, which a plain literal would lose.
    EXPECT_EQ(requiredByteString(Json{{"path", "x"}, {"pathBytes", "caf%E9/%00"}}, "path"),
              std::string("caf\xE9/\0", 6));
    Json object = Json::object();
    putByteString(object, "path", std::string("caf\xE9 #?%.cube"));
    EXPECT_EQ(object["pathBytes"], "caf%E9%20%23%3F%25.cube");
}

TEST(JsonKit, PathsAreFileURLs) {
    // Every byte but A-Z a-z 0-9 - . _ ~ and the slashes is percent-encoded,
    // in upper-case hex.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/luts/Teal Orange/a%b.cube", "file:///luts/Teal%20Orange/a%25b.cube"},
        {"/luts/caf\xC3\xA9 \xF0\x9F\x8E\xA8.cube", "file:///luts/caf%C3%A9%20%F0%9F%8E%A8.cube"},
        {"/a#b?c=d&e+f", "file:///a%23b%3Fc%3Dd%26e%2Bf"},
        {"/keep-._~/A9z", "file:///keep-._~/A9z"},
        {"/x/(1)!'*,;:@$[]", "file:///x/%281%29%21%27%2A%2C%3B%3A%40%24%5B%5D"},
        {"/caf\xE9/\x01\x7F\xFF", "file:///caf%E9/%01%7F%FF"},
        {"/folder/", "file:///folder/"},
        {"/", "file:///"},
    };
    for (const auto& [path, url] : cases) {
        EXPECT_EQ(fileURLString(path), url) << path;
        // Reading must undo the encoding byte for byte, including names that are not UTF-8 such as
        // "caf" followed by 0xE9.
        EXPECT_EQ(pathFromFileURL(url), std::filesystem::path(path)) << url;
        EXPECT_EQ(decode<std::filesystem::path>(encode(std::filesystem::path(path))),
                  std::filesystem::path(path));
    }
    EXPECT_EQ(pathFromFileURL("file://localhost/a%20b"), std::filesystem::path("/a b"));
    EXPECT_EQ(pathFromFileURL("file:///a%c3%a9"), std::filesystem::path("/a\xC3\xA9"));
    EXPECT_EQ(pathFromFileURL("file:///a b#c?d"), std::filesystem::path("/a b#c?d")) << "read as it stands";
    // The zero byte is refused both raw and as %00, unlike in byte strings, where %00 is decoded.
    // The length 11 keeps the raw zero byte and the letter after it in the test string. The scheme
    // is matched by case, so "FILE" fails.
    for (const std::string& bad :
         std::vector<std::string>{"/luts/a.cube", "http://x/a.cube", "file://relative", "file:///a%2",
                                  "file:///a%00b", "file:///a%zz", "file:///a%", "file:///a%%41",
                                  "file://host/a", std::string("file:///a\0b", 11), "FILE:///a"}) {
        EXPECT_FALSE(pathFromFileURL(bad)) << bad;
    }
}

TEST(JsonKit, ParseRejectsMalformedText) {
    const auto parsed = parse("{\"a\":");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(codeOf(parsed.error()), ErrorCode::dataCorrupted);
}

} // namespace
} // namespace velisto::json
