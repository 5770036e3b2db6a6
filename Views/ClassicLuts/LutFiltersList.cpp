/*
 * Answers the panel's questions about the applied LUTs by reading the render controller's classic
 * filters each time. Adding and removing go through the player's applyLUT, whose callback
 * refreshes the selected flag, while an intensity is written straight into the filters. Changes to
 * the flag or the editing state are announced through stateChanged().
 */
#include "Views/ClassicLuts/LutFiltersList.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "TuCommon/Uuid.h"

namespace velisto {

LutFiltersList::LutFiltersList(VideoControllerViewModel& player, std::shared_ptr<LoadedLutsStore> lutsStore,
                               std::function<void()> onChange,
                               std::function<void(const std::string&)> onStartEdit)
    : m_player(player), m_lutsStore(std::move(lutsStore)), m_onChange(std::move(onChange)),
      m_onStartEdit(std::move(onStartEdit)) {}

void LutFiltersList::stateChanged() {
    if (onStateChanged)
        onStateChanged();
}

bool LutFiltersList::updateSelected() {
    const bool selected = !m_player.renderController().filtersV1().luts.empty();
    // Only a change between empty and not empty is announced: a second LUT added to the first
    // returns false here.
    if (selected == m_selected)
        return false;
    m_selected = selected;
    stateChanged();
    return true;
}

std::vector<LutFiltersList::Row> LutFiltersList::appliedRows() const {
    std::vector<Row> rows;
    if (!m_lutsStore)
        return rows;
    const auto& luts = m_player.renderController().filtersV1().luts;
    for (std::size_t i = 0; i < luts.size(); ++i) {
        auto entry = m_lutsStore->findFilter(luts[i].path);
        // A LUT the store doesn't know gets no row, yet the others keep their position in the
        // applied set. With the second of three unknown, the rows have the indexes 0 and 2, so an
        // index must not be used to address the returned vector.
        if (!entry)
            continue;
        const int index = static_cast<int>(i);
        Row row{entry->id + std::to_string(index), index, *entry, false};
        row.isEditing = isEditing(row.entry, index);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool LutFiltersList::isEditing(const UniqueLUTValue& entry, int index) const {
    return m_editID && *m_editID == entry.lut.id && m_editIDIndex && *m_editIDIndex == index;
}

bool LutFiltersList::sliderVisible() const {
    if (!m_editID || !m_editIDIndex)
        return false;
    const auto& luts = m_player.renderController().filtersV1().luts;
    // The applied set can change while the editing state stays, so the position is checked against
    // the current size before its path is compared.
    const int index = *m_editIDIndex;
    return index >= 0 && index < static_cast<int>(luts.size()) &&
           luts[static_cast<std::size_t>(index)].path.lexically_normal().string() == *m_editID;
}

double LutFiltersList::sliderValue() const {
    const auto& luts = m_player.renderController().filtersV1().luts;
    if (!m_editIDIndex || *m_editIDIndex < 0 || *m_editIDIndex >= static_cast<int>(luts.size()))
        return 1.0;
    return luts[static_cast<std::size_t>(*m_editIDIndex)].intensity;
}

bool LutFiltersList::applyFolderLut(const LUTValue& lut, ImagePtr image) {
    if (m_player.loadingLUTID())
        return false;
    UniqueLUTValue placement;
    placement.lut.id = lut.id();
    placement.lut.lut = lut;
    placement.lut.image = std::move(image);
    placement.intensity = 1.0;
    placement.id = makeUUIDString();
    // Called directly, never from a posted task: applyLUT marks the load
    // before it returns, which is what keeps a second tap out.
    m_player.applyLUT(placement, -1, true, [this, alive = m_alive] {
        // The callback shares ownership of the flag, which the destructor sets to false, so a load
        // that finishes after the list is gone doesn't touch it.
        if (*alive)
            updateSelected();
    });
    return true;
}

void LutFiltersList::toggleEditing(const UniqueLUTValue& entry, int index, bool isEditing) {
    // `isEditing` is the row's state before the tap: true closes the editing, false moves it to
    // this row, replacing any other. The new state is announced before onStartEdit asks the host
    // to scroll.
    if (isEditing) {
        m_editIDIndex.reset();
        m_editID.reset();
        stateChanged();
        return;
    }
    m_editIDIndex = index;
    m_editID = entry.lut.id;
    stateChanged();
    if (m_onStartEdit)
        m_onStartEdit("editView");
}

void LutFiltersList::setIntensity(double value, std::optional<int> index) {
    // The filters are copied, changed and handed back whole, so the controller receives the new
    // intensity through its setter.
    Filters filters = m_player.renderController().filtersV1();
    if (index && *index >= 0 && *index < static_cast<int>(filters.luts.size())) {
        filters.luts[static_cast<std::size_t>(*index)].intensity = value;
        m_player.renderController().setFiltersV1(std::move(filters));
    }
    if (m_onChange)
        m_onChange();
}

void LutFiltersList::removeLut(const UniqueLUTValue& entry, int index) {
    const auto& luts = m_player.renderController().filtersV1().luts;
    const bool removes = index >= 0 && index < static_cast<int>(luts.size()) && entry.lut.lut &&
                         luts[static_cast<std::size_t>(index)].id() == entry.lut.lut->id();
    // Removing an earlier LUT shifts the later ones down, which would leave the edited index on
    // the wrong one. With position 2 edited, removing 0 or 2 ends the editing and removing 3 keeps
    // it. A stale entry that no longer matches its position leaves the editing as it is.
    if (removes && m_editIDIndex && index <= *m_editIDIndex) {
        m_editID.reset();
        m_editIDIndex.reset();
        stateChanged();
    }
    m_player.applyLUT(entry, index, false, [this, alive = m_alive] {
        if (*alive)
            updateSelected();
    });
}

} // namespace velisto
