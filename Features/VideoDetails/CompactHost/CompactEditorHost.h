#pragma once

#include "Features/DebugViews/AutoEdit/AutoEditSheetPresenter.h"
#include "Features/VideoDetails/Export/MediaExportSheets.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Projects/EditorHost.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The compact editor's host in the editor host page's compact slot: it
// answers the screen's intents with the sheets of the modules above the
// screen's own, the image or video export sheet (exportRequested) and the
// auto edit sheet (autoEditRequested), over the open editor.
//
// Main thread. Made in CompactEditorHostScreen.qml; the editor host must
// outlive it.
class CompactEditorHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::EditorHost* host READ host WRITE setHost NOTIFY hostChanged)
    // The export sheet is shown; its models are `mediaExport`'s.
    Q_PROPERTY(bool exportPresented READ exportPresented NOTIFY exportPresentedChanged)
    Q_PROPERTY(velisto::MediaExportSheets* mediaExport READ mediaExport NOTIFY hostChanged)
    Q_PROPERTY(velisto::AutoEditSheetPresenter* autoEdit READ autoEdit NOTIFY hostChanged)

public:
    explicit CompactEditorHost(QObject* parent = nullptr);
    ~CompactEditorHost() override;

    EditorHost* host() const { return m_host; }
    // Set once; a second host is refused.
    void setHost(EditorHost* host);
    bool exportPresented() const { return m_exportPresented; }
    MediaExportSheets* mediaExport() const { return m_mediaExport.get(); }
    AutoEditSheetPresenter* autoEdit() const { return m_autoEdit.get(); }
    const std::shared_ptr<AutoEditRunner>& autoEditRunner() const { return m_runner; }

    // The screen's export button: the export sheet for the current medium.
    Q_INVOKABLE void presentExport();
    // The export sheet asked to close.
    Q_INVOKABLE void dismissExport();
    // The screen's auto edit button: a fresh auto edit sheet.
    Q_INVOKABLE void presentAutoEdit();

signals:
    void hostChanged();
    void exportPresentedChanged();

private:
    void setExportPresented(bool presented);

    QPointer<EditorHost> m_host;
    bool m_exportPresented = false;
    std::unique_ptr<MediaExportSheets> m_mediaExport;
    std::shared_ptr<AutoEditRunner> m_runner;
    std::unique_ptr<AutoEditSheetPresenter> m_autoEdit;
};

} // namespace velisto
