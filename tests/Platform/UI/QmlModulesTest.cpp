// The QML modules the app needs at run time are installed: every module its
// own QML files import, and those Qt loads by itself (the non-native file
// and folder dialogs' implementation, which lists folders through
// Qt.labs.folderlistmodel). A missing one fails here, not in a user's hands.
#include "support/QmlHarness.h"
#include "support/QtMessageLog.h"

#include <QQmlComponent>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Loaded by Qt Quick Dialogs' own FileDialog and FolderDialog in the app's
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

// The app's file and folder dialogs are Qt Quick Dialogs' own (there is no
// platform dialog offscreen or under a bare X server): each opens, lists a
// folder and closes without a module missing.
TEST_F(QmlModulesTest, TheNonNativeFileAndFolderDialogsOpen) {
    test::QtMessageLog log;
    const fs::path folder = qEnvironmentVariable("VELISTO_HOME").toStdString();
    std::ofstream(folder / "Look.cube") << "LUT_3D_SIZE 2\n";
    const QByteArray folderUrl = QUrl::fromLocalFile(QString::fromStdString(folder.string())).toEncoded();
    load(R"qml(
        import QtQuick
        import QtQuick.Dialogs
        Item {
            FileDialog {
                objectName: "fileDialog"
                fileMode: FileDialog.OpenFiles
                nameFilters: ["Cube LUTs (*.cube)"]
                currentFolder: ")qml" +
         folderUrl + R"qml("
            }
            FolderDialog { objectName: "folderDialog"; currentFolder: ")qml" +
         folderUrl + R"qml(" }
        }
    )qml");
    // Without its implementation a dialog says so when it is made (and,
    // with Qt 6.4, the process then crashes).
    ASSERT_EQ(log.matching({"is not installed", "Failed to load"}), std::vector<std::string>{});
    for (const char* name : {"fileDialog", "folderDialog"}) {
        QObject* dialog = findObject(name);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "open"));
        EXPECT_TRUE(waitFor([&] { return dialog->property("visible").toBool(); })) << name;
        settle(300);
        screenshot(name);
        // Reading the choice is where a dialog without its implementation crashed.
        const bool files = std::string(name) == "fileDialog";
        EXPECT_TRUE(dialog->property(files ? "selectedFile" : "selectedFolder").isValid()) << name;
        ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "close"));
        EXPECT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); })) << name;
    }
    EXPECT_EQ(log.matching({"is not installed", "Failed to load", "module"}), std::vector<std::string>{});
}

} // namespace
} // namespace velisto
