/*
 * Opens the crop editor on a payload and hands its result back to the editor model. present
 * renders the image on a worker and queues show on the presenter's thread, where the view model is
 * created and connected; cropping or cancelling ends in dismiss. The m_request counter ties these
 * together: present and dismiss both raise it, so a render that finishes late no longer matches
 * and is ignored. The editor model is held weakly and locked at each use.
 */
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "TuCommon/Logger.h"
#include "Views/CompactEditor/Crop/CropConversion.h"

#include <QMetaObject>

namespace velisto {

CropEditorPresenter::CropEditorPresenter(std::weak_ptr<VideoControllerViewModel> editorModel, QObject* parent)
    : QObject(parent), m_editorModel(std::move(editorModel)),
      m_worker(std::make_unique<SerialExecutor>("crop-editor", SerialExecutor::WhenDestroyed::dropQueued)) {}

CropEditorPresenter::~CropEditorPresenter() = default;

void CropEditorPresenter::present(CropPayload payload) {
    if (!payload.image)
        return;
    const std::uint64_t request = ++m_request;
    m_worker->submit([this, payload = std::move(payload), request] {
        // Stays null when there is no render context or the render fails; show then logs a warning
        // and leaves the current state alone.
        std::shared_ptr<const PixelBuffer> buffer;
        if (const auto context = RenderContextManager::shared().context())
            if (auto rendered = renderForMeasurement(payload.image, *context, PixelFormat::RGBA8,
                                                     ColorSpaceId::SRGB, kDisplaySide))
                buffer = std::make_shared<const PixelBuffer>(std::move(*rendered));
        // The worker is joined before the presenter goes, so `this` is alive
        // here; a call still queued when it goes is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, payload, buffer, request] { show(payload, PixelBufferHandle(buffer), request); },
            Qt::QueuedConnection);
    });
}

void CropEditorPresenter::show(const CropPayload& payload, PixelBufferHandle image, std::uint64_t request) {
    if (request != m_request)
        return; // a newer payload is on its way
    if (image.isNull()) {
        VELISTO_LOG_WARNING("The crop editor's image could not be rendered");
        return;
    }
    auto model = m_editorModel.lock();
    if (!model)
        return;
    std::optional<ViewRect> rect;
    if (payload.normalizedRect)
        rect = toViewRect(*payload.normalizedRect);
    std::optional<CropTransformation> transformation;
    if (payload.transformation)
        transformation = toCropTransformation(*payload.transformation);
    // A second payload can arrive while an editor is open, so the old one is released before its
    // pointer is overwritten.
    if (m_editor)
        m_editor->deleteLater();
    m_editor =
        new CropEditorViewModel(std::move(image), rect, transformation, !model->currentIsVideo(), this);
    connect(m_editor, &CropEditorViewModel::cropped, this, [this](const CropEditorResult& result) {
        // Locked again because the model may have gone while the editor was open; the editor is
        // dismissed either way.
        if (auto model = m_editorModel.lock())
            model->applyCrop(toRectF(result.normalizedRect), toTransformPayload(result.transformation),
                             toInfoPayload(result.cropInfo));
        dismiss();
    });
    connect(m_editor, &CropEditorViewModel::cancelled, this, &CropEditorPresenter::dismiss);
    // The new editor is announced before presentation, so a view that opens on presentedChanged
    // finds it in place.
    emit editorChanged();
    setPresented(true);
}

void CropEditorPresenter::smartCrop(bool applyImmediately) {
    auto model = m_editorModel.lock();
    if (!model)
        return;
    // The callback may run after the presenter is destroyed; the QPointer is null by then and the
    // payload is dropped.
    QPointer<CropEditorPresenter> self(this);
    model->runSmartCrop(applyImmediately, [self](std::optional<CropPayload> payload) {
        if (self && payload)
            self->present(std::move(*payload));
    });
}

void CropEditorPresenter::dismiss() {
    // Makes a render still under way stale, so it can't reopen the editor after it was dismissed.
    ++m_request;
    setPresented(false);
    if (m_editor) {
        // The call can come from a signal of this same editor, so deletion waits for the event
        // loop instead of destroying the sender while it is emitting.
        m_editor->deleteLater();
        m_editor = nullptr;
        emit editorChanged();
    }
}

void CropEditorPresenter::setPresented(bool presented) {
    if (m_presented == presented)
        return;
    m_presented = presented;
    emit presentedChanged();
}

} // namespace velisto
