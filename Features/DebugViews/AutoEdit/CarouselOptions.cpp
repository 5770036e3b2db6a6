/*
 * Holds the name and title tables behind the carousel enums and converts the background colour
 * between hex text and components. The tables are joined by position: a case's index picks its
 * title or explanation, so compile-time checks guard the order of the entries and the number of
 * titles. Reading a colour is tolerant and may yield none, whereas writing yields six upper-case
 * digits that colorFromHex() can read back.
 */
#include "Features/DebugViews/AutoEdit/CarouselOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velisto {
namespace {

// Taking the array by reference lets the enum type and entry count be deduced from each table, so
// the assertion below needs no template arguments.
template <class E, std::size_t N>
constexpr bool ordered(const EnumEntry<E, std::string_view> (&entries)[N]) {
    return inDeclarationOrder(entries);
}

constexpr EnumEntry<CarouselOutputMode, std::string_view> outputEntries[] = {
    {CarouselOutputMode::photo, "photo"}, {CarouselOutputMode::video, "video"}};
constexpr std::string_view outputTitles[] = {"Photo carousel", "Video carousel"};

constexpr EnumEntry<CarouselAspect, std::string_view> aspectEntries[] = {
    {CarouselAspect::fourFive, "fourFive"},
    {CarouselAspect::square, "square"},
    {CarouselAspect::story, "story"}};
constexpr std::string_view aspectTitles[] = {"4:5", "1:1", "9:16"};

constexpr EnumEntry<CarouselLayoutStyle, std::string_view> layoutEntries[] = {
    {CarouselLayoutStyle::overlay, "overlay"},
    {CarouselLayoutStyle::stacked, "stacked"},
    {CarouselLayoutStyle::card, "card"}};
constexpr std::string_view layoutTitles[] = {"Overlay", "Stacked", "Card"};

constexpr EnumEntry<CarouselReadoutStyle, std::string_view> readoutEntries[] = {
    {CarouselReadoutStyle::drawn, "drawn"}, {CarouselReadoutStyle::capturedUI, "capturedUI"}};
constexpr std::string_view readoutTitles[] = {"Values", "App UI"};

constexpr EnumEntry<CarouselSlideDetail, std::string_view> detailEntries[] = {
    {CarouselSlideDetail::tools, "tools"}, {CarouselSlideDetail::phases, "phases"}};
constexpr std::string_view detailTitles[] = {"Per tool", "Per phase"};
// Picked by caseIndex() in explanation(), so a new CarouselSlideDetail case needs its sentence
// here at the same position.
constexpr std::string_view detailExplanations[] = {"One slide per tool the edit touched, with its values.",
                                                   "One slide per phase, naming the tools it brought in."};

constexpr EnumEntry<CarouselBadge, std::string_view> badgeEntries[] = {
    {CarouselBadge::editedOnIPhone, "editedOnIPhone"},
    {CarouselBadge::editedOnIPhoneWithVelisto, "editedOnIPhoneWithVelisto"}};
constexpr std::string_view badgeTitles[] = {"Edited on iPhone", "w/ Velisto"};

constexpr EnumEntry<CarouselFontStyle, std::string_view> fontEntries[] = {
    {CarouselFontStyle::standard, "standard"},
    {CarouselFontStyle::rounded, "rounded"},
    {CarouselFontStyle::serif, "serif"}};
constexpr std::string_view fontTitles[] = {"SF", "Rounded", "Serif"};

// An entry out of order would pair a case with its neighbour's title, so it stops the build
// instead.
static_assert(ordered(outputEntries) && ordered(aspectEntries) && ordered(layoutEntries) &&
              ordered(readoutEntries) && ordered(detailEntries) && ordered(badgeEntries) &&
              ordered(fontEntries));

// A fixed set of six characters, independent of the locale and usable with negative char values,
// which std::isspace does not accept.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Extended-range components are clamped to 0...255, so the written text
// always has six digits and reads back as a colour.
int component(double value) {
    // Rounds to the nearest step before clamping: 0.5 gives 127.5 and so 128, while 1.2 gives 306
    // and is cut to 255.
    return static_cast<int>(std::clamp(std::round(value * 255.0), 0.0, 255.0));
}

} // namespace

// Defines both lookups for one enum from its pair of tables. The assertion refuses a titles table
// whose length differs from the entries, so a position valid in one is valid in the other.
#define VELISTO_CAROUSEL_ENUM_DEFINITIONS(E, entriesTable, titlesTable)                                      \
    std::span<const EnumEntry<E, std::string_view>> EnumTraits<E>::entries() {                               \
        return entriesTable;                                                                                 \
    }                                                                                                        \
    std::span<const std::string_view> EnumTitles<E>::titles() {                                              \
        static_assert(std::size(entriesTable) == std::size(titlesTable));                                    \
        return titlesTable;                                                                                  \
    }
VELISTO_CAROUSEL_ENUM_DEFINITIONS(CarouselOutputMode, outputEntries, outputTitles)
VELISTO_CAROUSEL_ENUM_DEFINITIONS(CarouselAspect, aspectEntries, aspectTitles)
VELISTO_CAROUSEL_ENUM_DEFINITIONS(CarouselLayoutStyle, layoutEntries, layoutTitles)
VELISTO_CAROUSEL_ENUM_DEFINITIONS(CarouselReadoutStyle, readoutEntries, readoutTitles)
VELISTO_CAROUSEL_ENUM_DEFINITIONS(CarouselSlideDetail, detailEntries, detailTitles)
VELISTO_CAROUSEL_ENUM_DEFINITIONS(CarouselBadge, badgeEntries, badgeTitles)
VELISTO_CAROUSEL_ENUM_DEFINITIONS(CarouselFontStyle, fontEntries, fontTitles)
#undef VELISTO_CAROUSEL_ENUM_DEFINITIONS

std::string_view explanation(CarouselSlideDetail detail) {
    return detailExplanations[caseIndex(detail)];
}

std::optional<HexColor> colorFromHex(std::string_view text) {
    // Trimming comes before the "#" removal, so a space behind the "#" survives: "# F5F3EF" leaves
    // seven characters and is rejected.
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c != '#'; });
    // Any byte outside ASCII fails the digit reading below, so counting bytes
    // here agrees with counting characters.
    if (digits.size() != 6)
        return std::nullopt;
    std::string_view rest = digits;
    bool negative = false;
    // The sign takes up one of the six characters, leaving five digits: "+F5F3E" reads as
    // 0x0F5F3E, that is 15, 95 and 62.
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Signed so that a leading minus can be applied; six hex digits reach at most 0xFFFFFF and
    // cannot overflow it.
    std::int64_t value = 0;
    for (const char c : rest) {
        const auto digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    if (negative)
        value = -value;
    // Shifts the wanted byte down and masks it. 0xF5F3EF gives 245, 243 and 239, each divided by
    // 255. A negative value is read through its two's complement bits, so "-00001" gives 255 in
    // each channel, which is white.
    const auto channel = [&](int shift) { return static_cast<double>((value >> shift) & 0xFF) / 255.0; };
    return HexColor{channel(16), channel(8), channel(0)};
}

std::string hexString(const std::optional<HexColor>& color) {
    if (!color)
        return std::string(kDefaultCarouselBackgroundHex);
    // Exactly "#", six digits and the terminating null; component() keeps each value within two
    // digits, so nothing is cut off.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", component(color->red), component(color->green),
                  component(color->blue));
    return text;
}

} // namespace velisto
