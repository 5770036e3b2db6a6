#pragma once

// The media of a batch export with graded previews and a selection, one per
// export sheet (the image and the video export sheets each own one).
//
// It follows one editor (held weakly): one item per medium while the editor
// holds at least two, in the editor's order; previews re-render whenever
// the edit (a new filtersID; a repeated one starts nothing), the
// before/after split (previews keep it, as the editor shows it) or the
// media list change.
//
// Threads: main thread for every member. A render pass takes a snapshot of
// the edit on the main thread and renders on the model's worker, one item
// after another, at most kBatchPreviewMaxPixelSize on the longer side; each
// preview comes back through the dispatcher. At most one pass is pending or
// running: a new pass cancels the old one, whose remaining items and late
// results are dropped. The worker holds nothing of the model, which joins
// it on destruction.
//
// Selection rules: load() selects every medium; a republished media list
// keeps the deselections of media still in it and selects only new ones;
// ids that leave the list leave the selection. A repeated id keeps its
// first medium (one tile) and never fails.

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Signal.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velisto {

// The longer side of a batch preview, in pixels: the full-screen preview's
// display size, which the tiles use too.
inline constexpr int kBatchPreviewMaxPixelSize = 1600;

class ExportBatchPreviewsViewModel {
public:
    using Medium = VSModels::PhotoPickerModel;

    struct Item {
        std::string id;
        Medium media;
        // Absent until a render of it has succeeded.
        std::shared_ptr<const PixelBuffer> previewImage;
        bool isSelected = false;
        bool operator==(const Item&) const = default;
    };

    explicit ExportBatchPreviewsViewModel(MainDispatcher* dispatcher = nullptr);
    ~ExportBatchPreviewsViewModel();
    ExportBatchPreviewsViewModel(const ExportBatchPreviewsViewModel&) = delete;
    ExportBatchPreviewsViewModel& operator=(const ExportBatchPreviewsViewModel&) = delete;

    const std::vector<Item>& items() const { return m_items; }
    bool isRendering() const { return m_isRendering; }
    // Render passes started so far (each one a full pass over the items).
    int passCount() const { return m_passCount; }

    // Starts following `player`, selecting all its media; for the editor
    // already followed, only re-renders the previews.
    void load(const std::shared_ptr<VideoControllerViewModel>& player);
    // Rebuilds the items from `media` (previews carried over by id) and
    // starts a pass; fewer than two media empty everything.
    void updateItems(const std::vector<Medium>& media);
    // Cancels the pending pass and starts a new one (none without items).
    void refreshPreviews();
    void toggleSelection(const std::string& id);
    // (selected items, items).
    std::pair<int, int> selectionCounts() const;
    // The selected part of `media`, in its order; all of it when nothing
    // is selected or there are no items.
    std::vector<Medium> selectedMedia(const std::vector<Medium>& media) const;

    // Fires after every change of items or isRendering.
    Signal<> changed;

private:
    void bind(VideoControllerViewModel& player);
    void applyPreview(std::uint64_t pass, const std::string& id, std::shared_ptr<const PixelBuffer> preview);
    void finishPass(std::uint64_t pass);
    void cancelPass();

    MainDispatcher& m_dispatcher;
    std::weak_ptr<VideoControllerViewModel> m_player;
    SubscriptionBag m_cancellables;
    std::optional<std::string> m_lastFiltersID;
    std::vector<Item> m_items;
    std::set<std::string> m_selectedIDs;
    std::set<std::string> m_knownIDs; // every id of the current list
    bool m_isRendering = false;
    int m_passCount = 0;
    std::uint64_t m_pass = 0;
    std::shared_ptr<std::atomic<bool>> m_passCancel;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    // Last: joined first.
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
