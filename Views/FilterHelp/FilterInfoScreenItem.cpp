#include "Views/FilterHelp/FilterInfoScreenItem.h"

#include "Services/Projects/ViewDetailsViewModel.h"

namespace velisto {

std::unique_ptr<FilterInfoScreenItem>
FilterInfoScreenItem::make(SliderGroup group, std::vector<Medium> inputs, int index,
                           VideoControllerDependencies dependencies,
                           std::unique_ptr<ViewDetailsViewModel> viewModel) {
    dependencies.maskRendererRegistry = std::make_shared<MaskRendererRegistry>();
    // A project restore would write the open project's edit into the help.
    dependencies.restoreProject = {};
    auto player = VideoControllerViewModel::create(std::move(inputs), index, std::move(dependencies));
    return std::unique_ptr<FilterInfoScreenItem>(
        new FilterInfoScreenItem(group, std::move(player), std::move(viewModel)));
}

FilterInfoScreenItem::FilterInfoScreenItem(SliderGroup group,
                                           std::shared_ptr<VideoControllerViewModel> player,
                                           std::unique_ptr<ViewDetailsViewModel> viewModel)
    : m_group(group), m_player(std::move(player)), m_viewModel(std::move(viewModel)) {}

FilterInfoScreenItem::~FilterInfoScreenItem() {
    // Stops the player and detaches the histogram feed before the editor goes.
    if (m_player)
        m_player->stopVideo();
}

std::string FilterInfoScreenItem::id() const {
    return std::string(rawValue(m_group));
}

} // namespace velisto
