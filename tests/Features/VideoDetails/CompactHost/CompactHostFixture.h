#pragma once

#include "Features/VideoDetails/CompactHost/CompactEditorHost.h"
#include "Features/VideoDetails/Support/EditorEndToEnd.h"
#include "TuCommon/AppSettings.h"
#include "Views/NewFeatures/NewFeatureItem.h"
#include "support/ItemWaits.h"

#include <QQuickItem>

#include <algorithm>

namespace velisto {

// The editor host page with "useCompactUI" on: the compact host's screen,
// its C++ face and the editor screen it shows.
class CompactHostFixture : public test::EditorEndToEnd {
protected:
    // The host page over `selection`, or (`file`) the page the dashboard
    // presents after importing the file.
    CompactEditorHost* openCompact(const VelistoStore::MediaSelection& selection) {
        returningUser();
        return session(open(selection, true, "compactEditorHostScreen", editorReady()));
    }
    CompactEditorHost* openCompactFromDashboard(const std::filesystem::path& file) {
        returningUser();
        return session(openFromDashboard(file, true, "compactEditorHostScreen", editorReady()));
    }
    // The compact editor screen the host shows, and its model.
    QQuickItem* editorScreen() { return findItem("compactEditorScreen", false); }
    QObject* editorModel() {
        QQuickItem* editor = editorScreen();
        QObject* session = editor ? editor->property("session").value<QObject*>() : nullptr;
        return session ? session->property("screen").value<QObject*>() : nullptr;
    }
    // The toolbar's export button.
    void requestExport() { click(findItem("editor_export_media")); }
    // The screen's auto edit intent (the toolbar places no control for it).
    void requestAutoEdit() { QMetaObject::invokeMethod(editorModel(), "requestAutoEdit"); }
    // A group button of the bottom bar's filter row.
    void tapGroup(const QString& id) {
        // The bar is set up again once the medium is ready: a tap before that is lost.
        ASSERT_TRUE(waitFor([&] { return editor().ready(); }, kWait));
        QQuickItem* button = nullptr;
        ASSERT_TRUE(
            waitFor([&] { return (button = findItem("groupButton_" + id, false)) != nullptr; }, kWait));
        // The group row scrolls; bring the button into view first.
        QQuickItem* row = findItem("bottomBarGroupScroll");
        const double widest = row->property("contentWidth").toDouble() - row->width();
        row->setProperty("contentX", std::clamp(button->x() - 16, 0.0, std::max(0.0, widest)));
        ASSERT_TRUE(test::waitForPlaced(button));
        click(button);
    }

    bool opened(const char* name) {
        QObject* sheet = findObject(name, false);
        return sheet && sheet->property("opened").toBool();
    }

    QQuickItem* screen = nullptr;

private:
    // The what's-new sheet stays closed.
    static void returningUser() { AppSettings::lastSeenFeatureVersion().setValue(kNewFeatureVersion); }
    std::function<bool(QQuickItem*)> editorReady() {
        return [this](QQuickItem*) {
            QObject* model = editorModel();
            return model && model->property("ready").toBool();
        };
    }
    CompactEditorHost* session(QQuickItem* opened) {
        screen = opened;
        if (!screen)
            return nullptr;
        auto* host = screen->property("session").value<CompactEditorHost*>();
        EXPECT_TRUE(host);
        EXPECT_EQ(host ? host->host() : nullptr, &this->host());
        return host;
    }
};

} // namespace velisto
