#pragma once

// The per-frame work of a phased render: each frame graded with the stage
// its time falls in, then captioned and badged.
//
// Everything the renderer reads is frozen on the main thread when it is
// made (the stages as EditRenderSnapshots, the delays, the badge text), so
// the frame thread never reads a live store. Its renderer, caches and
// stages are its own; frames render one at a time (a lock keeps a second
// caller waiting).

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "CoreFolder/Masks/MaskBitmap.h"
#include "CoreFolder/RenderController/EditRenderSnapshot.h"
#include "Features/DebugViews/AutoEdit/Phased/PhasedVideoRenderState.h"
#include "Features/DebugViews/AutoEdit/Phased/TextOverlay.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// One stage as the frame thread sees it.
struct FrozenPhasedState {
    std::shared_ptr<const EditRenderSnapshot> edit;
    std::optional<std::string> label;
};

// The stage frozen for rendering: its store and layers snapshotted, no
// split, the drawn masks its layers use.
FrozenPhasedState freeze(const PhasedVideoRenderState& state, const DrawMaskBitmaps& drawMaskImages,
                         bool useLegacyHighlightsShadows);

struct PhasedFrameRendererSettings {
    std::vector<FrozenPhasedState> states;
    double initialDelay = 0;
    double phaseDelay = 0;
    std::optional<std::string> badge;
};

class PhasedFrameRenderer {
public:
    PhasedFrameRenderer(PhasedFrameRendererSettings settings, std::unique_ptr<EditRenderEngine> engine);

    // The output frame's recipe: the stage's grade at the render size,
    // caption and badge over it, then made ready for the encoder
    // (encoderReadyFrame: onto the source frame's area, in the output's
    // colours). A request without a source gives a transparent frame, as
    // does a grade without a finite image.
    Expected<ImagePtr> renderFrame(const FrameCompositionRequest& request);

    std::size_t stateIndex(double time) const;
    const PhasedFrameRendererSettings& settings() const { return m_settings; }

private:
    PhasedFrameRendererSettings m_settings;
    mutable std::mutex m_mutex;
    EditRenderer m_renderer;
    OverlayCache m_labelCache;
    OverlayCache m_badgeCache;
};

// The composition's frame filter over a shared renderer.
FrameFilter makePhasedFrameFilter(std::shared_ptr<PhasedFrameRenderer> renderer);

} // namespace velisto
