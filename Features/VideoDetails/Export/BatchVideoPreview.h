#pragma once

#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include <QObject>

#include <memory>

namespace velisto {

class EditorVideoComposition;
class VideoPlayerPageModel;

// The full-screen player of a batch video in the export sheets: graded as
// the editor shows it (the split kept), in HDR exactly when the export
// would be, muted like the editor, playing. Without a render context it
// plays ungraded. `composition` receives the grade the page's hook uses;
// keep it while the page lives. Main thread.
VideoPlayerPageModel* makeBatchVideoPreview(VideoControllerViewModel& editor,
                                            const VSModels::PhotoPickerModel& medium, QObject* parent,
                                            std::shared_ptr<EditorVideoComposition>& composition);

} // namespace velisto
