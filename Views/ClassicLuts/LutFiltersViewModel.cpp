/*
 * Connects the LUT list and the player to the QML view: their change callbacks become signals, and
 * their values become strings and maps. Calls from the view name an applied LUT by its position,
 * which is looked up again in the current rows before it reaches the list. A newly selected LUT is
 * also remembered until its row exists, and the view is then told to scroll there.
 */
#include "Views/ClassicLuts/LutFiltersViewModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Luts/Views/LutImageViewViewModel.h"

namespace velisto {

// The list keeps a plain reference to the player, so m_player has to be set before m_list and must
// hold the player for as long as the list lives.
LutFiltersViewModel::LutFiltersViewModel(std::shared_ptr<VideoControllerViewModel> player,
                                         std::shared_ptr<LoadedLutsStore> lutsStore, LUTRender* renderer,
                                         std::shared_ptr<const PixelBuffer> sample, QObject* parent)
    : QObject(parent), m_player(std::move(player)), m_lutsStore(lutsStore), m_renderer(renderer),
      m_sample(std::move(sample)),
      m_list(
          *m_player, std::move(lutsStore), [this] { emit changed(); },
          [this](const std::string& id) { emit startEdit(QString::fromStdString(id)); }) {
    // Rows carry their own editing flag, so a change of the editing state means new rows too.
    m_list.onStateChanged = [this] {
        emit stateChanged();
        emit rowsChanged();
        scrollToPendingRow();
    };
    m_subscriptions.add(m_player->renderController().onChange([this](RenderControllerProperty property) {
        if (property == RenderControllerProperty::filtersID) {
            // updateSelected() signals only when the flag flips, so rowsChanged is emitted here as
            // well: a second LUT changes the rows but not the flag.
            m_list.updateSelected();
            emit rowsChanged();
            scrollToPendingRow();
        }
    }));
    m_subscriptions.add(m_player->onChange([this](VideoControllerProperty property) {
        switch (property) {
        case VideoControllerProperty::selectedLUTFolder:
            emit folderChanged();
            break;
        case VideoControllerProperty::loadingLUTID:
            emit loadingChanged();
            break;
        case VideoControllerProperty::lastSelectedLUT:
            // The editor publishes the id before the list takes the new
            // entry in: the scroll waits for the row.
            m_pendingScroll = m_player->lastSelectedLUT();
            // The count from before the new entry arrives shows later whether the list has grown:
            // with 2 rows now, a third one is the LUT just added.
            m_rowsWhenSelected = m_list.appliedRows().size();
            scrollToPendingRow();
            break;
        default:
            break;
        }
    }));
}

LutFiltersViewModel::~LutFiltersViewModel() = default;

// Runs after each change that may bring the awaited row and leaves the request pending until one
// fits. A row with the awaited id wins; otherwise the last row is taken, but only if there are
// more rows than at selection time.
void LutFiltersViewModel::scrollToPendingRow() {
    if (!m_pendingScroll)
        return;
    // lastSelectedLUT holds the id of the LUT just applied, which a row
    // carries only while its LUT is loaded once; a LUT added again is the
    // newest row, once the list has taken it in.
    const std::vector<LutFiltersList::Row> rows = m_list.appliedRows();
    const LutFiltersList::Row* target = nullptr;
    for (const auto& row : rows)
        if (row.entry.id == *m_pendingScroll)
            target = &row;
    if (!target && rows.size() > m_rowsWhenSelected)
        target = &rows.back();
    if (!target)
        return;
    // Cleared before the signal, so a handler that causes another row change doesn't make the view
    // scroll twice.
    m_pendingScroll.reset();
    emit scrollToRow(QString::fromStdString(target->rowID));
}

// `index` is the position in the applied set, the value that toggleEditing() and removeLut()
// expect back. `path` is empty for an entry without a LUT.
QVariantList LutFiltersViewModel::appliedRows() const {
    QVariantList rows;
    for (const auto& row : m_list.appliedRows()) {
        const VSModels::LUTListValue value{row.entry.lut.id, row.entry.lut.lut, nullptr, nullptr};
        rows.append(QVariantMap{
            {"rowID", QString::fromStdString(row.rowID)},
            {"index", row.index},
            {"displayName", QString::fromStdString(value.displayName())},
            {"isEditing", row.isEditing},
            {"path", row.entry.lut.lut ? QString::fromStdString(row.entry.lut.lut->id()) : QString()},
        });
    }
    return rows;
}

bool LutFiltersViewModel::hasFolder() const {
    return m_player->selectedLUTFolder().has_value();
}

QString LutFiltersViewModel::folderName() const {
    const auto& folder = m_player->selectedLUTFolder();
    return folder ? QString::fromStdString(folder->name) : QString();
}

// Keeps the folder's order, so an item's place in this list is the index applyFolderLut() takes.
QVariantList LutFiltersViewModel::folderLuts() const {
    QVariantList luts;
    if (const auto& folder = m_player->selectedLUTFolder())
        for (const LUTValue& lut : folder->luts)
            luts.append(QVariantMap{{"path", QString::fromStdString(lut.id())},
                                    {"displayName", QString::fromStdString(lut.displayName())}});
    return luts;
}

QString LutFiltersViewModel::loadingLUTID() const {
    const auto& loading = m_player->loadingLUTID();
    return loading ? QString::fromStdString(*loading) : QString();
}

QString LutFiltersViewModel::editID() const {
    return m_list.editID() ? QString::fromStdString(*m_list.editID()) : QString();
}

// The set may have been filled before the subscriptions were made, so the flag and the rows are
// refreshed here without waiting for a change.
void LutFiltersViewModel::appeared() {
    m_list.updateSelected();
    emit rowsChanged();
}

// Each path gets one cell, made on the first request and returned again afterwards, so a view that
// is rebuilt finds the same object. The LUT found at that first request is the one the cell keeps
// being returned with, even after another folder is chosen.
LutImageViewViewModel* LutFiltersViewModel::cell(const QString& path) {
    const std::string key = path.toStdString();
    if (const auto found = m_cells.find(key); found != m_cells.end())
        return found->second;
    LUTValue lut;
    lut.path = key;
    // The folder's record carries the LUT's name; the applied list has only the path.
    if (const auto& folder = m_player->selectedLUTFolder())
        for (const LUTValue& candidate : folder->luts)
            if (candidate.id() == key)
                lut = candidate;
    auto* cell = new LutImageViewViewModel(VSModels::LUTListValue{key, lut, nullptr, nullptr}, m_renderer,
                                           m_sample, this);
    m_cells.emplace(key, cell);
    return cell;
}

bool LutFiltersViewModel::applyFolderLut(int folderIndex) {
    const auto& folder = m_player->selectedLUTFolder();
    // The view's index may come from a folder that has since been replaced, so it is checked
    // against the current one.
    if (!folder || folderIndex < 0 || folderIndex >= static_cast<int>(folder->luts.size()))
        return false;
    // A copy stays valid even if the selected folder changes during the call.
    const LUTValue lut = folder->luts[static_cast<std::size_t>(folderIndex)];
    return m_list.applyFolderLut(lut, m_player->inputOriginalImage());
}

// Compares the stored index, not the place in the vector, since rows can be missing in between. A
// position without a row gives none, and the toggle or removal that asked does nothing.
std::optional<LutFiltersList::Row> LutFiltersViewModel::rowAt(int index) const {
    for (auto& row : m_list.appliedRows())
        if (row.index == index)
            return row;
    return std::nullopt;
}

void LutFiltersViewModel::toggleEditing(int index) {
    if (const auto row = rowAt(index))
        m_list.toggleEditing(row->entry, row->index, row->isEditing);
}

void LutFiltersViewModel::removeLut(int index) {
    if (const auto row = rowAt(index))
        m_list.removeLut(row->entry, row->index);
}

// Goes to the row being edited. With none, the list writes no intensity but still runs its
// callback, so changed() is emitted.
void LutFiltersViewModel::setIntensity(double value) {
    m_list.setIntensity(value, m_list.editIDIndex());
}

} // namespace velisto
