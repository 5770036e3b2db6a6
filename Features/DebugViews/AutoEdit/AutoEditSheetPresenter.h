#pragma once

#include "Features/DebugViews/AutoEdit/AutoEditRunner.h"
#include "Features/DebugViews/AutoEdit/AutoEditSheetViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velisto {

class DefaultsStore;
class VelistoStore;

// What an editor's host presents the auto edit sheet through: a fresh sheet
// for each presentation (defaults, nothing chosen; the recents stay in the
// settings), and the start handler, which closes the sheet for the modes
// that have a run and then posts the run to the runner. Main thread.
class AutoEditSheetPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor's host")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(velisto::AutoEditSheetViewModel* sheet READ sheet NOTIFY sheetChanged)

public:
    struct Dependencies {
        VelistoStore& store;
        DefaultsStore& defaults;
        MainDispatcher& dispatcher;
        // Held weakly by posted runs.
        std::shared_ptr<AutoEditRunner> runner;
        // The editor's current image; none gives an empty placeholder.
        std::function<ImagePtr()> inputImage;
    };

    explicit AutoEditSheetPresenter(Dependencies dependencies, QObject* parent = nullptr);
    ~AutoEditSheetPresenter() override;

    bool presented() const { return m_presented; }
    AutoEditSheetViewModel* sheet() const { return m_sheet; }

    // The editor's toolbar asked for the sheet.
    Q_INVOKABLE void present();
    // The user swiped the sheet away.
    Q_INVOKABLE void dismiss();

signals:
    void presentedChanged();
    void sheetChanged();

private:
    void handleStart(std::vector<AutoEditPreset> presets, AutoEditConfiguration configuration);
    void setPresented(bool presented);

    Dependencies m_deps;
    bool m_presented = false;
    QPointer<AutoEditSheetViewModel> m_sheet;
};

} // namespace velisto
