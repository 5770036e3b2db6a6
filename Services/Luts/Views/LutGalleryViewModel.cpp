/*
 * Turns the store's LUTs for the current display into a strip of list items and cell models, and
 * carries out the card actions on them. A store reload or a call to reload() posts rebuild() to
 * the main dispatcher; it replaces items and cells together, so one index addresses the same row
 * in both. Renaming, removing and marking favourites go through the store, and the strip shows the
 * result once a rebuild has run. Work that finishes later captures m_alive and checks it before
 * touching the model.
 */
#include "Services/Luts/Views/LutGalleryViewModel.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/UI/NamedShareFile.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/UserDefault.h"
#include "TuCommon/Uuid.h"

#include <QVariantMap>

#include <algorithm>
#include <iostream>

namespace velisto {
namespace {

std::string trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

// The action is the fixed key menuAction() compares against; the title is localized and only
// shown.
QVariantMap menuEntry(const char* action, const std::string& title, const char* icon,
                      bool destructive = false) {
    return QVariantMap{{"action", action},
                       {"title", QString::fromStdString(title)},
                       {"icon", icon},
                       {"destructive", destructive}};
}

} // namespace

LutGalleryViewModel::LutGalleryViewModel(VelistoStore& store, LUTRender* renderer,
                                         std::shared_ptr<const PixelBuffer> inputImage,
                                         DefaultsStore& defaults, QObject* parent)
    : QObject(parent), m_store(store), m_renderer(renderer), m_inputImage(inputImage), m_defaults(defaults),
      m_id(QString::fromStdString(makeUUIDString())) {
    m_showCursor = UserDefault<bool>(kShowCursorKey, true, m_defaults).value();
    m_reloadSubscription = m_store.onReload.connect([this] { reload(); });
    // m_inputImage already holds the full photo, which serves the strip until the compressed one
    // arrives.
    compressInputImage(std::move(inputImage));
}

LutGalleryViewModel::~LutGalleryViewModel() {
    *m_alive = false; // a round trip still under way drops its photo
}

void LutGalleryViewModel::compressInputImage(std::shared_ptr<const PixelBuffer> photo) {
    if (!photo || photo->empty())
        return;
    // A JPEG round trip at quality 0.5 once, so every preview request of the
    // strip carries a small photo.
    runInBackground([photo, alive = m_alive, this] {
        // The round trip goes through a file; the UUID in its name keeps several models from
        // writing to the same one.
        auto folder = ensureContainerDirectory("", AppDirectory::Temporary);
        if (!folder)
            return;
        const auto file = *folder / ("gallery-" + makeUUIDString() + ".jpg");
        ImageWriteOptions options;
        options.format = ImageFileFormat::JPEG;
        options.quality = 0.5;
        std::shared_ptr<const PixelBuffer> compressed;
        // If any step fails, `compressed` stays null and the model keeps the full photo.
        if (auto rgba = convertPixelFormat(*photo, PixelFormat::RGBA8);
            rgba && writeImage(*rgba, file, options))
            if (auto source = ImageSource::open(file))
                if (auto decoded = source->decode())
                    compressed = std::make_shared<const PixelBuffer>(std::move(*decoded));
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        // The swap is posted because m_inputImage belongs to the main thread, where the destructor
        // also clears the flag. It triggers no rebuild: cells made earlier were given the full
        // photo, and the small one is used from the next rebuild on.
        mainDispatcher().post([alive, this, compressed, photo] {
            // A photo put under the previews meanwhile (another medium) is
            // newer than this one and stays.
            if (*alive && m_inputImage == photo)
                m_inputImage = compressed ? compressed : photo;
        });
    });
}

// The index in each entry is the row number that cellModel(), menuEntries() and menuAction() take.
QVariantList LutGalleryViewModel::items() const {
    QVariantList list;
    for (std::size_t i = 0; i < m_storedLuts.size(); ++i)
        list.push_back(QVariantMap{{"id", QString::fromStdString(m_storedLuts[i].id)},
                                   {"title", QString::fromStdString(m_storedLuts[i].displayName())},
                                   {"index", static_cast<int>(i)}});
    return list;
}

// isEmpty() and the card menu follow the new display at once, while the listed items stay those of
// the old one, so the caller should follow this with reload().
void LutGalleryViewModel::setDisplay(Display display) {
    if (display == m_display)
        return;
    m_display = std::move(display);
    emit displayChanged();
}

void LutGalleryViewModel::setShowCursor(bool show) {
    if (show == m_showCursor)
        return;
    m_showCursor = show;
    UserDefault<bool>(kShowCursorKey, true, m_defaults).setValue(show);
    emit showCursorChanged();
}

void LutGalleryViewModel::setShowRenameAlert(bool shown) {
    if (shown == m_showRenameAlert)
        return;
    m_showRenameAlert = shown;
    emit renameChanged();
}

void LutGalleryViewModel::setRenameText(const QString& text) {
    if (text == m_renameText)
        return;
    m_renameText = text;
    emit renameChanged();
}

QSizeF LutGalleryViewModel::inputImageSize() const {
    return m_inputImage ? QSizeF(m_inputImage->width(), m_inputImage->height()) : QSizeF();
}

std::vector<LUTValue> LutGalleryViewModel::lutsForDisplay() const {
    switch (m_display.kind) {
    case DisplayKind::userLuts:
        return m_store.userLUTs().value() ? m_store.userLUTs().value()->luts : std::vector<LUTValue>{};
    case DisplayKind::favorites:
        return m_store.favoritesFolder().luts;
    case DisplayKind::linkedSource:
        if (const auto folder = m_store.folder(m_display.sourceID))
            return folder->allLuts();
        return {};
    }
    return {};
}

// Stricter than the lookup in lutsForDisplay(): the folder must also be flagged as a linked
// source.
std::optional<VSModels::LUTFolder> LutGalleryViewModel::linkedFolder() const {
    if (m_display.kind != DisplayKind::linkedSource)
        return std::nullopt;
    auto folder = m_store.folder(m_display.sourceID);
    if (!folder || !folder->isLinkedSource)
        return std::nullopt;
    return folder;
}

// Asks the store, not m_storedLuts, so it can answer before the first rebuild. In the favourites
// display it can be false while the strip has no cards.
bool LutGalleryViewModel::isEmpty() const {
    switch (m_display.kind) {
    case DisplayKind::userLuts:
        return !m_store.userLUTs().value() || m_store.userLUTs().value()->luts.empty();
    case DisplayKind::favorites:
        // The names on record, not the folder: names of vanished LUTs count.
        return m_store.favLuts().value().empty();
    case DisplayKind::linkedSource: {
        const auto folder = linkedFolder();
        return !folder || folder->allLuts().empty();
    }
    }
    return true;
}

// Calls are not merged: two reloads queue two rebuilds, each with fresh cells.
void LutGalleryViewModel::reload() {
    mainDispatcher().post([this, alive = m_alive] {
        if (*alive)
            rebuild();
    });
}

void LutGalleryViewModel::rebuild() {
    const auto luts = lutsForDisplay();
    const auto image = m_inputImage ? Image::fromBuffer(m_inputImage) : Image::empty();
    std::vector<VSModels::LUTListValue> items;
    for (const auto& lut : luts)
        items.push_back(VSModels::LUTListValue{lut.id(), lut, image, nullptr});
    // deleteLater keeps the old cells alive until control returns to the event loop, so QML still
    // bound to one does not read freed memory while the list changes.
    for (auto* cell : m_cells)
        cell->deleteLater();
    m_cells.clear();
    // Cells are made in item order, so m_cells[i] belongs to m_storedLuts[i]. This must come
    // before the items are moved away below.
    for (const auto& item : items)
        m_cells.push_back(new LutImageViewViewModel(item, m_renderer, m_inputImage, this));
    m_storedLuts = std::move(items);
    m_id = QString::fromStdString(makeUUIDString());
    emit itemsChanged();
}

// An index left over from a longer list gives null instead of a read past the end.
LutImageViewViewModel* LutGalleryViewModel::cellModel(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_cells.size() ? m_cells[index] : nullptr;
}

// ---- Renaming and removing --------------------------------------------------

void LutGalleryViewModel::beginRename(const VSModels::LUTListValue& item) {
    // The item is copied, so a rebuild while the alert is open does not change which LUT gets
    // renamed.
    m_lutToRename = item;
    m_renameText = QString::fromStdString(item.displayName());
    m_showRenameAlert = true;
    emit renameChanged();
}

void LutGalleryViewModel::beginRename(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_storedLuts.size())
        beginRename(m_storedLuts[index]);
}

