#pragma once

#include "CoreFolder/Editor/EditorMediaTypes.h"
#include "CoreFolder/Masks/MaskTypes.h"
#include "TuCommon/Error.h"
#include "TuCommon/Signal.h"
#include "Views/CompactEditor/Editor/CompactEditorRules.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace velisto {

// What the classic editor screen reads of and asks of the open edit: the
// media view model, its render controller and mask layers, and the crop
// editor that opens on a payload. classicEditorTarget() makes it for a real
// editor; tests give a recording one. Main thread.
class ClassicEditorTarget {
public:
    // Where the LUT export sheet takes its picture from.
    using LutExportSource = velisto::LutExportSource;

    virtual ~ClassicEditorTarget() = default;

    // ---- State (onChange tells of any change) -------------------------------
    [[nodiscard]] virtual Subscription onChange(std::function<void()> callback) const = 0;
    virtual EditorLayoutType layoutState() const = 0;
    virtual bool ready() const = 0;
    // An automatic edit run hides everything but the preview.
    virtual bool hideUIForAutoRun() const = 0;
    virtual std::size_t mediaCount() const = 0;
    virtual int currentIndex() const = 0;
    virtual bool currentIsVideo() const = 0;
    virtual bool hasVideoPlayer() const = 0;
    virtual bool hasOriginalImage() const = 0;
    virtual bool splitEnabled() const = 0;
    virtual std::size_t historyCount() const = 0;
    virtual bool undoStackEmpty() const = 0;
    virtual bool hasNoEdits() const = 0;
    virtual int baselineHistoryDepth() const = 0;
    // The crop of the store being edited has a rectangle.
    virtual bool isCropActive() const = 0;
    // The kind of the selected mask, or none.
    virtual std::optional<MaskType::Kind> selectedMaskKind() const = 0;

    // ---- Intents ----------------------------------------------------------------
    virtual void setLayoutState(EditorLayoutType layout) = 0;
    virtual void setSplitEnabled(bool enabled) = 0;
    virtual void refreshPreview(bool force) = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Empties undo and redo and puts the default filters back.
    virtual void reset() = 0;
    virtual void applyEdits() = 0;
    // Prepares the crop payload of the current edit and opens the crop editor on it.
    virtual void openCrop() = 0;
    // Applies the smart crop at once or opens the crop editor on it.
    virtual void smartCrop(bool applyImmediately) = 0;
    virtual void saveAsPreset(std::function<void(Expected<void>)> done) = 0;
    virtual void resetColorToolDisplayModes() = 0;
    virtual void pauseVideo() = 0;
    // Into the editor's one alert.
    virtual void showError(const Error& error) = 0;
};

} // namespace velisto
