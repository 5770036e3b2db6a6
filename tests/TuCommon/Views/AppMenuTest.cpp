#include "TuCommon/Views/MenuContentList.h"
#include "support/QmlHarness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velisto {
namespace {

// Two folders named "Looks" at one level, an item with a symbol, a deep item,
// a heading.
std::vector<MenuContent> sampleMenu() {
    return {
        MenuContent::item({"top", "Top", std::string("star")}),
        MenuContent::divider("d1"),
        MenuContent::submenu(
            "looks-1", "Looks",
            {MenuContent::item({"a", "A", std::nullopt}),
             MenuContent::submenu("deep", "Deep",
                                  {MenuContent::item({"deepItem", "Deep item", std::nullopt})})}),
        MenuContent::submenu("looks-2", "Looks", {MenuContent::item({"b", "B", std::nullopt})}),
        MenuContent::heading("more", "More"),
    };
}

class AppMenuTest : public test::QmlHarness {
protected:
    QObject* loadMenu(const QString& selectedID, bool withHandler) {
        const QByteArray qml = QByteArray(R"(
import QtQuick
import Velisto.TuCommon
Item {
    id: root
    required property var contents
    property string selected: ")") +
                               selectedID.toUtf8() + R"("
    property var chosen: []
    AppMenu {
        id: menu
        objectName: "menu"
        x: 20; y: 60
        title: "Folders"
        contents: root.contents
        selectedID: root.selected
)" +
                               (withHandler ? "        onItemSelected: item => { root.chosen = "
                                              "root.chosen.concat([item.id]); root.selected = item.id }\n"
                                            : "") +
                               R"(    }
})";
        return load(qml, {{"contents", menuContentList(sampleMenu())}});
    }
    QStringList chosen() { return root()->property("chosen").toStringList(); }
    bool checkShown(const QString& id) {
        auto* check = findItem("menuCheck_" + id, false);
        return check && check->isVisible();
    }
};

TEST_F(AppMenuTest, CheckmarksAtEveryDepthAndChoicesKeepTheMenuOpen) {
    ASSERT_TRUE(loadMenu("deepItem", true));
    click("menuLabel");
    ASSERT_TRUE(waitFor([&] { return findObject("menuPopup")->property("opened").toBool(); }));
    EXPECT_FALSE(checkShown("top"));
    EXPECT_TRUE(findItem("submenu_looks-2", false)) << "same-named submenus both listed";
    click("submenu_looks-1");
    ASSERT_TRUE(waitFor([&] { return findObject("submenuPopup_looks-1")->property("opened").toBool(); }));
    click("submenu_deep");
    ASSERT_TRUE(waitFor([&] { return checkShown("deepItem"); }));
    screenshot("submenu-with-checkmark");

    click("menuItem_a");
    EXPECT_EQ(chosen(), QStringList{"a"}) << "one call per choice";
    EXPECT_TRUE(findObject("menuPopup")->property("opened").toBool()) << "a choice leaves the menu open";
    ASSERT_TRUE(waitFor([&] { return checkShown("a"); })) << "the checkmark follows the owner's selection";
    EXPECT_FALSE(checkShown("deepItem"));

    click("menuItem_top");
    EXPECT_EQ(chosen(), (QStringList{"a", "top"}));
    // The symbol name is carried, but only a checkmark is ever drawn.
    auto* topRow = findItem("menuItem_top");
    int icons = 0;
    std::function<void(QQuickItem*)> count = [&](QQuickItem* item) {
        if (item->inherits("QQuickText") && item->property("name").isValid() && item->isVisible())
            ++icons;
        for (auto* child : item->childItems())
            count(child);
    };
    count(topRow);
    EXPECT_EQ(icons, 1) << "the checkmark only";

    click("menuHeading_more");
    EXPECT_EQ(chosen(), (QStringList{"a", "top"})) << "a heading is no choice";
    EXPECT_TRUE(findObject("menuPopup")->property("opened").toBool());
}

TEST_F(AppMenuTest, AnEmptySelectionMarksNothingAndNoHandlerMeansNoEffect) {
    ASSERT_TRUE(loadMenu("", false));
    click("menuLabel");
    ASSERT_TRUE(waitFor([&] { return findObject("menuPopup")->property("opened").toBool(); }));
    EXPECT_FALSE(checkShown("top"));
    click("menuItem_top");
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_FALSE(checkShown("top"));
    EXPECT_TRUE(findObject("menuPopup")->property("opened").toBool());
}

TEST(MenuContentList, ConvertsEveryKind) {
    const auto list = menuContentList(sampleMenu());
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list[0].toMap()["kind"], "item");
    EXPECT_EQ(list[0].toMap()["systemImage"], "star");
    EXPECT_EQ(list[1].toMap()["kind"], "divider");
    EXPECT_EQ(list[2].toMap()["id"], "looks-1");
    EXPECT_EQ(list[3].toMap()["id"], "looks-2");
    EXPECT_EQ(list[4].toMap()["kind"], "heading");
    EXPECT_EQ(list[4].toMap()["text"], "More");
    EXPECT_EQ(list[2].toMap()["content"].toList()[1].toMap()["content"].toList()[0].toMap()["id"],
              "deepItem");
}

} // namespace
} // namespace velisto