void LutGalleryViewModel::clearRename() {
    m_showRenameAlert = false;
    m_renameText.clear();
    m_lutToRename.reset();
    emit renameChanged();
}

void LutGalleryViewModel::cancelRename() {
    clearRename();
}

bool LutGalleryViewModel::canRename() const {
    return !trimmed(m_renameText).empty();
}

void LutGalleryViewModel::performRename() {
    if (m_display.kind != DisplayKind::userLuts) {
        clearRename(); // names change only in the user's own folder
        return;
    }
    if (!m_lutToRename || !m_lutToRename->lut)
        return;
    const auto fileName = m_lutToRename->lut->path.filename().string();
    const auto name = trimmed(m_renameText);
    // Serves both failure paths. The reload callback takes a copy, because this function may have
    // returned by the time it runs.
    const auto fail = [this](const Error& error) {
        VELISTO_LOG_ERROR("Failed to rename LUT: ", error.description);
        std::cerr << "Failed to rename LUT: " << error.description << "\n";
        clearRename();
        m_store.onError.send(error); // the app's one alert
    };
    // A name of only white space reaches the loader as no name, not as an empty string.
    if (auto renamed =
            m_store.loader().renameLut(fileName, name.empty() ? std::nullopt : std::optional(name));
        !renamed) {
        fail(renamed.error());
        return;
    }
    // The store's own reload comes first, since the strip is built from the store's lists. The
    // callback may run after the model is gone, so the flag is checked before `fail` or any member
    // is used.
    m_store.reloadLUTs([this, alive = m_alive, fail](Expected<void> reloaded) {
        if (!*alive)
            return;
        // The loader's rename has already succeeded here; only the store's reload did not.
        if (!reloaded) {
            fail(reloaded.error());
            return;
        }
        // reload() only queues the rebuild, so the rename state is cleared first and the strip is
        // rebuilt afterwards.
        reload();
        clearRename();
    });
}

