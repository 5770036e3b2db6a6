#pragma once

#include "Features/VideoDetails/CompactHost/CompactEditorHost.h"
#include "Features/VideoDetails/Support/EditorEndToEnd.h"

#include <QQmlComponent>
#include <QQuickItem>

namespace velisto {

// The editor host page with "useCompactUI" on: the compact host's screen,
// its C++ face and the editor screen it shows.
class CompactHostFixture : public test::EditorEndToEnd {
protected:
    CompactEditorHost* openCompact(const VelistoStore::MediaSelection& selection) {
        screen = open(selection, true, "compactEditorHostScreen");
        if (!screen)
            return nullptr;
        auto* session = screen->property("session").value<CompactEditorHost*>();
        EXPECT_TRUE(session);
        EXPECT_EQ(session ? session->host() : nullptr, &host());
        installStandIn();
        return session;
    }
    // Until the screen lands: a stand-in with its two intents.
    void installStandIn() {
        auto* standIn = new QQmlComponent(&engine(), screen);
        standIn->setData("import QtQuick\nItem { objectName: \"standInScreen\"; property var host; "
                         "property var tips; signal exportRequested(); signal autoEditRequested() }",
                         QUrl());
        screen->setProperty("editorScreen", QVariant::fromValue(standIn));
        EXPECT_TRUE(waitFor([&] { return editorScreen() != nullptr; }, kWait));
    }
    void requestExport() { QMetaObject::invokeMethod(editorScreen(), "exportRequested"); }
    void requestAutoEdit() { QMetaObject::invokeMethod(editorScreen(), "autoEditRequested"); }
    QQuickItem* editorScreen() {
        auto* content = findItem("compactEditorContent", false);
        return content ? content->property("item").value<QQuickItem*>() : nullptr;
    }
    bool opened(const char* name) {
        QObject* sheet = findObject(name, false);
        return sheet && sheet->property("opened").toBool();
    }

    QQuickItem* screen = nullptr;
};

} // namespace velisto
