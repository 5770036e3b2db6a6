#pragma once

// The state of the classic panel's LUT list: the applied LUTs of the open
// edit (the classic set's `luts`, each found again in the loaded-LUT store),
// which of them has its intensity being edited, and the taps that apply a
// folder's LUT or remove an applied one. Everything shown is read from the
// editor; the list keeps only `selected` and the editing state. Plain C++,
// main thread only.
//
// A row is identified by its entry's id followed by its position, so the
// same LUT applied twice gives two rows. The editing state names a row by
// the LUT's path text and its position.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "GradingTools/Values/LUTValue.h"
#include "Platform/ImageCore/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class VideoControllerViewModel;

class LutFiltersList {
public:
    struct Row {
        std::string rowID; // the entry's id and the position
        int index = 0;
        UniqueLUTValue entry;
        bool isEditing = false;
    };

    // `onChange` runs after every intensity change (the host re-renders);
    // `onStartEdit` gets "editView" when editing starts (the host scrolls
    // to the slider).
    LutFiltersList(VideoControllerViewModel& player, std::shared_ptr<LoadedLutsStore> lutsStore,
                   std::function<void()> onChange = {},
                   std::function<void(const std::string&)> onStartEdit = {});

    bool selected() const { return m_selected; }
    // selected = the classic set holds at least one LUT. Returns whether it changed.
    bool updateSelected();
    const std::optional<std::string>& editID() const { return m_editID; }
    const std::optional<int>& editIDIndex() const { return m_editIDIndex; }

    // One row per applied LUT that the loaded-LUT store knows, in order.
    std::vector<Row> appliedRows() const;
    bool isEditing(const UniqueLUTValue& entry, int index) const;
    // The intensity slider shows while the edited position holds the
    // edited LUT.
    bool sliderVisible() const;
    // The edited LUT's intensity; 1.0 when its position is gone.
    double sliderValue() const;

    // Applies a LUT of the chosen folder: ignored while a LUT loads. The load
    // is marked (loadingLUTID) before this returns, so a second tap in the
    // same turn is ignored too. Returns whether a load started.
    bool applyFolderLut(const LUTValue& lut, ImagePtr image = nullptr);
    void toggleEditing(const UniqueLUTValue& entry, int index, bool isEditing);
    // Writes the intensity when the position exists; calls onChange always.
    void setIntensity(double value, std::optional<int> index);
    // Removes the LUT at `index` when it is still the entry's LUT. Removing
    // at or before the edited position ends the editing, so the slider
    // never moves on to another copy of the LUT.
    void removeLut(const UniqueLUTValue& entry, int index);

    // Called after every change of `selected` or of the editing state.
    std::function<void()> onStateChanged;

private:
    void stateChanged();

    VideoControllerViewModel& m_player;
    std::shared_ptr<LoadedLutsStore> m_lutsStore;
    std::function<void()> m_onChange;
    std::function<void(const std::string&)> m_onStartEdit;
    bool m_selected = false;
    std::optional<std::string> m_editID;
    std::optional<int> m_editIDIndex;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~LutFiltersList() { *m_alive = false; }
    LutFiltersList(const LutFiltersList&) = delete;
    LutFiltersList& operator=(const LutFiltersList&) = delete;
};

} // namespace velisto
