#pragma once

#include "CoreFolder/Editor/EditorMediaTypes.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Views/CropEditorViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velisto {

class VideoControllerViewModel;

// Opens the crop editor for the open edit. present() takes a crop payload,
// renders its still to a buffer on a worker, then makes the
// CropEditorViewModel (rotation control for photos only) and raises
// `presented`, which a FullScreenCover (CropEditorHost) binds. A confirmed
// crop is written through the editor view model's applyCrop (one undo step,
// a re-render) and dismisses; a cancel only dismisses.
//
// Main thread only. The editor view model is held weakly: a report or a
// render that arrives after it, or after the presenter, is gone is dropped.
class CropEditorPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor screen that shows the crop editor")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    // The open crop editor, or null while none is shown.
    Q_PROPERTY(velisto::CropEditorViewModel* editor READ editor NOTIFY editorChanged)

public:
    // The longer side the still is shown at in the crop editor.
    static constexpr int kDisplaySide = 2048;

    explicit CropEditorPresenter(std::weak_ptr<VideoControllerViewModel> editorModel,
                                 QObject* parent = nullptr);
    ~CropEditorPresenter() override;

    bool presented() const { return m_presented; }
    CropEditorViewModel* editor() const { return m_editor; }

    // Shows the crop editor on the payload (a newer payload replaces one
    // still being prepared).
    void present(CropPayload payload);
    // The smart-crop action: applies the suggestion at once or opens the
    // crop editor on it, as VideoControllerViewModel::runSmartCrop decides.
    Q_INVOKABLE void smartCrop(bool applyImmediately);
    // Closes the crop editor without a crop (also the cover's dismissal).
    Q_INVOKABLE void dismiss();

signals:
    void presentedChanged();
    void editorChanged();

private:
    void show(const CropPayload& payload, PixelBufferHandle image, std::uint64_t request);
    void setPresented(bool presented);

    std::weak_ptr<VideoControllerViewModel> m_editorModel;
    bool m_presented = false;
    QPointer<CropEditorViewModel> m_editor;
    std::uint64_t m_request = 0;
    // Declared last: joined first, so no render outlives the presenter.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
