#pragma once

// Steps of a user's path that several journeys take, through the real app
// driven by AppDriverClient.

#include "support/AppDriverClient.h"

#include <QJsonArray>
#include <QString>

#include <filesystem>

namespace velisto::test {

// The first start's What's New sheet, closed by its button.
inline bool closeWhatsNew(AppDriverClient& app) {
    return app.waitFor("changeLogClose", "visible", 20'000) && app.click("changeLogClose") &&
           app.waitFor("launchChangeLogSheet", "gone");
}

// Add Media → Files, with the file dialog left open.
inline bool openFilesDialog(AppDriverClient& app) {
    return app.click("tab_dashboard.add") && app.waitFor("addMenuSheet") && app.click("addRow_Files") &&
           app.waitFor("fileDialogListView");
}

// The settings sheet, opened from the dashboard, with "Use Compact UI"
// turned off (the classic layouts) as a user does; the sheet stays open.
inline bool turnOffCompactUi(AppDriverClient& app) {
    return app.click("projectsSettingsButton") && app.waitFor("settingsSheet") &&
           app.click("settingsCompactUIToggle") &&
           app.waitForProperty("settingsCompactUIToggle", "checked", false);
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

// The tour of new features that comes up over a first editor, closed; true
// when it did not come.
inline bool closeFeatureTourIfShown(AppDriverClient& app) {
    if (app.send({{"cmd", "wait"}, {"target", "newFeatureClose"}, {"timeout", 15'000}}, false))
        return app.click("newFeatureClose") && app.waitFor("newFeatureSheet", "gone");
    return true;
}

// Add Media → Files → the file typed into the dialog, then the editor with
// its feature tour closed.
inline bool openInEditor(AppDriverClient& app, const std::filesystem::path& file) {
    return openFilesDialog(app) && typeIntoFileDialog(app, file) &&
           app.waitFor("compactEditorScreen", "visible", 30'000) && closeFeatureTourIfShown(app);
}

// Drags an editor slider (EditSlider) from its value to `value`, once it is
// at rest where it is shown, and waits until the slider has taken the drag.
// A busy machine can still move the panel under the first drag: then it is
// dragged again from where it now is, as a user would.
inline bool setSlider(AppDriverClient& app, const QString& slider, double value) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!app.waitFor(slider, "still"))
            return false;
        const auto from = app.get(slider, "from");
        const auto to = app.get(slider, "to");
        const auto now = app.get(slider, "value");
        const auto width = app.get(slider, "width");
        const auto height = app.get(slider, "height");
        if (!from || !to || !now || !width || !height)
            return false;
        // The thumb's centre runs over the width less one thumb (20 points).
        const double track = width->toDouble() - 20;
        const auto xOf = [&](double v) {
            return 10 + track * (v - from->toDouble()) / (to->toDouble() - from->toDouble());
        };
        const double y = height->toDouble() / 2;
        if (!app.drag(slider, {{"from", QJsonArray{xOf(now->toDouble()), y}},
                               {"to", QJsonArray{xOf(value), y}},
                               {"frames", 16}}))
            return false;
        if (app.send({{"cmd", "wait"},
                      {"target", slider},
                      {"property", "value"},
                      {"notEquals", *now},
                      {"timeout", 5000}},
                     false))
            return true;
    }
    return false;
}

} // namespace velisto::test
