#include "Features/VideoDetails/Export/ExportAVideoViewModel.h"

#include "Features/VideoDetails/Export/ExportAVideoRuns.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/Storage.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <map>

namespace velisto {

namespace {

constexpr int kMaxCustomMegabits = 100;

// ASCII digits within 64 bits, nothing else.
std::optional<std::int64_t> readDigits(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

int clampMegabits(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, kMaxCustomMegabits));
}

std::string initialCustomInput(const VideoExportSettings& settings) {
    if (settings.bitRate.kind == ExportConfig::BitRate::Kind::custom)
        return std::to_string(settings.bitRate.customMegabits);
    return std::to_string(kDefaultCustomBitRate);
}

} // namespace

ExportAVideoViewModel::ExportAVideoViewModel(Dependencies dependencies)
    : m_userDefaults(dependencies.userDefaults ? *dependencies.userDefaults : DefaultsStore::standard()),
      m_telemetry(dependencies.telemetry ? *dependencies.telemetry : TelemetryService::shared()),
      m_dispatcher(dependencies.dispatcher ? *dependencies.dispatcher : mainDispatcher()),
      m_photoAssets(dependencies.photoAssets ? *dependencies.photoAssets : PhotoAssetsService::shared()),
      m_dependencies(std::move(dependencies)), m_exportSettings(loadLastVideoExportSettings(m_userDefaults)),
      m_customBitRateInput(initialCustomInput(m_exportSettings)) {
    if (!m_dependencies.availableBytes)
        m_dependencies.availableBytes = [] { return availableStorage(); };
}

ExportAVideoViewModel::~ExportAVideoViewModel() {
    if (m_run)
        m_run->cancelled->store(true);
    if (m_still)
        m_still->cancelled->store(true);
    m_videoMaker.cancel();
    m_worker.reset();
}

// ---- Settings ------------------------------------------------------------------

void ExportAVideoViewModel::setExportSettings(const VideoExportSettings& settings) {
    m_exportSettings = settings;
    storeVideoExportSettings(m_userDefaults, m_exportSettings);
    changed.send();
}

ExportConfig::BitRate ExportAVideoViewModel::effectiveBitRate() const {
    if (m_exportSettings.bitRate.kind == ExportConfig::BitRate::Kind::custom)
        return ExportConfig::BitRate::custom(customBitRateValue());
    return m_exportSettings.bitRate;
}

int ExportAVideoViewModel::customBitRateValue(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    auto value = readDigits(digits);
    if (!value)
        return kDefaultCustomBitRate;
    return clampMegabits(!text.empty() && text.front() == '-' ? -*value : *value);
}

void ExportAVideoViewModel::selectBitRate(ExportConfig::BitRate bitRate) {
    VideoExportSettings settings = m_exportSettings;
    if (bitRate.kind == ExportConfig::BitRate::Kind::custom) {
        const int value = clampMegabits(bitRate.customMegabits);
        m_customBitRateInput = std::to_string(value);
        settings.bitRate = ExportConfig::BitRate::custom(value);
    } else {
        settings.bitRate = bitRate;
    }
    setExportSettings(settings);
}

void ExportAVideoViewModel::setCustomBitRateInput(const std::string& text) {
    // Unicode numbers (other scripts' digits, fractions) are kept; only
    // ASCII digits then read as a value.
    QString kept;
    for (const char32_t codePoint : QString::fromStdString(text).toUcs4())
        if (QChar::isNumber(codePoint))
            kept += QString::fromUcs4(&codePoint, 1);
    int value = 0;
    if (kept.isEmpty()) {
        // The empty field stands for the default, which the caption and the
        // export use; that value is stored too.
        m_customBitRateInput.clear();
        value = kDefaultCustomBitRate;
    } else {
        const auto read = readDigits(kept.toStdString());
        value = read ? clampMegabits(*read) : customBitRateValue();
        m_customBitRateInput = std::to_string(value);
    }
    VideoExportSettings settings = m_exportSettings;
    settings.bitRate = ExportConfig::BitRate::custom(value);
    setExportSettings(settings);
}

// ---- State -----------------------------------------------------------------------

void ExportAVideoViewModel::setViewState(ViewState state) {
    if (state == m_viewState)
        return;
    m_viewState = state;
    changed.send();
}

