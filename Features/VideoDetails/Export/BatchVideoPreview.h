#pragma once

#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include <QObject>

#include <memory>

namespace velisto {

class EditorVideoComposition;
class VideoPlayerPageModel;

// The full-screen player of a batch video in the export sheets: graded as
// the editor shows it (the split kept), in HDR by the rule below, muted and
// at the volume of the editor's player (silent without one), not yet
// playing: the page starts it once presented. Without a render context it
// plays ungraded. `composition` receives the grade the page's hook uses;
// keep it while the page lives. Main thread.
VideoPlayerPageModel* makeBatchVideoPreview(VideoControllerViewModel& editor,
                                            const VSModels::PhotoPickerModel& medium, QObject* parent,
                                            std::shared_ptr<EditorVideoComposition>& composition);

// Whether that player shows HDR: always while the editor shows an HDR video
// in HDR (every medium then previews as the editor looks), otherwise when
// the medium itself has an HDR track.
bool batchFullScreenPreviewUsesHDR(bool editorIsHDR, bool editorUsesHDR, bool assetHasHDRTrack);

// Lets go of a page made above (nothing when `page` is null): the items of
// the player may still be bound to it, so it goes with deleteLater, and the
// composition its hook draws through lives until the page is gone. Leaves
// both null.
void releaseBatchVideoPreview(VideoPlayerPageModel*& page,
                              std::shared_ptr<EditorVideoComposition>& composition);

} // namespace velisto
