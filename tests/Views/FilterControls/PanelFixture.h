#pragma once

// A tool panel bound to one filter of a real store, as its group panel binds
// it: the value adapter of the record, the edit reporter, and a history that
// records every finished report the way the editor does.

#include "CoreFolder/RenderController/RenderController.h"
#include "GradingTools/Store/EditorFilters.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <gtest/gtest.h>

#include <vector>

namespace velisto::test {

// The filter type whose default record holds `kind`.
inline EditorFilterTypes filterTypeHolding(EditorFilterValue::Case kind) {
    for (const auto& [type, record] : defaultFilterSliderConfigs())
        if (record.value.kind() == kind)
            return type;
    ADD_FAILURE() << "no filter holds case " << static_cast<int>(kind);
    return EditorFilterTypes::exposure;
}

class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() : controller(RenderController::Dependencies{{}, {}, &masks, {}, nullptr}) {
        controller.reset();
    }

    std::shared_ptr<EditorFilters> store() const { return controller.filters(); }
    FilterBinding binding(EditorFilterTypes type) const { return EditorFilters::binding(type, store()); }
    FilterSliderConfig record(EditorFilterTypes type) const { return store()->config(type); }

    // What the group hands a panel for the filter of `type`; every report is
    // kept, and a finished one records history.
    FilterPanelContext contextFor(EditorFilterTypes type) {
        FilterPanelContext context;
        context.filter = binding(type);
        context.type = type;
        context.onAction = [this](const HeaderGroupAction& action) { handle(action); };
        context.onEdit = editReporter(context.filter, context.onAction);
        context.toggles = {context.filter};
        return context;
    }
    void handle(const HeaderGroupAction& action) {
        const auto* update = std::get_if<HeaderGroupAction::ConfigUpdate>(&action.action);
        if (!update)
            return;
        reports.push_back(update->update);
        if (!update->update.isEditing)
            controller.recordHistory();
    }
    std::vector<bool> flags() const {
        std::vector<bool> made;
        for (const SliderConfigUpdate& update : reports)
            made.push_back(update.isEditing);
        return made;
    }
    std::size_t history() const { return controller.filtersHistory().size(); }

    MaskRendererRegistry masks;
    RenderController controller;
    std::vector<SliderConfigUpdate> reports;
};

} // namespace velisto::test
