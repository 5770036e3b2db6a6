#pragma once

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "GradingTools/Values/SliderGroup.h"
#include "Services/Projects/ViewDetailsViewModel.h"

#include <memory>
#include <string>
#include <vector>

namespace velisto {

// What opens a help screen: the tool to show first and the help's own
// editor over the batch. The help resets its edit on every tool switch, so
// it never works on the open editor's models: the item makes a new
// VideoControllerViewModel from the batch's inputs and the host's
// dependencies, with a mask drawing registry of its own (the open edit's
// drawings live in the shared one). The item owns that editor and stops it
// when it is released (the sheet closing).
class FilterInfoScreenItem {
public:
    using Medium = VideoControllerViewModel::Medium;

    // `inputs` must not be empty. `viewModel` is the host's pager over the
    // same batch, or null (the help then follows the editor's own index).
    static std::unique_ptr<FilterInfoScreenItem> make(SliderGroup group, std::vector<Medium> inputs,
                                                      int index, VideoControllerDependencies dependencies,
                                                      std::unique_ptr<ViewDetailsViewModel> viewModel = {});
    ~FilterInfoScreenItem();
    FilterInfoScreenItem(const FilterInfoScreenItem&) = delete;
    FilterInfoScreenItem& operator=(const FilterInfoScreenItem&) = delete;

    SliderGroup group() const { return m_group; }
    // Two items for the same tool are the same item.
    std::string id() const;
    const std::shared_ptr<VideoControllerViewModel>& player() const { return m_player; }
    ViewDetailsViewModel* viewModel() const { return m_viewModel.get(); }

private:
    FilterInfoScreenItem(SliderGroup group, std::shared_ptr<VideoControllerViewModel> player,
                         std::unique_ptr<ViewDetailsViewModel> viewModel);

    SliderGroup m_group;
    std::shared_ptr<VideoControllerViewModel> m_player;
    std::unique_ptr<ViewDetailsViewModel> m_viewModel;
};

} // namespace velisto
