#pragma once

// The editor's live grading of a playing video: the player's composition
// hook renders every decoded frame through a renderer of its own, from the
// newest edit snapshot the main thread handed over, never from live stores.
//
// A composition fixes its full-resolution flag, output colours and output
// size when it is made; the edit changes through setEdit(). The hook holds
// the composition weakly: once the owner drops it, frames come out
// transparent (the player's rule for a failed frame).
//
// Threads: setEdit() from the main thread, compose() on the player's decode
// thread; compose() calls are serialised by the composition.

#include "CoreFolder/Editor/VideoCompositionPlan.h"
#include "CoreFolder/RenderController/EditRenderSnapshot.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/Media/Player.h"

#include <memory>
#include <mutex>

namespace velisto {

struct VideoCompositionSettings {
    bool fullResolution = false;
    bool hdrOutput = false;
    RenderSizeF renderSize;
    // Unless full resolution, frames are resized to this before the grade;
    // zero: to their own capped size.
    PixelSize frameSize;
    bool operator==(const VideoCompositionSettings&) const = default;
};

class EditorVideoComposition : public std::enable_shared_from_this<EditorVideoComposition> {
public:
    static std::shared_ptr<EditorVideoComposition> make(VideoCompositionSettings settings,
                                                        std::shared_ptr<const EditRenderSnapshot> edit,
                                                        const EditRenderEngineFactory& engineFactory,
                                                        std::shared_ptr<RenderContext> context);

    const VideoCompositionSettings& settings() const { return m_settings; }
    // The output buffer size: the render size to whole pixels, at least 1.
    PixelSize outputSize() const;

    void setEdit(std::shared_ptr<const EditRenderSnapshot> edit);
    std::shared_ptr<const EditRenderSnapshot> edit() const;

    // The graded frame at the output size and colours.
    Expected<PixelBuffer> compose(const PixelBuffer& frame, double seconds);
    CompositionHook hook();

    EditorVideoComposition(VideoCompositionSettings settings, std::shared_ptr<const EditRenderSnapshot> edit,
                           std::unique_ptr<EditRenderEngine> engine, std::shared_ptr<RenderContext> context);

private:
    VideoCompositionSettings m_settings;
    std::shared_ptr<RenderContext> m_context;
    mutable std::mutex m_editMutex;
    std::shared_ptr<const EditRenderSnapshot> m_edit;
    std::mutex m_renderMutex;
    EditRenderer m_renderer;
};

} // namespace velisto
