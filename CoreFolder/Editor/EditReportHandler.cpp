/*
 * Turns reports from editing controls into preview refreshes and undo records on the view model.
 * Slider reports pass through handleEditing, while mask events carry an event id into the history.
 * The two subscribe methods route the global mask signals into the same handlers, so direct calls
 * and signals behave alike.
 */
#include "CoreFolder/Editor/EditReportHandler.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "TuCommon/Logger.h"

namespace velisto {

EditReportHandler::EditReportHandler(std::weak_ptr<VideoControllerViewModel> viewModel)
    : m_viewModel(std::move(viewModel)) {}

void EditReportHandler::handleSliderUpdate(const SliderConfigUpdate& update) {
    handleEditing(update.isEditing);
}

void EditReportHandler::handleEditing(bool isEditing) {
    // The locked pointer is held to the end of the call, so the view model cannot be destroyed
    // between the refresh and the history record.
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    viewModel->refreshPreview(false);
    if (isEditing)
        return;
    RenderController& controller = viewModel->renderController();
    controller.maskLayersRender().hideFullMaskOverlays();
    // No event id goes with this record, unlike the mask handlers, which pass theirs as the last
    // argument.
    controller.recordHistory(false, std::nullopt, std::nullopt);
}

void EditReportHandler::handleMaskChange(const std::string& eventID) {
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    viewModel->renderController().recordHistory(false, std::nullopt, eventID);
    viewModel->refreshPreview(true);
}

void EditReportHandler::handleMaskMovement(const MaskMovingInfo& info) {
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    viewModel->refreshPreview(false);
    if (info.isMoving)
        return;
    VELISTO_LOG_DEBUG("Mask layers reloaded: false");
    viewModel->renderController().recordHistory(false, std::nullopt, info.eventID);
}

void EditReportHandler::handleQualifierEditing(bool isEditing) {
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    if (!isEditing)
        viewModel->renderController().recordHistory(false, std::nullopt, std::nullopt);
    viewModel->refreshPreview(false);
}

Subscription EditReportHandler::subscribeToMaskChanges() {
    // The lambda captures the weak pointer instead of `this`, so the subscription may outlive the
    // handler that made it; each event builds a temporary handler.
    return MaskLayersRender::maskChangedSubject().subscribe([weak = m_viewModel](const std::string& eventID) {
        EditReportHandler(weak).handleMaskChange(eventID);
    });
}

Subscription EditReportHandler::subscribeToMaskMovements() {
    return MaskLayersRender::layerMovingSubject().subscribe([weak = m_viewModel](const MaskMovingInfo& info) {
        EditReportHandler(weak).handleMaskMovement(info);
    });
}

} // namespace velisto
