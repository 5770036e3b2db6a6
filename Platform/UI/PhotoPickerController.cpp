/*
 * Runs one picking session at a time over the photo library, from present() to finish(). Opening
 * or reloading clears the list and starts a background read, whose result is posted back to
 * showAssets(), filtered and listed. Taps collect row numbers, and finish() turns them into item
 * providers for the completion. A counter, m_presentation, ties each read to the session that
 * started it, so a late result is dropped.
 */
#include "Platform/UI/PhotoPickerController.h"

#include "Platform/Media/AssetProbe.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"

#include <QDesktopServices>
#include <QDir>
#include <QMetaObject>

#include <algorithm>

namespace velisto {

namespace {

// The length of each video the library lists, read from the files' headers.
std::map<std::string, double> videoDurations(const PhotoLibrary& library,
                                             const std::vector<PhotoAsset>& assets) {
    std::map<std::string, double> durations;
    for (const PhotoAsset& asset : assets) {
        // Photos are skipped before their files are opened. A video whose file or length can't be
        // read is left out of the map and is listed without a duration.
        if (asset.mediaType != PhotoMediaType::video)
            continue;
        auto file = library.displayedURL(asset);
        if (!file)
            continue;
        if (auto info = probeAsset(*file); info && info->duration > 0)
            durations.emplace(asset.localIdentifier, info->duration);
    }
    return durations;
}

} // namespace

PhotoPickerController::PhotoPickerController(PhotoLibrary& library, QObject* parent, OpenUrl openUrl)
    : QObject(parent), m_library(library),
      m_openUrl(openUrl ? std::move(openUrl) : OpenUrl(&QDesktopServices::openUrl)), m_assets(this) {}

QString PhotoPickerController::libraryFolder() const {
    return QDir::toNativeSeparators(QString::fromStdString(m_library.folder().string()));
}

bool PhotoPickerController::openLibraryFolder() {
    // A failure to make the folder is only logged; opening is still tried, and its result decides
    // the message.
    std::error_code ec;
    std::filesystem::create_directories(m_library.folder(), ec);
    if (ec)
        VELISTO_LOG_WARNING("The photo library folder could not be made: ", m_library.folder().string(), ": ",
                            ec.message());
    const bool opened = m_openUrl(QUrl::fromLocalFile(QString::fromStdString(m_library.folder().string())));
    // Success gives an empty message, which removes the text of an earlier failure.
    const QString message = opened ? QString()
                                   : QString::fromStdString(localized(
                                         "The folder could not be opened. Open it in your file manager:")) +
                                         QLatin1Char(' ') + libraryFolder();
    if (message != m_folderMessage) {
        m_folderMessage = message;
        emit folderMessageChanged();
    }
    return opened;
}

QString PhotoPickerController::title() const {
    // Only a single filter gets its own title; an empty list or several filters give the general
    // one.
    const auto& filters = m_configuration.filters;
    const bool onlyVideos = filters.size() == 1 && filters.front() == PhotoPickerFilter::videos;
    const bool onlyImages = filters.size() == 1 && filters.front() == PhotoPickerFilter::images;
    return QString::fromStdString(localized(onlyVideos   ? "Videos"
                                            : onlyImages ? "Photos"
                                                         : "Photos and Videos"));
}

void PhotoPickerController::present(PhotoPickerConfiguration configuration, Completion didFinishPicking) {
    m_configuration = std::move(configuration);
    m_completion = std::move(didFinishPicking);
    // Configuration and completion are in place before presentedChanged(), because bindings read
    // the title and the selection limit on that signal.
    m_presented = true;
    if (!m_folderMessage.isEmpty()) {
        m_folderMessage.clear();
        emit folderMessageChanged();
    }
    emit presentedChanged();
    readLibrary();
}

void PhotoPickerController::reload() {
    if (m_presented)
        readLibrary();
}

void PhotoPickerController::readLibrary() {
    m_picked.clear();
    // Emptied at once, so toggle() finds no rows to pick while the read runs. This also clears the
    // pick order in the model, in step with m_picked.
    m_assets.setAssets({});
    m_loading = true;
    m_errorText.clear();
    // If reload() comes during read 1, the counter moves to 2 and the result of read 1 no longer
    // matches when it arrives.
    const unsigned presentation = ++m_presentation;
    emit loadingChanged();
    emit pickedChanged();

    // The library reads (and adopts new files) off the main thread.
    QPointer<PhotoPickerController> self(this);
    // The task needs the library but must not touch the controller's members from the pool thread,
    // so it takes a plain pointer instead of going through `self`.
    PhotoLibrary* library = &m_library;
    m_reads.start([self, library, presentation] {
        auto assets = library->allAssets();
        auto durations = assets ? videoDurations(*library, *assets) : std::map<std::string, double>();
        QMetaObject::invokeMethod(
            self.data(),
            [self, presentation, assets = std::move(assets), durations = std::move(durations)]() mutable {
                // Runs on the controller's thread. The picker may have been closed, reloaded or
                // destroyed since the read began.
                if (self && self->m_presentation == presentation)
                    self->showAssets(std::move(assets), std::move(durations));
            },
            Qt::QueuedConnection);
    });
}

void PhotoPickerController::showAssets(Expected<std::vector<PhotoAsset>> assets,
                                       std::map<std::string, double> durations) {
    m_loading = false;
    // On failure the list stays empty, as readLibrary() left it, and the error text is announced
    // by loadingChanged() below.
    if (!assets) {
        m_errorText = QString::fromStdString(assets.error().description);
    } else {
        // Filtering comes before the rows exist, so row numbers in m_picked index the filtered
        // list.
        std::erase_if(*assets,
                      [&](const PhotoAsset& a) { return !pickerFilterMatches(m_configuration.filters, a); });
        m_assets.setAssets(std::move(*assets), std::move(durations));
    }
    emit loadingChanged();
}

void PhotoPickerController::toggle(int row) {
    if (!m_presented || row < 0 || row >= m_assets.rowCount())
        return;
    // The tap replaces the picks and finishes directly, so a limit of 1 needs no "Add".
    if (m_configuration.selectionLimit == 1) {
        m_picked = {row};
        finish(false);
        return;
    }
    // Un-picking is tested before the limit, so it works when the limit is reached. With a limit
    // of 2 and picks {4, 7}, a tap on 9 changes nothing, while a tap on 4 leaves {7}.
    if (auto it = std::ranges::find(m_picked, row); it != m_picked.end())
        m_picked.erase(it);
    else if (m_configuration.selectionLimit <= 0 || pickedCount() < m_configuration.selectionLimit)
        m_picked.push_back(row);
    m_assets.setPickOrder(m_picked);
    emit pickedChanged();
}

void PhotoPickerController::add() {
    if (m_presented)
        finish(false);
}

void PhotoPickerController::cancel() {
    if (m_presented)
        finish(true);
}

void PhotoPickerController::finish(bool cancelled) {
    // Built before the state is cleared, since it needs both the picks and the assets they index.
    // An asset for which no provider can be made is left out, so the completion may get fewer
    // items than were picked.
    std::vector<PhotoPickerSelection> selections;
    if (!cancelled)
        for (int row : m_picked) {
            const PhotoAsset& asset = m_assets.assets()[static_cast<std::size_t>(row)];
            if (auto provider = ItemProvider::forAsset(m_library, asset))
                selections.push_back({std::move(*provider), asset.localIdentifier});
        }
    m_presented = false;
    // Makes a read still in flight stale, so it can't fill the list of a closed picker.
    ++m_presentation;
    m_picked.clear();
    m_assets.setPickOrder({});
    emit presentedChanged();
    emit pickedChanged();
    // Taken out of the member before the call, so it can't run twice and may itself call present()
    // with a new completion.
    if (auto completion = std::exchange(m_completion, {}))
        completion(std::move(selections));
}

} // namespace velisto
