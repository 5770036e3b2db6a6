// The QML modules the app needs at run time are installed: every module its
// own QML files import (the file picker lists folders through
// Qt.labs.folderlistmodel), and those Qt loads by itself (the non-native
// colour dialog's implementation). A missing one fails here, not in a
// user's hands.
#include "support/QmlHarness.h"
#include "support/QtMessageLog.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Loaded by Qt Quick Dialogs' own dialogs (the colour dialog) in the app's
// Material style, not named by any of the app's files.
const char* const kLoadedByQt[] = {
    "Qt.labs.folderlistmodel",        "QtQuick.Dialogs.quickimpl", "QtQuick.Controls.Material",
    "QtQuick.Controls.Material.impl", "QtQuick.Controls.impl",     "QtQuick.Templates",
};

// The modules the product's QML files import, other than its own (Velisto.*).
std::set<std::string> modulesImportedByTheApp() {
    const fs::path root = VELISTO_SOURCE_TREE;
    const QRegularExpression import(QStringLiteral(R"(^\s*import\s+([A-Za-z][A-Za-z0-9_.]*))"),
                                    QRegularExpression::MultilineOption);
    std::set<std::string> modules;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with("build") || name == "tests" || name.starts_with("."))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() != ".qml")
            continue;
        std::ifstream file(it->path());
        std::stringstream text;
        text << file.rdbuf();
        for (auto match = import.globalMatch(QString::fromStdString(text.str())); match.hasNext();) {
            const std::string module = match.next().captured(1).toStdString();
            if (!module.starts_with("Velisto"))
                modules.insert(module);
        }
    }
    return modules;
}

class QmlModulesTest : public test::QmlHarness {};

TEST_F(QmlModulesTest, EveryModuleTheAppImportsOrQtLoadsIsInstalled) {
    std::set<std::string> modules = modulesImportedByTheApp();
    EXPECT_TRUE(modules.contains("QtQuick.Dialogs")) << "the scan found the app's imports";
    modules.insert(std::begin(kLoadedByQt), std::end(kLoadedByQt));
    for (const std::string& module : modules) {
        QQmlComponent component(&engine());
        component.setData(QByteArray("import ") + module.c_str() + "\nimport QtQml\nQtObject {}\n",
                          QUrl(QStringLiteral("qrc:/modules-test.qml")));
        EXPECT_TRUE(component.isReady()) << module << ": " << component.errorString().toStdString();
    }
}

// The dialogs the app opens load what they need at run time: the file
// picker in its file and folder modes lists a folder through
// Qt.labs.folderlistmodel, and Qt Quick Dialogs' colour dialog (there is no
// platform dialog offscreen or under a bare X server) finds its
// implementation.
TEST_F(QmlModulesTest, TheFilePickerAndTheColourDialogOpen) {
    test::QtMessageLog log;
    const fs::path folder = qEnvironmentVariable("VELISTO_HOME").toStdString();
    std::ofstream(folder / "Look.cube") << "LUT_3D_SIZE 2\n";
    fs::create_directories(folder / "Looks");
    const QByteArray folderUrl = QUrl::fromLocalFile(QString::fromStdString(folder.string())).toEncoded();
    load(R"qml(
        import QtQuick
        import QtQuick.Dialogs
        import Velisto.UI
        Item {
            FilePicker {
                objectName: "filePicker"
                mode: FilePicker.OpenFiles
                nameFilters: ["Cube LUTs (*.cube)"]
                currentFolder: ")qml" +
         folderUrl + R"qml("
            }
            FilePicker {
                objectName: "folderPicker"
                mode: FilePicker.Folder
                currentFolder: ")qml" +
         folderUrl + R"qml("
            }
            ColorDialog { objectName: "colorDialog" }
        }
    )qml");
    // Without its implementation a dialog says so when it is made (and,
    // with Qt 6.4, the process may then crash).
    ASSERT_EQ(log.matching({"is not installed", "Failed to load"}), std::vector<std::string>{});
    struct Case {
        const char* name;
        const char* listed; // the one entry the folder shows, or none
    };
    for (const Case& c :
         {Case{"filePicker", "Look.cube"}, Case{"folderPicker", "Looks"}, Case{"colorDialog", ""}}) {
        QObject* dialog = findObject(c.name);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "open"));
        EXPECT_TRUE(waitFor([&] { return dialog->property("visible").toBool(); })) << c.name;
        if (*c.listed) {
            auto* content = qvariant_cast<QQuickItem*>(dialog->property("contentItem"));
            ASSERT_TRUE(content) << c.name;
            std::function<bool(QQuickItem*)> lists = [&](QQuickItem* item) {
                if (item->objectName().startsWith("fileDialogDelegate_") &&
                    item->property("fileName").toString() == c.listed)
                    return true;
                return std::ranges::any_of(item->childItems(), lists);
            };
            EXPECT_TRUE(waitFor([&] { return lists(content); })) << c.name;
        }
        waitForStill();
        screenshot(c.name);
        ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "close"));
        EXPECT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); })) << c.name;
    }
    EXPECT_EQ(log.matching({"is not installed", "Failed to load", "module"}), std::vector<std::string>{});
}

} // namespace
} // namespace velisto
