/*
 * Swaps in a new sheet view model for each presentation and carries its start action over to the
 * runner. present() announces the new sheet before raising `presented`, so listeners to that flag
 * already find the new model. A start comes back through handleStart(), which may lower the flag
 * and then posts the run to the dispatcher.
 */
#include "Features/DebugViews/AutoEdit/AutoEditSheetPresenter.h"

#include "Platform/ImageCore/Image.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/DefaultsStore.h"

namespace velisto {

AutoEditSheetPresenter::AutoEditSheetPresenter(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)) {}

AutoEditSheetPresenter::~AutoEditSheetPresenter() = default;

void AutoEditSheetPresenter::present() {
    ImagePtr input = m_deps.inputImage ? m_deps.inputImage() : nullptr;
    if (!input)
        input = Image::empty();
    auto presets = PresetsViewModel::create(nullptr, std::move(input), PresetsViewModel::MediaType::photo,
                                            PresetsViewModel::Dependencies{.store = m_deps.store});
    auto* previous = m_sheet.data();
    m_sheet = new AutoEditSheetViewModel(
        std::move(presets), RecentAutoEditStore(m_deps.defaults),
        [this](std::vector<AutoEditPreset> chosen, AutoEditConfiguration configuration) {
            handleStart(std::move(chosen), std::move(configuration));
        },
        m_deps.dispatcher, this);
    // The old sheet's view goes while sheetChanged is handled; its model after.
    emit sheetChanged();
    if (previous)
        previous->deleteLater();
    setPresented(true);
}

void AutoEditSheetPresenter::dismiss() {
    setPresented(false);
}

void AutoEditSheetPresenter::handleStart(std::vector<AutoEditPreset> presets,
                                         AutoEditConfiguration configuration) {
    if (hasRun(configuration.mode))
        setPresented(false);
    // Posting lets the sheet's start call unwind before the run begins. The runner is locked when
    // the post executes, so a run whose runner has gone by then is dropped.
    m_deps.dispatcher.post([runner = std::weak_ptr<AutoEditRunner>(m_deps.runner),
                            presets = std::move(presets),
                            configuration = std::move(configuration)]() mutable {
        if (auto alive = runner.lock())
            alive->runAutoEdit(std::move(presets), std::move(configuration));
    });
}

void AutoEditSheetPresenter::setPresented(bool presented) {
    // Presenting while already presented therefore replaces the sheet without emitting
    // presentedChanged.
    if (presented == m_presented)
        return;
    m_presented = presented;
    emit presentedChanged();
}

} // namespace velisto
