#include "Features/VideoDetails/Export/ExportImageSheetModel.h"

#include "CoreFolder/Editor/EditorVideoComposition.h"
#include "CoreFolder/Editor/VideoCompositionPlan.h"
#include "CoreFolder/Preview/Views/VideoPlayerPageModel.h"
#include "Features/VideoDetails/Export/BatchVideoPreview.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/UI/PixelBufferHandle.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/ReviewManager.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/AppVersion.h"
#include "TuCommon/Logger.h"

#include <QLocale>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

DefaultsStore& defaultsOf(const ExportImageSheetModel::Dependencies& dependencies) {
    return dependencies.engine.userDefaults ? *dependencies.engine.userDefaults : DefaultsStore::standard();
}

std::optional<std::string> appBuild() {
    const std::string_view build = bundleVersion();
    return build.empty() ? std::nullopt : std::optional<std::string>(build);
}

} // namespace

bool batchPreviewUsesHDR(bool assetHasHDRTrack, bool useHDR) {
    return assetHasHDRTrack && useHDR;
}

ExportImageSheetModel::ExportImageSheetModel(std::shared_ptr<VideoControllerViewModel> editor,
                                             Dependencies dependencies, QObject* parent)
    : QObject(parent), m_editor(std::move(editor)), m_dependencies(std::move(dependencies)),
      m_engine(m_dependencies.engine), m_batchCore(m_dependencies.engine.dispatcher),
      m_batch(m_batchCore, this),
      m_actions({m_dependencies.engine.photoAssets, m_dependencies.engine.dispatcher}, this),
      m_dispatcher(m_dependencies.engine.dispatcher ? *m_dependencies.engine.dispatcher : mainDispatcher()) {
    if (!m_dependencies.bundleVersion)
        m_dependencies.bundleVersion = appBuild();
    m_subscriptions.add(m_engine.changed.connect([this] { engineChanged(); }));
    m_subscriptions.add(m_batchCore.changed.connect([this] { emit canExportChanged(); }));
    if (!m_dependencies.shareExport)
        m_dependencies.shareExport = [](const std::filesystem::path& file) {
            shareExport(VelistoStore::shared().onShareVideo, file);
        };
    m_actions.onShareSingle = [this](const std::filesystem::path& file) { m_dependencies.shareExport(file); };
}

ExportImageSheetModel::~ExportImageSheetModel() {
    // The sheet's disappearance removes its exports too.
    m_subscriptions.clear();
    m_engine.removeExportedFiles();
}

// ---- Decisions -------------------------------------------------------------

QString ExportImageSheetModel::qualityPercentText(double quality) {
    const double percent = quality * 100.0;
    const long long whole = std::isfinite(percent) ? static_cast<long long>(std::trunc(percent)) : 0;
    return QString::number(whole) + QStringLiteral("%");
}

QString ExportImageSheetModel::exportedCountText(int fileCount) {
    if (fileCount < 2)
        return {};
    return QStringLiteral("%1 %2").arg(QLocale().toString(fileCount), tr("images exported"));
}

bool ExportImageSheetModel::canExport(const std::vector<ExportBatchPreviewsViewModel::Item>& items,
                                      const std::optional<Medium>& current) {
    if (!items.empty())
        return std::any_of(items.begin(), items.end(), [](const auto& item) {
            return item.isSelected && item.media.mediaType == Medium::MediaType::photo;
        });
    return current && current->mediaType == Medium::MediaType::photo;
}

std::vector<ExportImageSheetModel::Medium>
ExportImageSheetModel::exportItems(const ExportBatchPreviewsViewModel& batch,
                                   const VideoControllerViewModel& editor) {
    const auto index = static_cast<std::size_t>(editor.currentIndex());
    const bool hasCurrent = editor.currentIndex() >= 0 && index < editor.inputs().size();
    std::vector<Medium> items = batch.selectedMedia(editor.inputs());
    if (items.empty() && hasCurrent)
        items.push_back(editor.inputs()[index]);
    std::erase_if(items, [](const Medium& m) { return m.mediaType != Medium::MediaType::photo; });
    if (items.empty() && hasCurrent)
        items.push_back(editor.inputs()[index]); // a video: the engine reports the failure
    return items;
}

bool ExportImageSheetModel::shouldRequestReview(std::optional<bool> reviewOnDashboard,
                                                const std::optional<std::string>& build,
                                                const std::string& lastVersionPrompted) {
    if (reviewOnDashboard.value_or(false))
        return false;
    return build && *build != lastVersionPrompted;
}

QString ExportImageSheetModel::progressText(const ExportAnImageViewModel::Progress& progress,
                                            ImageExportFormat format) {
    using Step = ExportAnImageViewModel::Step;
    QString step;
    switch (progress.step) {
    case Step::loading:
        step = tr("Reading the photo");
        break;
    case Step::grading:
        step = tr("Applying the edit");
        break;
    case Step::encoding:
        step =
            tr("Encoding %1")
                .arg(QString::fromUtf8(title(format).data(), static_cast<qsizetype>(title(format).size())));
        break;
    }
    if (progress.itemCount < 2)
        return step;
    return tr("Image %1 of %2 · %3")
        .arg(QLocale().toString(progress.item + 1), QLocale().toString(progress.itemCount), step);
}

