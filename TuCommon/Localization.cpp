#include "TuCommon/Localization.h"

#include "TuCommon/FileUtils.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>

namespace velisto {

namespace {

constexpr const char* kDomain = "Localization";

std::mutex g_mutex;
std::shared_ptr<const StringTable> g_mainTable = std::make_shared<StringTable>();

std::shared_ptr<const StringTable> mainTable() {
    std::lock_guard lock(g_mutex);
    return g_mainTable;
}

} // namespace

Expected<StringTable> StringTable::load(const std::filesystem::path& file) {
    auto content = readWholeFile(file);
    if (!content)
        return std::unexpected(content.error());
    const auto json = nlohmann::json::parse(*content, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return makeError(kDomain, 1, "The string table could not be read.",
                         file.string() + ": not a JSON object");
    std::unordered_map<std::string, std::string> entries;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string())
            return makeError(kDomain, 2, "The string table could not be read.",
                             file.string() + ": the entry \"" + key + "\" is not a string");
        entries.emplace(key, value.get<std::string>());
    }
    return StringTable(std::move(entries));
}

std::optional<std::string> StringTable::lookup(std::string_view key) const {
    const auto found = m_entries.find(std::string(key));
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

void setMainStringTable(StringTable table) {
    auto shared = std::make_shared<const StringTable>(std::move(table));
    std::lock_guard lock(g_mutex);
    g_mainTable = std::move(shared);
}

std::string localized(std::string_view key) {
    return localized(key, *mainTable());
}

std::string localized(std::string_view key, const StringTable& table) {
    return table.lookup(key).value_or(std::string(key));
}

std::string fillPlaceholders(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string result;
    result.reserve(format.size());
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            result.push_back(format[i++]);
            continue;
        }
        const std::string_view rest = format.substr(i);
        std::size_t length = 0;
        if (rest.starts_with("%%")) {
            result.push_back('%');
            i += 2;
            continue;
        }
        if (rest.starts_with("%@") || rest.starts_with("%d"))
            length = 2;
        else if (rest.starts_with("%lld"))
            length = 4;
        if (length == 0 || next == arguments.end()) {
            result.push_back(format[i++]);
            continue;
        }
        result.append(*next++);
        i += length;
    }
    return result;
}

std::filesystem::path tuCommonResourceDirectory() {
    return VELISTO_TUCOMMON_RESOURCE_DIR;
}

} // namespace velisto
