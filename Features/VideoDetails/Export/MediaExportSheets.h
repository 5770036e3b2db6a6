#pragma once

#include "Features/VideoDetails/Export/ExportImageSheetModel.h"
#include "Features/VideoDetails/Export/ExportVideoSheetModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

class ReviewPrompt;
class VideoControllerViewModel;

// The models of an editor's media export sheet, for the screens that
// present it (MediaExportSheetsView.qml): the image sheet for a photo, the
// video sheet for a video. The presenting screen owns whether the sheet is
// shown; this object only makes the sheet's model when it opens and lets
// it go after it closes.
//
// Main thread. The editor is kept alive by an open sheet's model.
class MediaExportSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor screen that presents the sheet")
    // At most one of the two is set at a time, except for the turn after a
    // close while the sheet finishes with its model.
    Q_PROPERTY(velisto::ExportImageSheetModel* image READ image NOTIFY modelsChanged)
    Q_PROPERTY(velisto::ExportVideoSheetModel* video READ video NOTIFY modelsChanged)

public:
    // Asked after an export when the rules allow; none asks nobody.
    explicit MediaExportSheets(ReviewPrompt* reviewPrompt, QObject* parent = nullptr);
    ~MediaExportSheets() override;

    ExportImageSheetModel* image() const { return m_image.get(); }
    ExportVideoSheetModel* video() const { return m_video.get(); }

    // The sheet opens over `editor`'s current medium: its model is made
    // unless one for that kind of medium is still there.
    void open(const std::shared_ptr<VideoControllerViewModel>& editor);
    // The sheet closed: the models go on the next turn, after the sheet's
    // own close has finished with them, unless it opened again meanwhile.
    void close();
    // Lets the models go now: the properties read null at once, and the
    // models are deleted on the next turn, after the sheet's items.
    void release();

    // The video sheet appeared: the editor's player pauses.
    Q_INVOKABLE void videoSheetAppeared();

signals:
    void modelsChanged();

private:
    ReviewPrompt* m_reviewPrompt = nullptr;
    bool m_open = false;
    std::weak_ptr<VideoControllerViewModel> m_editor;
    std::unique_ptr<ExportImageSheetModel> m_image;
    std::unique_ptr<ExportVideoSheetModel> m_video;
};

} // namespace velisto
