#include "Platform/ImageIO/CaptureDate.h"

#include "Platform/ImageIO/ImageSource.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <date/date.h>

#include <cctype>
#include <ctime>
#include <sstream>

namespace velisto {

namespace {

std::string_view trim(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole of `text` read with `format`, or nothing.
template <class Value>
bool parseWhole(std::string_view text, const char* format, Value& value) {
    std::istringstream in{std::string(text)};
    in >> date::parse(format, value);
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// Exactly "yyyy:MM:dd HH:mm:ss" with a real calendar date (the parser takes
// shorter fields, which EXIF does not write).
std::optional<date::local_seconds> parseLocal(std::string_view text) {
    date::local_seconds local;
    if (text.size() != 19 || !parseWhole(text, "%Y:%m:%d %H:%M:%S", local))
        return std::nullopt;
    if (date::year_month_day(date::floor<date::days>(local)).year() < date::year(1))
        return std::nullopt;
    return local;
}

// The instant of "yyyy:MM:dd HH:mm:ss" at `offset` ("+HH:MM" or "-HH:MM"),
// with the offset in minutes east of UTC. The parser takes any two digits
// of minutes, so those are checked here.
std::optional<CaptureDate> atOffset(std::string_view text, std::string_view offset) {
    date::sys_seconds when;
    std::chrono::minutes east{};
    std::istringstream in(std::string(text).append(offset));
    in >> date::parse("%Y:%m:%d %H:%M:%S%Ez", when, east);
    if (offset.size() != 6 || in.fail() || in.peek() != std::char_traits<char>::eof() ||
        std::chrono::abs(east) >= std::chrono::hours(24) || offset.substr(4) > "59")
        return std::nullopt;
    return CaptureDate{when, static_cast<int>(east.count())};
}

// The instant of a wall-clock time in the device's time zone (TZ).
std::optional<std::chrono::sys_seconds> inDeviceZone(date::local_seconds local) {
    const auto day = date::floor<date::days>(local);
    const date::year_month_day ymd(day);
    const date::hh_mm_ss time(local - day);
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(time.hours().count());
    tm.tm_min = static_cast<int>(time.minutes().count());
    tm.tm_sec = static_cast<int>(time.seconds().count());
    tm.tm_isdst = -1;
    const std::time_t when = std::mktime(&tm);
    if (when == static_cast<std::time_t>(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31))
        return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(when));
}

std::optional<CaptureDate> fileCreationDate(const std::filesystem::path& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
        return std::nullopt;
    const auto& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    if (!(info.stx_mask & (STATX_BTIME | STATX_MTIME)))
        return std::nullopt;
    return CaptureDate{std::chrono::sys_seconds(std::chrono::seconds(stamp.tv_sec)), std::nullopt};
}

std::optional<std::string_view> view(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

} // namespace

std::optional<std::string> normalizeExifOffset(std::optional<std::string_view> offset) {
    if (!offset)
        return std::nullopt;
    const std::string_view text = trim(*offset);
    if (text.empty())
        return std::nullopt;
    if (text == "Z")
        return "+00:00";
    if (text.front() != '+' && text.front() != '-')
        return std::string(text);
    const std::string_view rest = text.substr(1);
    if (rest.size() == 4)
        return std::string(1, text.front()).append(rest.substr(0, 2)).append(":").append(rest.substr(2));
    if (rest.size() == 2)
        return std::string(1, text.front()).append(rest).append(":00");
    return std::string(text);
}

std::optional<CaptureDate> parseExifDate(std::optional<std::string_view> date,
                                         std::optional<std::string_view> offset) {
    if (!date)
        return std::nullopt;
    const std::string_view text = trim(*date);
    if (text.empty())
        return std::nullopt;
    const auto local = parseLocal(text);
    if (!local)
        return std::nullopt;
    if (const auto normalized = normalizeExifOffset(offset))
        if (auto date = atOffset(text, *normalized))
            return date;
    if (const auto when = inDeviceZone(*local))
        return CaptureDate{*when, std::nullopt};
    return std::nullopt;
}

std::optional<CaptureDate> captureDate(const ImageMetadata& md) {
    const auto& originalOffset = md.offsetTimeOriginal ? md.offsetTimeOriginal : md.offsetTime;
    const auto& digitizedOffset = md.offsetTimeDigitized ? md.offsetTimeDigitized : md.offsetTime;
    if (auto date = parseExifDate(view(md.dateTimeOriginal), view(originalOffset)))
        return date;
    if (auto date = parseExifDate(view(md.dateTimeDigitized), view(digitizedOffset)))
        return date;
    return parseExifDate(view(md.dateTime), view(md.offsetTime));
}

std::optional<CaptureDate> mediaCaptureDate(const std::filesystem::path& path) {
    if (auto source = ImageSource::open(path))
        return mediaCaptureDate(path, source->info().metadata);
    return fileCreationDate(path);
}

std::optional<CaptureDate> mediaCaptureDate(const std::filesystem::path& path,
                                            const ImageMetadata& metadata) {
    if (auto date = captureDate(metadata))
        return date;
    return fileCreationDate(path);
}

} // namespace velisto
