#include "Platform/ImageIO/CaptureDate.h"

#include "Platform/ImageIO/ImageSource.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <ctime>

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

bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// Exactly "yyyy:MM:dd HH:mm:ss" with a real calendar date.
std::optional<LocalTime> parseLocal(std::string_view text) {
    LocalTime t{};
    if (text.size() != 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    if (!digits(text, 0, 4, t.year) || !digits(text, 5, 2, t.month) || !digits(text, 8, 2, t.day) ||
        !digits(text, 11, 2, t.hour) || !digits(text, 14, 2, t.minute) || !digits(text, 17, 2, t.second))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{year(t.year), month(static_cast<unsigned>(t.month)),
                             day(static_cast<unsigned>(t.day))};
    if (t.year < 1 || !ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// "+HH:MM" or "-HH:MM", in minutes east of UTC.
std::optional<int> parseOffset(std::string_view text) {
    int h = 0, m = 0;
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || !digits(text, 1, 2, h) ||
        !digits(text, 4, 2, m) || h > 23 || m > 59)
        return std::nullopt;
    return (text[0] == '-' ? -1 : 1) * (h * 60 + m);
}

std::chrono::sys_seconds asUtc(const LocalTime& t) {
    using namespace std::chrono;
    const sys_days days = year_month_day{year(t.year), month(static_cast<unsigned>(t.month)),
                                         day(static_cast<unsigned>(t.day))};
    return days + hours(t.hour) + minutes(t.minute) + seconds(t.second);
}

// The instant of a wall-clock time in the device's time zone (TZ).
std::optional<std::chrono::sys_seconds> inDeviceZone(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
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
        if (const auto minutes = parseOffset(*normalized))
            return CaptureDate{asUtc(*local) - std::chrono::minutes(*minutes), *minutes};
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