void LutGalleryViewModel::removeLut(const std::optional<std::filesystem::path>& url) {
    // The second argument is the LUT's present state, as in menuAction(), so true takes it off the
    // favourites.
    if (m_display.kind == DisplayKind::favorites)
        m_store.setFavorite(url, true); // the LUT stays in the library
    else
        m_store.deleteLut(url);
}

void LutGalleryViewModel::removeLut(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_storedLuts.size())
        return;
    const auto& item = m_storedLuts[index];
    removeLut(item.lut ? std::optional(item.lut->path) : std::nullopt);
}

// ---- Card menu ---------------------------------------------------------------

QVariantList LutGalleryViewModel::menuEntries(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_storedLuts.size())
        return {};
    const auto& item = m_storedLuts[index];
    const bool favorite = m_store.isFavorite(item.lut ? std::optional(item.lut->path) : std::nullopt);
    QVariantList entries;
    entries.push_back(favorite ? menuEntry("favorite", localized("Unfavorite"), "star.fill")
                               : menuEntry("favorite", localized("Favorite"), "star"));
    entries.push_back(menuEntry("export", localized("Export"), "custom.cube.rectangle.stack"));
    if (m_display.kind == DisplayKind::userLuts)
        entries.push_back(menuEntry("rename", localized("Rename"), "pencil"));
    // The action stays "delete" under either title; removeLut() looks at the display to decide
    // what it means.
    entries.push_back(menuEntry("delete",
                                localized(m_display.kind == DisplayKind::favorites ? "Unfavorite" : "Delete"),
                                "trash", true));
    return entries;
}

