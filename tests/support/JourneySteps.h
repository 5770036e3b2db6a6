#pragma once

// Steps of a user's path that several journeys take, through the real app
// driven by AppDriverClient.

#include "support/AppDriverClient.h"

#include <QString>

#include <filesystem>

namespace velisto::test {

// The first start's What's New sheet, closed by its button.
inline bool closeWhatsNew(AppDriverClient& app) {
    return app.waitFor("changeLogClose", "visible", 20'000) && app.click("changeLogClose") &&
           app.waitFor("launchChangeLogSheet", "gone");
}

// In the open file dialog: the file's whole path typed into its location
// field (Ctrl+L) and confirmed, which chooses the file.
inline bool typeIntoFileDialog(AppDriverClient& app, const std::filesystem::path& file) {
    return app.waitFor("fileDialogListView") && app.key("Ctrl+L") &&
           app.text(QString::fromStdString(file.string())) && app.key("Return") &&
           app.waitFor("fileDialogListView", "gone");
}

// The LUT picker's sort and stack tip, once shown: it opens under the
// group's sort button, over the first LUTs of a folder of several, and a
// user closes it before picking one (Escape here, as a tap beside it would).
inline bool closeSortTipIfShown(AppDriverClient& app) {
    if (!app.send({{"cmd", "wait"}, {"target", "tip_LUTSortStackTip"}, {"timeout", 3'000}}, false))
        return true;
    return app.key("Escape") && app.waitFor("tip_LUTSortStackTip", "gone");
}

} // namespace velisto::test
