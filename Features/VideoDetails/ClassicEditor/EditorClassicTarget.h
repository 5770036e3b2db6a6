#pragma once

#include "Features/VideoDetails/ClassicEditor/ClassicEditorTarget.h"

#include <memory>

namespace velisto {

class CropEditorPresenter;
class VelistoStore;
class VideoControllerViewModel;

// The classic screen's target over a real editor: its media view model
// (held weakly, so nothing is asked of it once it is gone), the crop
// editor's presenter and the app store the presets are saved into. The
// presenter and the store must outlive the target.
std::shared_ptr<ClassicEditorTarget>
classicEditorTarget(const std::shared_ptr<VideoControllerViewModel>& editor, CropEditorPresenter& crop,
                    VelistoStore& store);

} // namespace velisto
