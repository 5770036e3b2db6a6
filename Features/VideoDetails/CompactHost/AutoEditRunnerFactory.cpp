#include "Features/VideoDetails/CompactHost/AutoEditRunnerFactory.h"

#include "Features/DebugViews/AutoEdit/AutoEditMode.h"
#include "TuCommon/Logger.h"

namespace velisto {

namespace {

// Stands in until the editor can run auto edits: a started run is logged
// and nothing else happens.
class UnavailableAutoEditRunner final : public AutoEditRunner {
public:
    void runAutoEdit(std::vector<AutoEditPreset> presets, AutoEditConfiguration configuration) override {
        VELISTO_LOG_NOTICE("Auto edit runs are not available yet; ", rawValue(configuration.mode), " with ",
                           presets.size(), " presets was not started");
    }
};

} // namespace

std::shared_ptr<AutoEditRunner> makeAutoEditRunner(EditorHost&) {
    return std::make_shared<UnavailableAutoEditRunner>();
}

} // namespace velisto
