#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "Platform/UI/TipsStore.h"
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velisto {
namespace {

QQuickItem* findInside(QQuickItem* root, const QString& name) {
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findInside(child, name))
            return found;
    }
    return nullptr;
}

class EditorControlsUi : public test::QmlHarness {
protected:
    std::filesystem::path tipsFile = std::filesystem::path(std::getenv("VELISTO_HOME")) / "ui-tips.json";
};

// The menu in each layout on one host page, with the split tip showing.
TEST_F(EditorControlsUi, TopMenuInEachLayoutWithATip) {
    TipsStore tips(tipsFile);
    SplitMaskConfigModel split;
    TopFiltersMenuModel regular, filters, fullscreen, masks;
    filters.setLayoutState(1);
    fullscreen.setLayoutState(2);
    fullscreen.setIsVideo(true);
    masks.setLayoutState(3);
    for (TopFiltersMenuModel* menu : {&regular, &filters, &fullscreen, &masks}) {
        menu->setSplitMaskConfig(&split);
        menu->setTips(&tips);
    }
    ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.EditorControls
Rectangle {
    id: host
    required property var regular
    required property var filters
    required property var fullscreen
    required property var masks
    color: "#303a44"
    Column {
        x: 10; y: 120; spacing: 24
        TopFiltersMenuView { objectName: "regularMenu"; menu: host.regular }
        TopFiltersMenuView { menu: host.filters; isCropActive: true }
        TopFiltersMenuView { menu: host.fullscreen }
        TopFiltersMenuView { menu: host.masks }
    }
}
)",
                     {{"regular", QVariant::fromValue(&regular)},
                      {"filters", QVariant::fromValue(&filters)},
                      {"fullscreen", QVariant::fromValue(&fullscreen)},
                      {"masks", QVariant::fromValue(&masks)}}));
    QSignalSpy actions(&regular, &TopFiltersMenuModel::action);
    QQuickItem* menuRow = findItem("regularMenu");
    QQuickItem* splitButton = findInside(menuRow, "splitButton");
    ASSERT_TRUE(splitButton);
    click(splitButton);
    ASSERT_TRUE(waitFor([&] { return actions.count() == 1; }));
    EXPECT_EQ(actions.at(0).at(0).value<TopFiltersMenuModel::Action>(), TopFiltersMenuModel::ToggleSplitMask);
    EXPECT_EQ(tips.donationCount("splitMaskTapped"), 1);
    ASSERT_TRUE(waitFor([&] { return tips.displayCount(TipId::splitMaskOrientation) >= 1; }));
    settle(300);
    screenshot("top-menu-layouts-with-tip");
}

} // namespace
} // namespace velisto