double ExportImageSheetModel::progressFraction(const ExportAnImageViewModel::Progress& progress) {
    if (progress.itemCount <= 0)
        return 0;
    const int steps = ExportAnImageViewModel::kStepCount;
    const double done = progress.item * steps + static_cast<int>(progress.step);
    return std::clamp(done / (progress.itemCount * steps), 0.0, 1.0);
}

QString ExportImageSheetModel::elapsedText(std::chrono::milliseconds elapsed) {
    const long long seconds =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    const auto twoDigits = [](long long value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(QString::number(seconds / 3600), twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
    return QStringLiteral("%1:%2").arg(QString::number(seconds / 60), twoDigits(seconds % 60));
}

// ---- State -------------------------------------------------------------------

QString ExportImageSheetModel::progressText() const {
    if (m_engine.state() != ExportAnImageViewModel::State::loading)
        return {};
    return progressText(m_engine.progress(), m_engine.exportConfiguration().format);
}

double ExportImageSheetModel::progressFraction() const {
    return m_engine.state() == ExportAnImageViewModel::State::loading ? progressFraction(m_engine.progress())
                                                                      : 0;
}

QString ExportImageSheetModel::elapsedText() const {
    if (m_engine.state() != ExportAnImageViewModel::State::loading)
        return {};
    return elapsedText(std::chrono::duration_cast<std::chrono::milliseconds>(m_dispatcher.now() -
                                                                             m_engine.progress().started));
}

void ExportImageSheetModel::scheduleTick(std::uint64_t run) {
    std::weak_ptr<int> alive = m_lifetime;
    m_dispatcher.postAfter(std::chrono::seconds(1), [this, alive, run] {
        if (!alive.lock() || run != m_run || m_engine.state() != ExportAnImageViewModel::State::loading)
            return;
        emit progressChanged();
        scheduleTick(run);
    });
}

QString ExportImageSheetModel::state() const {
    switch (m_engine.state()) {
    case ExportAnImageViewModel::State::loading:
        return QStringLiteral("loading");
    case ExportAnImageViewModel::State::exported:
        return QStringLiteral("exported");
    case ExportAnImageViewModel::State::configuring:
        break;
    }
    return QStringLiteral("configuring");
}

void ExportImageSheetModel::engineChanged() {
    const auto state = m_engine.state();
    ExportedFiles files{m_engine.exportedImages(), ExportMediaType::photo, m_engine.originalCreationDates(),
                        m_engine.originalLocations(), m_engine.sourceAssetIdentifiers()};
    m_actions.setFiles(std::move(files));
    emit stateChanged();
    emit configurationChanged();
    emit progressChanged();
    if (state != m_lastState) {
        m_lastState = state;
        if (state == ExportAnImageViewModel::State::loading)
            scheduleTick(++m_run);
        if (state == ExportAnImageViewModel::State::exported) {
            DefaultsStore& defaults = defaultsOf(m_dependencies);
            const auto count = defaults.value<std::int64_t>(ReviewManager::exportCountKey).value_or(0);
            defaults.set(ReviewManager::exportCountKey, count + 1);
            requestReviewIfNeeded();
        }
    }
}

void ExportImageSheetModel::requestReviewIfNeeded() {
    DefaultsStore& defaults = defaultsOf(m_dependencies);
    const TelemetryService& telemetry =
        m_dependencies.engine.telemetry ? *m_dependencies.engine.telemetry : TelemetryService::shared();
    const std::string last = defaults.value<std::string>(ReviewManager::lastVersionKey).value_or("");
    if (!shouldRequestReview(telemetry.boolForKey(ReviewManager::reviewFlagKey), m_dependencies.bundleVersion,
                             last))
        return;
    if (m_dependencies.reviewPrompt)
        m_dependencies.reviewPrompt->requestReview(
            QUrl(QString::fromStdString(AppSettings::appStoreWriteReviewURL().value())));
    defaults.set(ReviewManager::lastVersionKey, *m_dependencies.bundleVersion);
}

QStringList ExportImageSheetModel::formatTitles() const {
    QStringList titles;
    for (auto format : kAllImageExportFormats)
        titles << QString::fromUtf8(title(format).data(), static_cast<int>(title(format).size()));
    return titles;
}

int ExportImageSheetModel::formatIndex() const {
    return static_cast<int>(m_engine.exportConfiguration().format);
}

void ExportImageSheetModel::setFormatIndex(int index) {
    if (index < 0 || index >= static_cast<int>(kAllImageExportFormats.size()))
        return;
    updateConfiguration(
        [index](auto& c) { c.format = kAllImageExportFormats[static_cast<std::size_t>(index)]; });
}

QString ExportImageSheetModel::formatTitle() const {
    return formatTitles().value(formatIndex());
}

bool ExportImageSheetModel::showsQuality() const {
    const auto format = m_engine.exportConfiguration().format;
    return format == ImageExportFormat::heic || format == ImageExportFormat::jpeg;
}

void ExportImageSheetModel::setQuality(double quality) {
    if (!std::isfinite(quality))
        return;
    updateConfiguration([quality](auto& c) { c.quality = std::clamp(quality, 0.1, 1.0); });
}

bool ExportImageSheetModel::showsBitDepth() const {
    return !showsQuality();
}

QStringList ExportImageSheetModel::bitDepthTitles() const {
    QStringList titles;
    for (auto depth : kAllImageBitDepths)
        titles << QString::fromStdString(title(depth));
    return titles;
}

int ExportImageSheetModel::bitDepthIndex() const {
    return m_engine.exportConfiguration().bitDepth == ImageBitDepth::sixteen ? 1 : 0;
}

void ExportImageSheetModel::setBitDepthIndex(int index) {
    if (index < 0 || index >= static_cast<int>(kAllImageBitDepths.size()))
        return;
    updateConfiguration(
        [index](auto& c) { c.bitDepth = kAllImageBitDepths[static_cast<std::size_t>(index)]; });
}

void ExportImageSheetModel::updateConfiguration(
    const std::function<void(ImageExportConfiguration&)>& change) {
    ImageExportConfiguration configuration = m_engine.exportConfiguration();
    change(configuration);
    m_engine.setExportConfiguration(configuration);
}

bool ExportImageSheetModel::preserveOriginalTimestamp() const {
    return AppSettings::preserveOriginalTimestamp().value();
}

void ExportImageSheetModel::setPreserveOriginalTimestamp(bool on) {
    if (on == preserveOriginalTimestamp())
        return;
    AppSettings::preserveOriginalTimestamp().setValue(on);
    emit preserveOriginalTimestampChanged();
}

QString ExportImageSheetModel::activeMediaID() const {
    const auto index = static_cast<std::size_t>(m_editor->currentIndex());
    if (m_editor->currentIndex() < 0 || index >= m_editor->inputs().size())
        return {};
    return QString::fromStdString(m_editor->inputs()[index].id);
}

bool ExportImageSheetModel::canExport() const {
    const auto index = static_cast<std::size_t>(m_editor->currentIndex());
    std::optional<Medium> current;
    if (m_editor->currentIndex() >= 0 && index < m_editor->inputs().size())
        current = m_editor->inputs()[index];
    return canExport(m_batchCore.items(), current);
}

QList<QUrl> ExportImageSheetModel::exportedFiles() const {
    QList<QUrl> urls;
    for (const auto& file : m_engine.exportedImages())
        urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
    return urls;
}

QVariantList ExportImageSheetModel::exportedThumbnails() const {
    QVariantList thumbnails;
    for (const auto& thumbnail : m_engine.exportedThumbnails())
        thumbnails << QVariant::fromValue(PixelBufferHandle(thumbnail));
    return thumbnails;
}

// ---- Intents -------------------------------------------------------------------

void ExportImageSheetModel::appear() {
    m_batchCore.load(m_editor);
}

void ExportImageSheetModel::startExport() {
    if (m_engine.state() != ExportAnImageViewModel::State::configuring)
        return;
    m_engine.exportItems(exportItems(m_batchCore, *m_editor), *m_editor);
}

void ExportImageSheetModel::close() {
    if (m_engine.state() == ExportAnImageViewModel::State::loading)
        return; // the progress page's close does nothing
    m_engine.removeExportedFiles();
    emit closeRequested();
}

bool ExportImageSheetModel::isVideoItem(int index) const {
    const auto& items = m_batchCore.items();
    return index >= 0 && index < static_cast<int>(items.size()) &&
           items[static_cast<std::size_t>(index)].media.mediaType == Medium::MediaType::video;
}

QVariant ExportImageSheetModel::photoPreview(int index) const {
    const auto& items = m_batchCore.items();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return QVariant::fromValue(PixelBufferHandle());
    return QVariant::fromValue(PixelBufferHandle(items[static_cast<std::size_t>(index)].previewImage));
}

QUrl ExportImageSheetModel::fileOf(int index) const {
    const auto& items = m_batchCore.items();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return {};
    return QUrl::fromLocalFile(
        QString::fromStdString(items[static_cast<std::size_t>(index)].media.url.string()));
}

QObject* ExportImageSheetModel::makeVideoPreview(int index) {
    if (!isVideoItem(index))
        return nullptr;
    const auto& medium = m_batchCore.items()[static_cast<std::size_t>(index)].media;
    // The player shown before may still be bound to the previous page.
    releaseBatchVideoPreview(m_videoPreview, m_previewComposition);
    m_videoPreview = makeBatchVideoPreview(*m_editor, medium, this, m_previewComposition);
    return m_videoPreview;
}

} // namespace velisto