void LutGalleryViewModel::menuAction(int index, const QString& action) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_storedLuts.size())
        return;
    const auto item = m_storedLuts[index];
    const auto url = item.lut ? std::optional(item.lut->path) : std::nullopt;
    // An action that matches none of these keys does nothing.
    if (action == "favorite")
        m_store.setFavorite(url, m_store.isFavorite(url));
    else if (action == "rename")
        beginRename(item);
    else if (action == "delete")
        removeLut(url);
    else if (action == "export")
        prepareExport(item);
}

void LutGalleryViewModel::prepareExport(const VSModels::LUTListValue& item) {
    if (!item.lut)
        return;
    // The earlier export's copy is removed first, so repeated exports do not pile up files.
    clearExport();
    NamedShareFile file(item.lut->path, item.lut->lutName);
    file.makeTransfer(); // a failed copy is logged there; the export then stays without a copy
    m_exportURL = std::move(file);
    // Without a copy, m_exportURL is set but sharePresented() stays false. With one, the service
    // is given the file before shareChanged is emitted, so it is ready when QML reacts.
    if (const auto& copy = m_exportURL->exportedURL())
        m_shareService.share(QUrl::fromLocalFile(QString::fromStdString(copy->string())),
                             QString::fromStdString(m_exportURL->linkMetadata(std::nullopt).title));
    emit shareChanged();
}

void LutGalleryViewModel::clearExport() {
    if (!m_exportURL || !m_exportURL->exportedURL())
        return;
    const std::filesystem::path copy = *m_exportURL->exportedURL();
    std::error_code ignored;
    // The file goes before its folder, because std::filesystem::remove refuses a folder that still
    // has content. Errors are ignored, and the export is forgotten even if the copy stays on disk.
    std::filesystem::remove(copy, ignored);
    std::filesystem::remove(copy.parent_path(), ignored); // its share folder, when nothing else is left in it
    m_exportURL.reset();
    emit shareChanged();
}

// ---- Card size ---------------------------------------------------------------

QSizeF LutGalleryViewModel::cardSize(QSizeF photo, int count, std::optional<double> containerWidth,
                                     double spacing, double maxImageHeight, double minImageHeight) {
    // The floor of 1 avoids a division by zero for a photo of no height.
    const double ratio = photo.width() / std::max(photo.height(), 1.0);
    double height = maxImageHeight;
    double width = height * ratio;
    // Fewer than two cards, an unknown width or a width of 10 or less keeps the full height.
    if (count >= 2 && containerWidth && *containerWidth > 10) {
        // Example: a 300 x 200 photo, 4 cards, width 630, spacing 10, maximum height 200. The gaps
        // take 30 and leave 600, the cards want 4 * 300 = 1200, so the height becomes 200 * 600 /
        // 1200 = 100 and the width 150. The floor of 1 keeps the height positive when the gaps
        // alone exceed the container.
        const double room = std::max(*containerWidth - spacing * (count - 1), 1.0);
        if (room < width * count) {
            height = maxImageHeight * room / (width * count);
            // The minimum wins over fitting: with a minimum of 120 the cards above become 180 x
            // 120 and need 750, more than the 630 there is.
            if (height <= minImageHeight)
                height = minImageHeight;
            width = height * ratio;
        }
    }
    return {width, height};
}

QSizeF LutGalleryViewModel::cardSize(double containerWidth, double spacing, double maxImageHeight,
                                     double minImageHeight) const {
    // A width of zero or less counts as unknown, which gives full-height cards. The count is that
    // of the last rebuild, so sizes can change after each one.
    return cardSize(inputImageSize(), static_cast<int>(m_storedLuts.size()),
                    containerWidth > 0 ? std::optional(containerWidth) : std::nullopt, spacing,
                    maxImageHeight, minImageHeight);
}

} // namespace velisto
