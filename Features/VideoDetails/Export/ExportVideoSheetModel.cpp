/*
 * Connects the export engine, the batch list and the share footer to the QML export sheet. Intents
 * from the sheet go down into the engine; its change notices come back through engineChanged(),
 * which refreshes files, still picture and player pages before it emits the property signals. The
 * static functions turn plain values into texts, rows and media lists without touching an object,
 * and the property getters call them with the engine's current state. Settings are edited on a
 * copy of the engine's record and handed back whole. The same notice path counts a video run when
 * the state first turns to done, and then decides on a review request.
 */
#include "Features/VideoDetails/Export/ExportVideoSheetModel.h"

#include "CoreFolder/Editor/EditorVideoComposition.h"
#include "CoreFolder/Preview/Views/VideoPlayerPageModel.h"
#include "Features/VideoDetails/Export/BatchVideoPreview.h"
#include "Features/VideoDetails/Export/ExportImageSheetModel.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/UI/IdleInhibitor.h"
#include "Platform/UI/PixelBufferHandle.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/ReviewManager.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/AppVersion.h"

#include <QLocale>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velisto {

namespace {

using ExportConfig::BitRate;
using ViewState = ExportAVideoViewModel::ViewState;

// The position in this table is the index QML uses, so it must stay in step with bitRateTitles():
// index 2 is high here and "High" there. bitRateIndex() and selectBitRate() both translate through
// it.
constexpr std::array kBitRateChoices{BitRate::Kind::low, BitRate::Kind::medium, BitRate::Kind::high,
                                     BitRate::Kind::maximum, BitRate::Kind::custom};

// The run counter and the last reviewed build both go through here, so an injected store receives
// both and the standard one is left alone.
DefaultsStore& defaultsOf(const ExportVideoSheetModel::Dependencies& dependencies) {
    return dependencies.engine.userDefaults ? *dependencies.engine.userDefaults : DefaultsStore::standard();
}

// An empty build string becomes no value, so that "unknown build" has a single form for the review
// rule.
std::optional<std::string> appBuild() {
    const std::string_view build = bundleVersion();
    return build.empty() ? std::nullopt : std::optional<std::string>(build);
}

// The sign is tested before the cast, so an index of -1 is refused and not compared as a huge
// unsigned number. With no inputs, no index is valid.
bool validIndex(const VideoControllerViewModel& editor) {
    return editor.currentIndex() >= 0 &&
           static_cast<std::size_t>(editor.currentIndex()) < editor.inputs().size();
}

QUrl fileUrl(const std::filesystem::path& file) {
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

// The screen stays awake during a video run unless the caller says otherwise.
ExportVideoSheetModel::Dependencies withDefaults(ExportVideoSheetModel::Dependencies dependencies) {
    // Only empty slots are filled. Each call of this default makes a new inhibitor, which lives as
    // long as somebody holds the returned pointer.
    if (!dependencies.engine.keepAwake)
        dependencies.engine.keepAwake = [] { return std::make_shared<IdleInhibitor>("Exporting video"); };
    if (!dependencies.bundleVersion)
        dependencies.bundleVersion = appBuild();
    return dependencies;
}

} // namespace

// The initialisers rely on the member order in the header: m_dependencies is completed by
// withDefaults() before m_engine, m_batchCore and m_actions read it, and m_batchCore exists before
// m_batch wraps it. Moving those members would hand out unset values.
ExportVideoSheetModel::ExportVideoSheetModel(std::shared_ptr<VideoControllerViewModel> editor,
                                             Dependencies dependencies, QObject* parent)
    : QObject(parent), m_editor(std::move(editor)), m_dependencies(withDefaults(std::move(dependencies))),
      m_engine(m_dependencies.engine), m_batchCore(m_dependencies.engine.dispatcher),
      m_batch(m_batchCore, this),
      m_actions({m_dependencies.engine.photoAssets, m_dependencies.engine.dispatcher}, this) {
    if (!m_dependencies.shareExport)
        m_dependencies.shareExport = [](const std::filesystem::path& file) {
            // The store's onShareVideo is looked up when a file is shared, not here, so a handler
            // installed after the sheet was made is still used.
            shareExport(VelistoStore::shared().onShareVideo, file);
        };
    m_actions.onShareSingle = [this](const std::filesystem::path& file) { m_dependencies.shareExport(file); };
    // Subscribing comes last, when all members exist, because the handlers read the engine, the
    // batch and the footer.
    m_subscriptions.add(m_engine.changed.connect([this] { engineChanged(); }));
    m_subscriptions.add(m_batchCore.changed.connect([this] { emit canExportChanged(); }));
}

ExportVideoSheetModel::~ExportVideoSheetModel() {
    // The sheet's disappearance removes its exports too.
    m_subscriptions.clear();
    // The subscriptions are already gone here, so a change notice sent during the removal cannot
    // reach engineChanged() and build new pages in an object that is being destroyed.
    m_engine.removeTemporaryExports();
}

// ---- Decisions ----------------------------------------------------------------

ExportVideoSheetModel::PanelRows ExportVideoSheetModel::panelRows(const VideoExportSettings& settings,
                                                                  BitRate effective) {
    const bool proRes = ExportConfig::isProRes(settings.codec);
    PanelRows rows;
    rows.fileTypes = proRes ? QStringList{QStringLiteral("MOV")} : QStringList{"MP4", "MOV"};
    rows.advanced = settings.useAdvancedExport;
    // Each row needs the one before it. Advanced on with H.264 and a custom rate shows all three;
    // changing only the codec to ProRes leaves advanced true but turns off the bit rate row and,
    // through it, the custom entry.
    rows.bitRate = rows.advanced && !proRes;
    rows.customEntry = rows.bitRate && effective.kind == BitRate::Kind::custom;
    return rows;
}

QString ExportVideoSheetModel::bitRateCaption(BitRate bitRate) {
    int megabits = 0;
    switch (bitRate.kind) {
    case BitRate::Kind::custom:
        if (bitRate.customMegabits <= 0)
            return tr("Using encoder default bit rate");
        // The cap is for the caption alone: a custom 250 reads as 100 Mbps, while the stored
        // setting keeps 250.
        megabits = std::min(bitRate.customMegabits, 100);
        break;
    default:
        // Each kind other than custom lands here and must have a rate, since the optional is
        // dereferenced unchecked. 8,000,000 bits per second gives 8.
        megabits = static_cast<int>(*bitRate.bitsPerSecond() / 1'000'000);
        break;
    }
    return tr("%1 Mbps target").arg(QLocale().toString(megabits));
}

int ExportVideoSheetModel::customChoiceValue(BitRate effective, const std::string& field) {
    if (effective.kind == BitRate::Kind::custom)
        return effective.customMegabits;
    bool ok = false;
    // toInt() clears ok for text that is not a whole number in int range, so "4x" or an empty
    // field falls back to the default, while "-5" is passed on as -5.
    const int value = QString::fromStdString(field).toInt(&ok);
    return ok ? value : kDefaultCustomBitRate;
}

QString ExportVideoSheetModel::stillTitle(double seconds) {
    // NaN, infinity and negative times all become 0, which keeps the integer conversion below
    // defined.
    const double safe = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // nearbyint rounds ties to even in the default rounding mode.
    const auto whole = static_cast<long long>(std::nearbyint(safe));
    // Rounding happens before the split, so 59.7 becomes 60 and shows 01:00, not 00:60. A tie such
    // as 62.5 gives 62, or 01:02. Minutes do not roll over into hours: 3725 seconds shows 62:05.
    const QString time = QStringLiteral("%1:%2")
                             .arg(whole / 60, 2, 10, QLatin1Char('0'))
                             .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return tr("Still Image @ %1").arg(time);
}

QString ExportVideoSheetModel::countText(int fileCount) {
    if (fileCount < 2)
        return {};
    return QStringLiteral("%1 %2").arg(QLocale().toString(fileCount), tr("videos exported"));
}

QString ExportVideoSheetModel::counterText(int index, int total) {
    if (total < 1)
        return {};
    return QStringLiteral("%1/%2").arg(QLocale().toString(index), QLocale().toString(total));
}

QString ExportVideoSheetModel::frameProgressText(double progress, std::int64_t totalFrames) {
    // NaN has to leave here, because clamp would let it through and converting it to an integer is
    // undefined.
    if (totalFrames < 1 || !std::isfinite(progress))
        return {};
    // Rounded down, so a frame counts only once it is complete: 0.5 of 301 frames is 150.5 and
    // shows 150. The clamp keeps the count within 0 and the total.
    const auto done = static_cast<std::int64_t>(std::floor(std::clamp(progress, 0.0, 1.0) * totalFrames));
    return tr("Frame %1 of %2")
        .arg(QLocale().toString(static_cast<qlonglong>(done)),
             QLocale().toString(static_cast<qlonglong>(totalFrames)));
}

QString ExportVideoSheetModel::frameProgressText() const {
    // The editor shows the video being encoded while a run lasts.
    const auto& asset = m_editor->videoAsset();
    if (m_engine.viewState() != ViewState::loading || m_engine.exportingStill() || !asset ||
        asset->info.videoTracks.empty())
        return {};
    const VideoTrackInfo& track = asset->info.videoTracks.front();
    // The track's own duration is preferred, and the asset's is used when the track has none.
    const double seconds = track.duration > 0 ? track.duration : asset->info.duration;
    // Rounding to the nearest frame matters for fractional rates: 10.01 s at 29.97 fps is
    // 299.9997, which should read as 300 and not 299. A rate of 0 gives a total of 0, for which
    // the static overload returns an empty text.
    return frameProgressText(progress(), std::llround(seconds * track.frameRate));
}

std::vector<ExportVideoSheetModel::Medium>
ExportVideoSheetModel::mediaToExport(const std::vector<ExportBatchPreviewsViewModel::Item>& items,
                                     const VideoControllerViewModel& editor) {
    std::vector<Medium> media;
    if (items.empty()) {
        // The index is checked first, so the editor is not asked for a current medium it does not
        // have.
        if (validIndex(editor) && editor.currentIsVideo())
            media.push_back(editor.currentMedium());
        return media;
    }
    // A batch with nothing selected gives an empty list; it does not fall back to the current
    // medium. canExport() then turns false.
    for (const auto& item : items)
        if (item.isSelected && item.media.mediaType == Medium::MediaType::video)
            media.push_back(item.media);
    return media;
}

// ---- State ---------------------------------------------------------------------

QString ExportVideoSheetModel::viewState() const {
    switch (m_engine.viewState()) {
    case ViewState::menu:
        return QStringLiteral("menu");
    case ViewState::loading:
        return QStringLiteral("loading");
    case ViewState::exportPage:
        return QStringLiteral("export");
    case ViewState::stillImage:
        return QStringLiteral("stillImage");
    case ViewState::done:
        return QStringLiteral("done");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new state is not handled.
    return QStringLiteral("menu");
}

QString ExportVideoSheetModel::errorTitle() const {
    const auto& error = m_engine.exportError();
    const std::string title = error ? error->description() : std::string();
    // Both a missing error and one without a description get the general title; showError() tells
    // whether there is an error at all.
    return title.empty() ? tr("Export failed") : QString::fromStdString(title);
}

QString ExportVideoSheetModel::errorMessage() const {
    const auto& error = m_engine.exportError();
    return error ? QString::fromStdString(error->recoverySuggestion()) : QString();
}

void ExportVideoSheetModel::engineChanged() {
    const ViewState state = m_engine.viewState();
    // Runs before the signals, so bindings that re-read on stateChanged find the new still and
    // files.
    updateResults();
    emit stateChanged();
    emit settingsChanged();
    emit canExportChanged();
    // Notices repeat within one state, for instance as progress moves. Stopping here makes loading
    // to done count once, however many notices follow while the state stays done.
    if (state == m_lastState)
        return;
    // Stored before the counting, so a notice raised during the steps below finds the state
    // unchanged and does not count the run again.
    m_lastState = state;
    if (state != ViewState::done)
        return;
    DefaultsStore& defaults = defaultsOf(m_dependencies);
    const auto count = defaults.value<std::int64_t>(ReviewManager::exportCountKey).value_or(0);
    defaults.set(ReviewManager::exportCountKey, count + 1);
    requestReviewIfNeeded();
}

void ExportVideoSheetModel::updateResults() {
    const ViewState state = m_engine.viewState();
    // The share list: every video of the run, else the still alone.
    std::vector<std::filesystem::path> files = m_engine.exportedURLs();
    if (files.empty() && m_engine.savedURL())
        files.push_back(*m_engine.savedURL());
    const bool still = state == ViewState::stillImage;
    // Passed as a copy, since files is needed again below for the player pages.
    m_actions.setFiles(ExportedFiles{files,
                                     still ? ExportMediaType::photo : ExportMediaType::video,
                                     m_engine.originalCreationDates(),
                                     m_engine.originalLocations(),
                                     {}});

    // The still's picture, read once per file.
    const auto stillFile = still ? m_engine.savedURL() : std::nullopt;
    if (stillFile != m_stillFile) {
        // Remembered before decoding: if the picture cannot be read, the preview stays null and
        // later notices for the same file do not try again.
        m_stillFile = stillFile;
        m_stillPreview.reset();
        if (stillFile)
            if (auto source = ImageSource::open(*stillFile))
                if (auto pixels = source->thumbnail(kExportThumbnailPixelSize))
                    m_stillPreview = std::make_shared<const PixelBuffer>(std::move(*pixels));
    }

    // One player page per video of a finished run, kept while it is shown.
    std::vector<std::filesystem::path> shown =
        state == ViewState::done ? files : std::vector<std::filesystem::path>{};
    // An unchanged list keeps its pages, and with them their playback. Leaving done makes shown
    // empty, which differs from the finished run's files and so takes the pages down.
    if (shown == m_resultFiles)
        return;
    // The old pages go after their items: the list hands out the new pages
    // (and notifies) first, then the old ones stop and go on a later turn.
    std::vector<VideoPlayerPageModel*> old = std::exchange(m_resultPlayers, {});
    m_resultFiles = shown;
    for (const auto& file : m_resultFiles) {
        auto* page = new VideoPlayerPageModel(this);
        // Keeps the QML engine from garbage collecting a page it was handed; m_resultPlayers holds
        // raw pointers and this class does the deleting.
        QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
        page->setSource(fileUrl(file));
        m_resultPlayers.push_back(page);
    }
    emit resultPlayersChanged();
    for (auto* page : old) {
        page->stop();
        page->deleteLater();
    }
}

void ExportVideoSheetModel::requestReviewIfNeeded() {
    DefaultsStore& defaults = defaultsOf(m_dependencies);
    const TelemetryService& telemetry =
        m_dependencies.engine.telemetry ? *m_dependencies.engine.telemetry : TelemetryService::shared();
    const std::string last = defaults.value<std::string>(ReviewManager::lastVersionKey).value_or("");
    if (!ExportImageSheetModel::shouldRequestReview(telemetry.boolForKey(ReviewManager::reviewFlagKey),
                                                    m_dependencies.bundleVersion, last))
        return;
    if (m_dependencies.reviewPrompt)
        m_dependencies.reviewPrompt->requestReview(
            QUrl(QString::fromStdString(AppSettings::appStoreWriteReviewURL().value())));
    // Recorded even when there is no prompt object, so this build then counts as asked. The
    // dereference depends on shouldRequestReview() having refused a missing build.
    defaults.set(ReviewManager::lastVersionKey, *m_dependencies.bundleVersion);
}

// ---- Settings page -------------------------------------------------------------------

void ExportVideoSheetModel::updateSettings(const std::function<void(VideoExportSettings&)>& change) {
    // Works on a copy and sets it once, so a change of several fields, such as codec and file
    // type, reaches the engine as one record.
    VideoExportSettings settings = m_engine.exportSettings();
    change(settings);
    m_engine.setExportSettings(settings);
}

int ExportVideoSheetModel::fileTypeIndex() const {
    // Gives -1 when the current type is not among the offered titles, as when only MOV is listed
    // and the record holds another type.
    return fileTypeTitles().indexOf(
        QString::fromUtf8(ExportConfig::rawValue(m_engine.exportSettings().fileType).data()).toUpper());
}

void ExportVideoSheetModel::setFileTypeIndex(int index) {
    // The index counts the titles on show, so 0 means MP4 normally but MOV under ProRes. An index
    // out of range yields an empty title, which matches no type and changes nothing.
    const QString title = fileTypeTitles().value(index);
    for (auto type : ExportConfig::kAllFileTypes)
        if (QString::fromUtf8(ExportConfig::rawValue(type).data()).toUpper() == title) {
            if (type != m_engine.exportSettings().fileType)
                updateSettings([type](auto& s) { s.fileType = type; });
            return;
        }
}

QStringList ExportVideoSheetModel::resolutionTitles() const {
    // The order must match both the enumerator values, which resolutionIndex() casts to an index,
    // and kAllResolutions, which the setter reads.
    return {tr("Original"), QStringLiteral("480p"), QStringLiteral("720p"), QStringLiteral("HD"),
            QStringLiteral("4K")};
}

void ExportVideoSheetModel::setResolutionIndex(int index) {
    if (index < 0 || index >= static_cast<int>(ExportConfig::kAllResolutions.size()))
        return;
    updateSettings(
        [index](auto& s) { s.resolution = ExportConfig::kAllResolutions[static_cast<std::size_t>(index)]; });
}

QStringList ExportVideoSheetModel::codecTitles() const {
    // Bound by the same rule as the resolutions: codecIndex() casts the enumerator and
    // setCodecIndex() reads kAllCodecs, so all three orders must agree.
    return {QStringLiteral("HEVC"), QStringLiteral("H.264"), QStringLiteral("ProRes 422"),
            QStringLiteral("ProRes 4444")};
}

void ExportVideoSheetModel::setCodecIndex(int index) {
    if (index < 0 || index >= static_cast<int>(ExportConfig::kAllCodecs.size()))
        return;
    const auto codec = ExportConfig::kAllCodecs[static_cast<std::size_t>(index)];
    updateSettings([codec](auto& s) {
        s.codec = codec;
        // ProRes is offered with MOV alone, so the type moves along in the same write. Going back
        // to HEVC or H.264 leaves MOV selected.
        if (ExportConfig::isProRes(codec))
            s.fileType = ExportConfig::FileTypes::mov;
    });
}

QStringList ExportVideoSheetModel::bitRateTitles() const {
    return {tr("Low"), tr("Medium"), tr("High"), tr("Maximum"), tr("Custom")};
}

int ExportVideoSheetModel::bitRateIndex() const {
    const auto kind = m_engine.effectiveBitRate().kind;
    // A kind absent from the table would give 5, one past the last title, and bitRateTitle() would
    // then be empty.
    return static_cast<int>(std::find(kBitRateChoices.begin(), kBitRateChoices.end(), kind) -
                            kBitRateChoices.begin());
}

void ExportVideoSheetModel::selectBitRate(int index) {
    if (index < 0 || index >= static_cast<int>(kBitRateChoices.size()))
        return;
    const auto kind = kBitRateChoices[static_cast<std::size_t>(index)];
    // Custom needs a number as well as a kind. With High in effect and "42" in the field it
    // selects custom 42; with custom already in effect it keeps the current number.
    if (kind == BitRate::Kind::custom)
        m_engine.selectBitRate(
            BitRate::custom(customChoiceValue(m_engine.effectiveBitRate(), m_engine.customBitRateInput())));
    else
        m_engine.selectBitRate(BitRate{kind, 0});
}

void ExportVideoSheetModel::setCustomBitRateInput(const QString& text) {
    m_engine.setCustomBitRateInput(text.toStdString());
}

bool ExportVideoSheetModel::preserveOriginalTimestamp() const {
    return AppSettings::preserveOriginalTimestamp().value();
}

void ExportVideoSheetModel::setPreserveOriginalTimestamp(bool on) {
    // Writing the same value back stays silent, so a switch bound both ways does not set off
    // another round.
    if (on == preserveOriginalTimestamp())
        return;
    AppSettings::preserveOriginalTimestamp().setValue(on);
    emit preserveOriginalTimestampChanged();
}

QString ExportVideoSheetModel::activeMediaID() const {
    if (!validIndex(*m_editor))
        return {};
    return QString::fromStdString(m_editor->currentMedium().id);
}

// ---- Result pages -----------------------------------------------------------------------

QString ExportVideoSheetModel::stillTitle() const {
    const auto& player = m_editor->videoPlayer();
    // Without a player the title shows the time 00:00.
    return stillTitle(player ? player->currentTime() : 0.0);
}

QVariant ExportVideoSheetModel::stillPreview() const {
    return QVariant::fromValue(PixelBufferHandle(m_stillPreview));
}

QList<QObject*> ExportVideoSheetModel::resultPlayers() const {
    QList<QObject*> pages;
    for (auto* page : m_resultPlayers)
        pages << page;
    return pages;
}

// ---- Intents -------------------------------------------------------------------------------

void ExportVideoSheetModel::appear() {
    m_batchCore.load(m_editor);
}

void ExportVideoSheetModel::showSettings() {
    m_engine.setViewState(ViewState::exportPage);
}

void ExportVideoSheetModel::showMenu() {
    m_engine.setViewState(ViewState::menu);
}

void ExportVideoSheetModel::startVideoExport() {
    // The list is built at the moment of the press, so the run gets the selection as it stands
    // now.
    m_engine.startVideoExport(m_editor, mediaToExport(m_batchCore.items(), *m_editor));
}

void ExportVideoSheetModel::startStillExport() {
    m_engine.startStillExport(m_editor);
}

void ExportVideoSheetModel::cancel() {
    m_engine.cancelExport(false);
}

void ExportVideoSheetModel::acknowledgeError() {
    // The flag is true only after a failed still, which returns to the menu; a failed video run
    // goes the same way as cancel().
    m_engine.cancelExport(m_engine.exportingStill());
}

void ExportVideoSheetModel::close() {
    m_engine.cancelExport(false);
    // Emitted last, after the run is cancelled, so nothing here touches the sheet once the
    // receiver starts to take it down.
    emit closeRequested();
}

bool ExportVideoSheetModel::isVideoItem(int index) const {
    const auto& items = m_batchCore.items();
    return index >= 0 && index < static_cast<int>(items.size()) &&
           items[static_cast<std::size_t>(index)].media.mediaType == Medium::MediaType::video;
}

QVariant ExportVideoSheetModel::photoPreview(int index) const {
    const auto& items = m_batchCore.items();
    // An index out of range still returns a handle, only an empty one, so QML gets the same value
    // type either way.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return QVariant::fromValue(PixelBufferHandle());
    return QVariant::fromValue(PixelBufferHandle(items[static_cast<std::size_t>(index)].previewImage));
}

QUrl ExportVideoSheetModel::fileOf(int index) const {
    const auto& items = m_batchCore.items();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return {};
    return fileUrl(items[static_cast<std::size_t>(index)].media.url);
}

QObject* ExportVideoSheetModel::makeVideoPreview(int index) {
    // Checked before the release below, so a photo or a bad index leaves the current preview
    // untouched.
    if (!isVideoItem(index))
        return nullptr;
    // The player shown before may still be bound to the previous page.
    releaseBatchVideoPreview(m_videoPreview, m_previewComposition);
    // The sheet keeps one preview at a time. The page gets this object as its parent, and
    // m_previewComposition goes with it so that the next release is given the matching pair.
    m_videoPreview = makeBatchVideoPreview(
        *m_editor, m_batchCore.items()[static_cast<std::size_t>(index)].media, this, m_previewComposition);
    return m_videoPreview;
}

} // namespace velisto
