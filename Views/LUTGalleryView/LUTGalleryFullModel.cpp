#include "Views/LUTGalleryView/LUTGalleryFullModel.h"

#include "Platform/ImageCore/Image.h"
#include "Services/Media/PreviewImage.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <QPointF>
#include <QVariantMap>

namespace velisto {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string caption(const LUTValue& lut) {
    return lut.lutName ? *lut.lutName : lut.path.stem().string();
}

QVariantList lutRows(const std::vector<LUTValue>& luts) {
    QVariantList rows;
    for (const auto& lut : luts)
        rows << QVariantMap{{"path", qs(lut.path.string())}, {"name", qs(caption(lut))}};
    return rows;
}

} // namespace

LUTGalleryFullModel::LUTGalleryFullModel(LutGalleryFullViewModel& viewModel, VelistoStore& store,
                                         QObject* parent)
    : QObject(parent), m_viewModel(viewModel), m_store(store), m_previewReloadToken(qs(makeUUIDString())) {
    connect(&m_viewModel, &LutGalleryFullViewModel::foldersChanged, this,
            &LUTGalleryFullModel::sectionsChanged);
    m_subscriptions.add(m_store.onDashboardImageChanged.connect([this] { previewImageChanged(); }));
}

QVariantList LUTGalleryFullModel::sections() const {
    QVariantList sections;
    for (const auto& folder : m_viewModel.folders()) {
        QVariantList subfolders;
        for (const auto& sub : folder.folders)
            subfolders << QVariantMap{
                {"id", qs(sub.id)}, {"name", qs(sub.name)}, {"luts", lutRows(sub.luts)}};
        sections << QVariantMap{{"id", qs(folder.id)},
                                {"name", qs(folder.name)},
                                {"hasSubfolders", !folder.folders.empty()},
                                {"luts", lutRows(folder.luts)},
                                {"subfolders", subfolders}};
    }
    return sections;
}

void LUTGalleryFullModel::appeared() {
    // Every opening is a new screen over the library as it is now, so a LUT
    // added, renamed or removed since the last opening shows as it is.
    // A failure leaves the folders as they were.
    VELISTO_LOG_IF_FAILED(m_viewModel.loadFolders(), "The LUT folders could not be reloaded");
    setShowingCursors(false);
    closeSelection();
}

std::optional<LUTValue> LUTGalleryFullModel::findLut(const std::string& path) const {
    for (const auto& folder : m_viewModel.folders())
        for (const auto& each : folder.allFolders())
            for (const auto& lut : each.luts)
                if (lut.path.string() == path)
                    return lut;
    return std::nullopt;
}

LutImageViewViewModel* LUTGalleryFullModel::cell(const QString& path) {
    const std::string key = path.toStdString();
    if (auto found = m_cells.find(key); found != m_cells.end())
        return found->second;
    const auto lut = findLut(key);
    if (!lut)
        return nullptr;
    const auto& photo = m_viewModel.inputImage();
    VSModels::LUTListValue value{lut->path.string(), *lut, photo ? Image::fromBuffer(photo) : Image::empty(),
                                 nullptr};
    auto* made = new LutImageViewViewModel(std::move(value), m_viewModel.renderer(), photo, this);
    m_cells.emplace(key, made);
    return made;
}

void LUTGalleryFullModel::select(const QString& path) {
    if (path == m_selectedPath)
        return;
    m_selectedPath = path;
    emit selectionChanged();
}

void LUTGalleryFullModel::setShowingCursors(bool showing) {
    if (showing == m_showingCursors)
        return;
    m_showingCursors = showing;
    emit cursorsChanged();
}

bool LUTGalleryFullModel::showThumbnailPicker() const {
    return AppSettings::lutGalleryFullShowThumbnailPicker().value();
}

void LUTGalleryFullModel::setShowThumbnailPicker(bool show) {
    if (show == showThumbnailPicker())
        return;
    AppSettings::lutGalleryFullShowThumbnailPicker().setValue(show);
    emit settingsChanged();
}

QString LUTGalleryFullModel::layoutModeRaw() const {
    return qs(AppSettings::lutGalleryFullLayoutMode().value());
}

void LUTGalleryFullModel::setLayoutModeRaw(const QString& raw) {
    if (raw == layoutModeRaw())
        return;
    AppSettings::lutGalleryFullLayoutMode().setValue(raw.toStdString());
    emit settingsChanged();
}

GalleryLayoutMode LUTGalleryFullModel::layoutMode() const {
    return galleryLayoutModeFromRaw(AppSettings::lutGalleryFullLayoutMode().value());
}

bool LUTGalleryFullModel::isFavorite(const QString& path) const {
    return m_store.isFavorite(std::filesystem::path(path.toStdString()));
}

void LUTGalleryFullModel::toggleFavorite(const QString& path) {
    const std::optional<std::filesystem::path> url = std::filesystem::path(path.toStdString());
    m_store.setFavorite(url, m_store.isFavorite(url));
}

void LUTGalleryFullModel::exportLut(const QString& path) {
    if (auto* item = cell(path))
        m_viewModel.prepareExport(item->value());
}

QVariantMap LUTGalleryFullModel::columns(double availableWidth, double spacing) const {
    const auto columns = galleryFullColumns(layoutMode(), availableWidth, spacing);
    return {{"count", columns.count}, {"width", columns.fixedWidth.value_or(0)}};
}

QPointF LUTGalleryFullModel::swipeFollow(QPointF current, QPointF translation) const {
    const auto next = swipeToDismissFollow({current.x(), current.y()}, {translation.x(), translation.y()});
    return {next.width, next.height};
}

bool LUTGalleryFullModel::swipeDismisses(QPointF offset) const {
    return swipeToDismissReleaseDismisses({offset.x(), offset.y()});
}

void LUTGalleryFullModel::previewImageChanged() {
    auto photo = currentPreviewImage();
    m_viewModel.setInputImage(photo && !photo->empty() ? photo : nullptr);
    for (auto& [path, made] : m_cells)
        made->deleteLater();
    m_cells.clear();
    m_previewReloadToken = qs(makeUUIDString());
    emit sectionsChanged();
    closeSelection();
}

} // namespace velisto
