/*
 * Turns a panel action into a store change plus the update to report. Filter switches are written
 * to the store first, and the reported record is then read back through config(); a ConfigUpdate
 * passes straight through.
 */
#include "GradingTools/Store/ControlUpdates.h"

namespace velisto {
namespace {

// Merges the lambdas' call operators into one overload set, so std::visit picks by the action's
// exact case; the generic lambda takes the cases with no lambda of their own.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

std::optional<SliderConfigUpdate> applyToStore(const HeaderGroupAction& action, SliderGroup group,
                                               EditorFilters& store) {
    using Action = HeaderGroupAction;
    return std::visit(Overloaded{
                          [&](const Action::SetGroupEnabled& request) -> std::optional<SliderConfigUpdate> {
                              store.setGroupEnabled(request.enabled, group);
                              // Switching changes the disabled set, not the record, so the update
                              // carries the record's values as they stood before.
                              return SliderConfigUpdate{store.config(filterTypes(group).front()), false};
                          },
                          [&](const Action::SetFilterEnabled& request) -> std::optional<SliderConfigUpdate> {
                              store.setEnabled(request.enabled, request.type);
                              return SliderConfigUpdate{store.config(request.type), false};
                          },
                          [](const Action::ConfigUpdate& request) -> std::optional<SliderConfigUpdate> {
                              return request.update;
                          },
                          [](const auto&) -> std::optional<SliderConfigUpdate> { return std::nullopt; },
                      },
                      action.action);
}

} // namespace velisto
