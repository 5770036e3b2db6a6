#pragma once

#include "CoreFolder/Masks/MaskLayersRender.h"
#include "GradingTools/Store/ControlUpdates.h"
#include "TuCommon/Signal.h"

#include <memory>
#include <string>

namespace velisto {

class VideoControllerViewModel;

// Where the edits of the filter panels reach the preview and the undo
// history: the classic tool area, the bottom tool bar and the compact
// screen all report here, on one contract. A report with true means an edit
// is in progress and may repeat; false means it is finished and may come
// without a preceding true. A selection (a channel, a tab) never reports.
// The control has already written the value into the store when it reports.
//
// Holds the view model weakly: reports after the editor closed do nothing.
// Main thread only.
class EditReportHandler {
public:
    explicit EditReportHandler(std::weak_ptr<VideoControllerViewModel> viewModel);

    // Every report re-renders (debounced for a still); a finished one hides
    // the full-mask overlays and records one undo step.
    void handleSliderUpdate(const SliderConfigUpdate& update);
    void handleEditing(bool isEditing);
    // A mask change event: one undo step per event id, however many
    // listeners receive it, then a forced re-render.
    void handleMaskChange(const std::string& eventID);
    // A drag of an on-canvas mask control re-renders; its end records one
    // undo step under the drag's event id.
    void handleMaskMovement(const MaskMovingInfo& info);
    // Editing the colour qualifier of a mask: its end records, then every
    // report re-renders.
    void handleQualifierEditing(bool isEditing);

    // The subscriptions of the section showing the panels; it holds them as
    // long as it is shown.
    [[nodiscard]] Subscription subscribeToMaskChanges();
    [[nodiscard]] Subscription subscribeToMaskMovements();

private:
    std::weak_ptr<VideoControllerViewModel> m_viewModel;
};

} // namespace velisto
