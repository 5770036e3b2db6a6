/*
 * Keeps the tips' state in four in-memory maps, keyed by tip identifier or event id, and mirrors
 * them to one JSON file. Construction loads the file once; after that each mutator changes its map
 * and goes through changedState(), which saves the whole state and then signals. The QML-facing
 * methods that take a tip turn its identifier into a TipId and forward to the typed ones, so an
 * unknown identifier gives false, an empty string or no effect. A failed load sets m_loadError,
 * which turns save() off for the rest of the object's life while the state in memory keeps
 * working.
 */
#include "Platform/UI/TipsStore.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"

#include <nlohmann/json.hpp>

namespace velisto {

namespace {

constexpr const char* kFileName = "tips.json";

// The stored spelling of each reason, used in both directions: after renaming a string here,
// load() would reject files that hold the old one.
const std::pair<TipsStore::InvalidationReason, std::string_view> kReasons[] = {
    {TipsStore::InvalidationReason::actionPerformed, "actionPerformed"},
    {TipsStore::InvalidationReason::displayCountExceeded, "displayCountExceeded"},
    {TipsStore::InvalidationReason::tipClosed, "tipClosed"},
};

std::string_view reasonName(TipsStore::InvalidationReason reason) {
    for (auto [r, name] : kReasons)
        if (r == reason)
            return name;
    // The table has a row for each enumerator, so only a value outside the enum gets here.
    return "actionPerformed";
}

std::optional<TipsStore::InvalidationReason> reasonFromName(std::string_view name) {
    for (auto [r, n] : kReasons)
        if (n == name)
            return r;
    return std::nullopt;
}

// Yields an empty path when the folder is unavailable. load() and save() both skip an empty path,
// so the store then lives in memory only.
std::filesystem::path defaultFile() {
    auto folder = appDirectory(AppDirectory::ApplicationSupport);
    return folder ? *folder / kFileName : std::filesystem::path{};
}

std::string identifier(TipId tip) {
    return std::string(tipDefinition(tip).identifier);
}

} // namespace

TipsStore::TipsStore(QObject* parent) : TipsStore(defaultFile(), parent) {}

TipsStore::TipsStore(std::filesystem::path file, QObject* parent) : QObject(parent), m_file(std::move(file)) {
    load();
}

// A parameter that was never set reads as false. The maps compare with std::less<>, so a
// string_view finds its entry without building a std::string.
bool TipsStore::parameter(TipId tip, std::string_view literal) const {
    const auto params = m_parameters.find(tipDefinition(tip).identifier);
    if (params == m_parameters.end())
        return false;
    const auto value = params->second.find(literal);
    return value != params->second.end() && value->second;
}

void TipsStore::setParameter(TipId tip, std::string_view literal, bool value) {
    // Setting false on a parameter that was never set also stops here, since it already reads as
    // false: no entry, no save, no signal.
    if (parameter(tip, literal) == value)
        return;
    m_parameters[identifier(tip)][std::string(literal)] = value;
    changedState();
}

int TipsStore::donationCount(std::string_view eventId) const {
    const auto it = m_donations.find(eventId);
    return it == m_donations.end() ? 0 : it->second;
}

void TipsStore::donate(std::string_view eventId) {
    // A new event starts at 0, so the first donation gives 1, the one count that satisfies an
    // event rule. A second gives 2 and the rule stops holding.
    ++m_donations[std::string(eventId)];
    changedState();
}

int TipsStore::displayCount(TipId tip) const {
    const auto it = m_displays.find(tipDefinition(tip).identifier);
    return it == m_displays.end() ? 0 : it->second;
}

void TipsStore::recordDisplay(TipId tip) {
    ++m_displays[identifier(tip)];
    changedState();
}

void TipsStore::invalidate(TipId tip, InvalidationReason reason) {
    // Repeating the stored reason does nothing; a different reason replaces it.
    if (invalidation(tip) == reason)
        return;
    m_invalidations[identifier(tip)] = reason;
    changedState();
}

std::optional<TipsStore::InvalidationReason> TipsStore::invalidation(TipId tip) const {
    const auto it = m_invalidations.find(tipDefinition(tip).identifier);
    return it == m_invalidations.end() ? std::nullopt : std::optional(it->second);
}

bool TipsStore::isEligible(TipId tip) const {
    const TipDefinition& definition = tipDefinition(tip);
    if (invalidation(tip))
        return false;
    // With a limit of 3, counts 0 to 2 pass and 3 blocks. recordDisplay() only counts; the limit
    // is applied here and stores no invalidation.
    if (definition.maxDisplayCount && displayCount(tip) >= *definition.maxDisplayCount)
        return false;
    for (const TipRule& rule : definition.rules) {
        const bool holds = rule.kind == TipRule::Kind::parameter ? parameter(tip, rule.name) == rule.value
                                                                 : donationCount(rule.name) == 1;
        if (!holds)
            return false;
    }
    return true;
}

bool TipsStore::eligible(const QString& tip) const {
    const auto id = tipIdFromIdentifier(tip.toStdString());
    return id && isEligible(*id);
}

QString TipsStore::title(const QString& tip) const {
    const auto id = tipIdFromIdentifier(tip.toStdString());
    return id ? QString::fromStdString(localized(tipDefinition(*id).title)) : QString();
}

QString TipsStore::message(const QString& tip) const {
    const auto id = tipIdFromIdentifier(tip.toStdString());
    return id ? QString::fromStdString(localized(tipDefinition(*id).message)) : QString();
}

void TipsStore::tipShown(const QString& tip) {
    if (const auto id = tipIdFromIdentifier(tip.toStdString()))
        recordDisplay(*id);
}

void TipsStore::tipClosed(const QString& tip) {
    if (const auto id = tipIdFromIdentifier(tip.toStdString()))
        invalidate(*id, InvalidationReason::tipClosed);
}

void TipsStore::donateTipEvent(const QString& eventId) {
    donate(eventId.toStdString());
}

void TipsStore::changedState() {
    // The signal follows even when save() skips or fails, because the state in memory has changed
    // either way.
    save();
    emit tipsChanged();
}

void TipsStore::load() {
    std::error_code ec;
    if (m_file.empty() || !std::filesystem::exists(m_file, ec))
        return;
    // Entries read before the failure are dropped as well, so the store starts from empty maps and
    // not from half a file.
    auto fail = [this](std::string detail) {
        VELISTO_LOG_ERROR("The tips file cannot be read; keeping it and starting from defaults: ", detail);
        m_loadError =
            Error{"TipsStore", 1, "The tips could not be loaded.", "", std::move(detail), {}, nullptr};
        m_parameters.clear();
        m_donations.clear();
        m_displays.clear();
        m_invalidations.clear();
    };
    const auto bytes = readWholeFile(m_file);
    if (!bytes)
        return fail(bytes.error().description);
    try {
        const nlohmann::json json = nlohmann::json::parse(*bytes);
        // at() throws when a section is missing and get() when a value has the wrong type; both
        // end in the catch below. Tip names are not checked against the definitions, so entries of
        // unknown tips are kept and written back by save().
        for (const auto& [tip, params] : json.at("parameters").items())
            for (const auto& [name, value] : params.items())
                m_parameters[tip][name] = value.get<bool>();
        for (const auto& [event, count] : json.at("donations").items())
            m_donations[event] = count.get<int>();
        for (const auto& [tip, count] : json.at("displays").items())
            m_displays[tip] = count.get<int>();
        for (const auto& [tip, reason] : json.at("invalidations").items()) {
            const auto known = reasonFromName(reason.get<std::string>());
            if (!known)
                return fail("unknown invalidation reason");
            m_invalidations[tip] = *known;
        }
    } catch (const nlohmann::json::exception& error) {
        fail(error.what());
    }
}

void TipsStore::save() {
    if (m_loadError || m_file.empty())
        return;
    // All four sections are written even when empty, because load() fails on a missing one.
    nlohmann::json json = {{"parameters", nlohmann::json::object()},
                           {"donations", nlohmann::json::object()},
                           {"displays", nlohmann::json::object()},
                           {"invalidations", nlohmann::json::object()}};
    for (const auto& [tip, params] : m_parameters)
        for (const auto& [name, value] : params)
            json["parameters"][tip][name] = value;
    for (const auto& [event, count] : m_donations)
        json["donations"][event] = count;
    for (const auto& [tip, count] : m_displays)
        json["displays"][tip] = count;
    for (const auto& [tip, reason] : m_invalidations)
        json["invalidations"][tip] = std::string(reasonName(reason));
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    if (auto written = writeFileAtomically(m_file, json.dump(2)); !written)
        VELISTO_LOG_ERROR("The tips could not be saved: ", written.error().description);
}

} // namespace velisto
