#include "Views/LutPicker/LUTSelectionPanelModel.h"

#include "TuCommon/Views/MenuContentList.h"
#include "Views/LutPicker/LutPickerRules.h"

namespace velisto {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

LUTSelectionPanelModel::LUTSelectionPanelModel(LutPicker::Dependencies dependencies, bool isPad,
                                               QObject* parent)
    : FilterPanelModel(parent), m_isPad(isPad), m_picker(std::move(dependencies)),
      m_intensity(new AdjustControlItemModel(this)) {
    m_pickerChanges = m_picker.onChange([this](LutPicker::Change change) { changed(change); });
}

LUTSelectionPanelModel::~LUTSelectionPanelModel() {
    m_pickerChanges.cancel();
}

void LUTSelectionPanelModel::setContext(const FilterPanelContext& context) {
    const bool environmentChanged = !(context.environment == m_context.environment);
    m_context = context;
    // Bound through the context of the moment, so a rebuild mid-write is harmless.
    m_picker.setContext(
        {[this] { return caseAdapter<payload::Luts>(m_context.filter).get(); },
         [this](const payload::Luts& written) {
             const Binding<payload::Luts> binding = caseAdapter<payload::Luts>(m_context.filter);
             binding.set(written);
         }},
        [this](bool isEditing) {
            if (const auto onEdit = m_context.onEdit)
                onEdit(isEditing);
        },
        [this] { return m_context.lutConfig ? m_context.lutConfig() : LutRenderConfig{}; });
    if (environmentChanged || !m_intensityConfigured) {
        m_intensityConfigured = true;
        configureIntensity();
        emit layoutChanged();
    }
    refresh();
}

void LUTSelectionPanelModel::configureIntensity() {
    AdjustControlItemModel::Options options;
    options.onEditingChanged = [this](bool isEditing) {
        if (const auto onEdit = m_context.onEdit)
            onEdit(isEditing);
    };
    options.autoEditSliderType = AutoEditSliderType::lutIntensity;
    options.colorGradeRadius = 220;
    options.environment = m_context.environment;
    m_intensity->configure(m_picker.intensityBinding(), std::move(options));
}

void LUTSelectionPanelModel::refresh() {
    if (!m_context.filter.get)
        return;
    const payload::Luts now = m_picker.value();
    if (now == m_shown)
        return;
    const bool orderChanged = now.sortOption != m_shown.sortOption;
    m_shown = now;
    m_intensity->refresh();
    emit stackChanged();
    if (orderChanged) {
        emit sortOrderChanged();
        emit folderChanged();
    }
}

void LUTSelectionPanelModel::changed(LutPicker::Change change) {
    switch (change) {
    case LutPicker::Change::stack:
        m_intensity->refresh();
        emit stackChanged();
        break;
    case LutPicker::Change::thumbnails:
        for (auto& [path, cell] : m_cells)
            cell->deleteLater();
        m_cells.clear();
        emit stackChanged();
        emit folderChanged();
        break;
    case LutPicker::Change::folder:
    case LutPicker::Change::loading:
    case LutPicker::Change::menu:
        emit folderChanged();
        break;
    }
}

LutImageViewViewModel* LUTSelectionPanelModel::cell(const LUTValue& lut) {
    const std::string key = lut.path.string();
    if (const auto found = m_cells.find(key); found != m_cells.end())
        return found->second;
    const LutRenderConfig config = m_picker.config();
    VSModels::LUTListValue value;
    value.id = key;
    value.lut = lut;
    auto* made = new LutImageViewViewModel(std::move(value), config.renderer, config.thumbnail, this);
    m_cells.emplace(key, made);
    return made;
}

QVariantList LUTSelectionPanelModel::stack() {
    QVariantList chips;
    for (const payload::Luts::Data& entry : m_picker.value().luts)
        chips.push_back(QVariantMap{
            {"id", qs(entry.id)},
            {"displayName", qs(entry.lut.displayName())},
            {"opacity", chipOpacity(entry.intensity)},
            {"isEditing", m_picker.editingLutId() == entry.id},
            {"cell", QVariant::fromValue(static_cast<QObject*>(cell(entry.lut)))},
        });
    return chips;
}

bool LUTSelectionPanelModel::hasStack() const {
    return !m_picker.value().luts.empty();
}

QVariantList LUTSelectionPanelModel::folderLuts() {
    QVariantList cells;
    for (const LUTValue& lut : m_picker.folderLuts())
        cells.push_back(QVariantMap{
            {"path", qs(lut.path.string())},
            {"displayName", qs(lut.displayName())},
            {"loading", m_picker.loadingLuts().contains(lut.path.string())},
            {"cell", QVariant::fromValue(static_cast<QObject*>(cell(lut)))},
        });
    return cells;
}

bool LUTSelectionPanelModel::hasFolderLuts() const {
    return !m_picker.folderLuts().empty();
}

QString LUTSelectionPanelModel::folderTitle() const {
    return qs(m_picker.folderTitle());
}

QString LUTSelectionPanelModel::folderId() const {
    return m_picker.currentLuts() ? qs(m_picker.currentLuts()->id) : QString();
}

QVariantList LUTSelectionPanelModel::folderMenu() const {
    return menuContentList(m_picker.folderMenu());
}

QVariantList LUTSelectionPanelModel::lutMenu() const {
    return menuContentList(m_picker.lutMenu());
}

QString LUTSelectionPanelModel::reloadMenuID() const {
    return qs(m_picker.reloadMenuID());
}

QString LUTSelectionPanelModel::editingLutId() const {
    return m_picker.editingLutId() ? qs(*m_picker.editingLutId()) : QString();
}

bool LUTSelectionPanelModel::showsIntensity() const {
    return m_picker.editingEntry().has_value();
}

double LUTSelectionPanelModel::thumbnailWidth(const QString& context, double containerWidth) const {
    const LutThumbnailContext kind = context == QLatin1String("small") ? LutThumbnailContext::small
                                     : context == QLatin1String("selectedState")
                                         ? LutThumbnailContext::selectedState
                                         : LutThumbnailContext::big;
    return velisto::thumbnailWidth(kind, containerWidth, m_isPad);
}

void LUTSelectionPanelModel::appeared() {
    m_picker.appeared();
}

void LUTSelectionPanelModel::tapLut(const QString& path) {
    for (const LUTValue& lut : m_picker.folderLuts())
        if (lut.path.string() == path.toStdString()) {
            m_picker.handleLutSelection(lut);
            return;
        }
}

void LUTSelectionPanelModel::chooseMenuItem(const QString& id, bool isLutList) {
    m_picker.handleMenuSelection({id.toStdString(), {}, std::nullopt}, isLutList);
}

void LUTSelectionPanelModel::removeLut(const QString& id) {
    m_picker.removeLut(id.toStdString());
}

void LUTSelectionPanelModel::toggleEditing(const QString& id) {
    m_picker.toggleEditing(id.toStdString());
}

void LUTSelectionPanelModel::finishEditing() {
    m_picker.finishEditing();
}

} // namespace velisto