// ---- Targets and intents -----------------------------------------------------------

std::vector<ExportAVideoViewModel::ExportTarget>
ExportAVideoViewModel::makeExportTargets(const std::optional<std::vector<Medium>>& media,
                                         const VideoControllerViewModel& player) {
    // A repeated id keeps its first position.
    std::map<std::string, int> positions;
    const auto& inputs = player.inputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        positions.try_emplace(inputs[i].id, static_cast<int>(i));

    std::vector<Medium> candidates;
    if (media)
        candidates = *media;
    else if (player.currentIndex() >= 0 && static_cast<std::size_t>(player.currentIndex()) < inputs.size())
        candidates.push_back(inputs[static_cast<std::size_t>(player.currentIndex())]);

    std::vector<ExportTarget> targets;
    for (auto& candidate : candidates) {
        if (candidate.mediaType != Medium::MediaType::video)
            continue;
        const auto position = positions.find(candidate.id);
        if (position == positions.end())
            continue;
        targets.push_back({std::move(candidate), position->second});
    }
    return targets;
}

void ExportAVideoViewModel::startVideoExport(const std::shared_ptr<VideoControllerViewModel>& player,
                                             const std::optional<std::vector<Medium>>& media) {
    if (isRunning() || !player)
        return;
    auto targets = makeExportTargets(media, *player);
    if (targets.empty())
        return;
    m_telemetry.logEvent("export_video_start",
                         TelemetryParameters{{"itemCount", static_cast<std::int64_t>(targets.size())}});

    m_exportingStill = false;
    m_exportError.reset();
    m_progress = 0;
    removeTemporaryExports();
    m_savedURL.reset();
    m_exportedURLs.clear();
    m_originalCreationDates.clear();
    m_originalLocations.clear();
    m_totalExports = static_cast<int>(targets.size());
    m_currentExportIndex = 1;
    m_viewState = ViewState::loading;
    performExport(player, std::move(targets));
    changed.send();
}

void ExportAVideoViewModel::startStillExport(const std::shared_ptr<VideoControllerViewModel>& player) {
    if (m_viewState == ViewState::stillImage || isRunning() || !player)
        return;
    m_telemetry.logEvent("export_image_start", TelemetryParameters{{"source", std::string("video_still")},
                                                                   {"itemCount", std::int64_t{1}}});
    removeTemporaryExports();
    m_exportedURLs.clear();
    m_originalCreationDates.clear();
    m_originalLocations.clear();
    makeStill(player);
}

void ExportAVideoViewModel::cancelExport(bool returnToMenu) {
    m_exportError.reset();
    if (m_run) {
        m_run->cancelled->store(true);
        m_videoMaker.cancel();
        for (const auto& file : m_run->files) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
        finishExportRun();
    }
    if (m_still) {
        // Its outcome is dropped and its file deleted when it arrives.
        m_still->cancelled->store(true);
        m_still.reset();
    }
    removeTemporaryExports();
    m_progress = 0;
    m_exportedURLs.clear();
    m_originalCreationDates.clear();
    m_originalLocations.clear();
    m_savedURL.reset();
    m_currentExportIndex = 0;
    m_totalExports = 0;
    m_viewState = returnToMenu ? ViewState::menu : ViewState::exportPage;
    changed.send();
}

void ExportAVideoViewModel::removeTemporaryExports() {
    const auto temporary = appDirectory(AppDirectory::Temporary);
    if (!temporary)
        return;
    std::vector<std::filesystem::path> candidates = m_exportedURLs;
    if (m_savedURL)
        candidates.push_back(*m_savedURL);
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (isInsideFolder(candidate, *temporary) && std::filesystem::exists(candidate, error))
            VELISTO_LOG_IF_FAILED(removeItemInside(candidate, *temporary), "A leftover could not be removed");
    }
}

SerialExecutor& ExportAVideoViewModel::worker() {
    if (!m_worker)
        m_worker = std::make_unique<SerialExecutor>("VideoExport");
    return *m_worker;
}

void ExportAVideoViewModel::post(std::function<void()> task) {
    std::weak_ptr<int> alive = m_lifetime;
    m_dispatcher.post([alive, task = std::move(task)] {
        if (alive.lock())
            task();
    });
}

} // namespace velisto
