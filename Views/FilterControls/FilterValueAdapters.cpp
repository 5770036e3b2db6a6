/*
 * Builds the callbacks through which a panel reports edits and asks for its filter to be switched.
 */
#include "Views/FilterControls/FilterValueAdapters.h"

namespace velisto {

std::function<void(bool)> editReporter(FilterBinding filter, GroupActionHandler onAction) {
    // The record is read when the callback runs, so a panel has to write its value before it
    // reports the edit.
    return [filter = std::move(filter), onAction = std::move(onAction)](bool isEditing) {
        if (onAction)
            onAction(HeaderGroupAction{
                HeaderGroupAction::ConfigUpdate{SliderConfigUpdate{filter.get(), isEditing}}});
    };
}

std::function<void()> filterEnableAction(EditorFilterTypes type, DisabledFilters disabled,
                                         GroupActionHandler onAction) {
    // `disabled` is captured when the action is made, so a second call sends the same request
    // until rebuild() supplies a new action.
    return [type, disabled = std::move(disabled), onAction = std::move(onAction)] {
        if (onAction)
            onAction(HeaderGroupAction{HeaderGroupAction::SetFilterEnabled{type, disabled.contains(type)}});
    };
}

} // namespace velisto
