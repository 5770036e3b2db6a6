#include "Views/Masks/MaskMenuTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velisto {
namespace {

using Kind = MaskMenuActionType::Kind;
using Mode = ImageLayers::MaskCombinationMode;

const MaskMenuItem* find(const std::vector<MaskMenuItem>& items, const std::string& title) {
    for (const MaskMenuItem& item : items) {
        if (item.title == title)
            return &item;
        if (const MaskMenuItem* inner = find(item.children, title))
            return inner;
    }
    return nullptr;
}

std::vector<std::string> titles(const std::vector<MaskMenuItem>& items) {
    std::vector<std::string> out;
    for (const MaskMenuItem& item : items)
        out.push_back(item.kind == MaskMenuItem::Kind::divider ? "-" : item.title);
    return out;
}

// A stack over the test's own registry: A (one linear mask), then B (an
// image edit layer), then G (linear, radial subtracted, draw).
class MaskMenu : public ::testing::Test {
protected:
    MaskRendererRegistry registry;
    MaskLayersRender stack{registry};
    std::string a, b, g;

    void SetUp() override {
        stack.handleAction(MaskMenuActionType::make(Kind::addNewLinearMask));
        stack.handleAction(MaskMenuActionType::make(Kind::addNewImageMask));
        stack.handleAction(MaskMenuActionType::make(Kind::addNewLinearMask));
        a = stack.maskLayers()[0].id;
        b = stack.maskLayers()[1].id;
        g = stack.maskLayers()[2].id;
        stack.addMask(g, NormalizedRadialGradientData{"r"}, Mode::subtract);
        stack.addMask(g, DrawMaskData{"d"}, Mode::add);
        stack.select(std::nullopt);
    }
    const ImageLayers::Container& layer(std::size_t i) const { return stack.maskLayers()[i]; }
    std::vector<MaskMenuRow> rows() const { return maskMenuRows(stack, true); }
};

TEST_F(MaskMenu, RowsLastLayerFirstWithTheBaseLast) {
    const auto r = rows();
    using RK = MaskMenuRow::Kind;
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].kind, RK::groupHeader);
    EXPECT_EQ(r[0].id, g);
    EXPECT_EQ(r[1].kind, RK::groupedMask);
    EXPECT_EQ(r[4].kind, RK::single);
    EXPECT_EQ(r[4].layerID, b);
    EXPECT_EQ(r[5].layerID, a);
    EXPECT_EQ(r[6].kind, RK::baseImage);
    EXPECT_EQ(r[6].highlight, MaskMenuRow::Highlight::full) << "nothing selected";
    // Connectors ├ ├ └ and kind icons with the subtract badge.
    EXPECT_EQ((std::vector<bool>{r[1].connectorIsLast, r[2].connectorIsLast, r[3].connectorIsLast}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(r[2].thumbnail.kind, MaskThumbnail::Kind::kindIcon);
    EXPECT_EQ(r[2].thumbnail.symbol, "circle");
    EXPECT_TRUE(r[2].thumbnail.subtractBadge);
    EXPECT_FALSE(r[3].thumbnail.subtractBadge);
    EXPECT_EQ(r[0].thumbnail.kind, MaskThumbnail::Kind::composite);
    // A header always has its switch and menu; a single row only when selected.
    EXPECT_TRUE(r[0].showsSwitch && r[0].showsMenu);
    EXPECT_FALSE(r[4].showsMenu);
    // A header selects the group's last mask.
    EXPECT_EQ(r[0].selectsID, layer(2).masks.back().id);
}

TEST_F(MaskMenu, SelectionHighlights) {
    stack.select(layer(2).masks.back().id);
    auto r = rows();
    EXPECT_EQ(r[0].highlight, MaskMenuRow::Highlight::group);
    EXPECT_EQ(r[3].highlight, MaskMenuRow::Highlight::full);
    EXPECT_TRUE(r[3].showsMenu);
    EXPECT_EQ(r[6].highlight, MaskMenuRow::Highlight::none);
    stack.select(layer(0).masks[0].id);
    r = rows();
    EXPECT_TRUE(r[5].showsSwitch && r[5].showsMenu);
}

TEST_F(MaskMenu, MoveFlagsAtTheEnds) {
    const auto moveFlags = [](const std::vector<MaskMenuItem>& items) {
        const MaskMenuItem* up = find(items, "Move Up");
        const MaskMenuItem* down = find(items, "Move Down");
        return std::pair{up->enabled, down->enabled};
    };
    // Top layer (G) cannot move up; bottom (A) cannot move down.
    EXPECT_EQ(moveFlags(layerGroupMenu(layer(2), stack, true)), (std::pair{false, true}));
    EXPECT_EQ(moveFlags(maskMenu(layer(0).masks[0], layer(0), stack, true)), (std::pair{true, false}));
    EXPECT_EQ(moveFlags(maskMenu(layer(1).masks[0], layer(1), stack, true)), (std::pair{true, true}));
    // Inside the group: the first mask cannot move up, the last not down.
    EXPECT_EQ(moveFlags(maskMenu(layer(2).masks[0], layer(2), stack, true)), (std::pair{false, true}));
    EXPECT_EQ(moveFlags(maskMenu(layer(2).masks[2], layer(2), stack, true)), (std::pair{true, false}));
    // A lone layer: both disabled.
    MaskRendererRegistry other;
    MaskLayersRender lone{other};
    lone.handleAction(MaskMenuActionType::make(Kind::addNewRadialMask));
    EXPECT_EQ(moveFlags(maskMenu(lone.maskLayers()[0].masks[0], lone.maskLayers()[0], lone, true)),
              (std::pair{false, false}));
}

TEST_F(MaskMenu, MenusOfEachRowKind) {
    // An image edit layer: duplicate, reset, move and delete only.
    EXPECT_EQ(titles(maskMenu(layer(1).masks[0], layer(1), stack, true)),
              (std::vector<std::string>{"Duplicate", "Reset Edits", "-", "Move", "-", "Delete"}));
    // A single linear layer: add and subtract submenus, hide, invert, ...
    const auto single = maskMenu(layer(0).masks[0], layer(0), stack, false);
    EXPECT_EQ(titles(single),
              (std::vector<std::string>{"Add", "Subtract", "Hide Mask", "Invert Mask", "Duplicate",
                                        "Reset Edits", "-", "Move", "-", "Delete"}));
    EXPECT_EQ(titles(single[0].children),
              (std::vector<std::string>{"Linear Mask", "Radial Mask", "Draw Mask"}));
    EXPECT_EQ(find(single, "Duplicate")->actions[0].kind, Kind::duplicateLayer);
    EXPECT_EQ(find(single, "Delete")->actions[0].id, layer(0).id);
    const auto withQualifier = maskMenu(layer(0).masks[0], layer(0), stack, true);
    EXPECT_EQ(titles(withQualifier[1].children).back(), "HSL Qualifier");
    EXPECT_EQ(withQualifier[1].children.back().actions[0].mode, Mode::subtract);

    // A grouped subtract mask: the blending submenu with its symbol and the
    // current mode disabled.
    const auto grouped = maskMenu(layer(2).masks[1], layer(2), stack, true);
    EXPECT_EQ(grouped[0].title, "Blending Mode");
    EXPECT_EQ(grouped[0].symbol, "minus");
    EXPECT_FALSE(find(grouped, "Subtract")->enabled);
    EXPECT_TRUE(find(grouped, "Intersect")->enabled && find(grouped, "Intersect")->keepsMenuOpen);
    EXPECT_EQ(find(grouped, "Duplicate")->actions[0].kind, Kind::duplicate);
    EXPECT_EQ(find(grouped, "Delete")->actions[0].id, layer(2).masks[1].id);

    // The group menu: invert and reset act on the last mask.
    const auto group = layerGroupMenu(layer(2), stack, true);
    EXPECT_EQ(find(group, "Invert Mask")->actions[0].id, layer(2).masks.back().id);
    EXPECT_EQ(find(group, "Reset Edits")->actions[0].id, layer(2).masks.back().id);
    EXPECT_EQ(find(group, "Duplicate")->actions[0].kind, Kind::duplicateLayer);
}

TEST_F(MaskMenu, HideAndShowOfAGroupIsOneBatch) {
    // All shown: "Hide Mask" for every mask.
    const auto group = layerGroupMenu(layer(2), stack, true);
    const MaskMenuItem* hide = find(group, "Hide Mask");
    ASSERT_TRUE(hide);
    ASSERT_EQ(hide->actions.size(), 3u);
    int events = 0;
    Subscription counting =
        MaskLayersRender::maskChangedSubject().subscribe([&](const std::string&) { ++events; });
    stack.handleActions(hide->actions);
    EXPECT_EQ(events, 1) << "one edit, one event";
    EXPECT_TRUE(std::ranges::all_of(layer(2).masks, [](const ImageLayers::Value& m) {
        return m.settings.visibility == MaskVisibility::dotOnly;
    }));
    EXPECT_TRUE(find(layerGroupMenu(layer(2), stack, true), "Show Mask"));
    // One shown mask (also linesOnly counts as hidden) makes the group offer Hide.
    stack.setMaskVisibility(layer(2).masks[0].id, MaskVisibility::linesOnly);
    EXPECT_TRUE(find(layerGroupMenu(layer(2), stack, true), "Show Mask"));
    EXPECT_TRUE(find(maskMenu(layer(2).masks[0], layer(2), stack, true), "Show Mask"));
    stack.setMaskVisibility(layer(2).masks[1].id, MaskVisibility::full);
    EXPECT_TRUE(find(layerGroupMenu(layer(2), stack, true), "Hide Mask"));
}

TEST_F(MaskMenu, MoveActionsOnTheStack) {
    // Layers move to i - offset, masks to j + offset; out of range nothing.
    const auto before = stack.maskLayers();
    stack.handleAction(MaskMenuActionType::move(g, -1));
    EXPECT_EQ(stack.maskLayers(), before) << "the top layer cannot move up";
    stack.handleAction(MaskMenuActionType::move(g, 1));
    EXPECT_EQ(layer(1).id, g);
    const std::string first = layer(1).masks[0].id;
    stack.handleAction(MaskMenuActionType::move(first, -1));
    EXPECT_EQ(layer(1).masks[0].id, first);
    stack.handleAction(MaskMenuActionType::move(first, 1));
    EXPECT_EQ(layer(1).masks[1].id, first);
}

TEST(MaskMenuActions, TitlesSymbolsAndTheAddMenu) {
    const struct {
        MaskMenuActionType action;
        const char* title;
        const char* symbol;
    } cases[] = {
        {MaskMenuActionType::make(Kind::remove), "Delete", "trash"},
        {MaskMenuActionType::make(Kind::resetEdits), "Reset Edits", "arrow.counterclockwise"},
        {MaskMenuActionType::make(Kind::duplicate), "Duplicate", "rectangle.stack.fill.badge.plus"},
        {MaskMenuActionType::make(Kind::duplicateLayer), "Duplicate Layer",
         "rectangle.stack.fill.badge.plus"},
        {MaskMenuActionType::make(Kind::hideMask), "Hide Mask", "eye.slash"},
        {MaskMenuActionType::make(Kind::showMask), "Show Mask", "eye"},
        {MaskMenuActionType::make(Kind::invertMask), "Invert Mask", "arrow.up.arrow.down"},
        {MaskMenuActionType::make(Kind::toggleLayerEdits), "Toggle Edits", "circle.slash"},
        {MaskMenuActionType::setMaskCombination("m", Mode::add), "Add", "plus"},
        {MaskMenuActionType::setMaskCombination("m", Mode::subtract), "Subtract", "minus"},
        {MaskMenuActionType::setMaskCombination("m", Mode::intersect), "Intersect", "multiply"},
        {MaskMenuActionType::move("m", -1), "Move Up", "arrow.up"},
        {MaskMenuActionType::move("m", 0), "Move Down", "arrow.down"},
        {MaskMenuActionType::make(Kind::addNewLinearMask), "Linear Mask", "plus"},
        {MaskMenuActionType::make(Kind::addNewRadialMask), "Radial Mask", "circle"},
        {MaskMenuActionType::make(Kind::addNewDrawMask), "Draw Mask", "scribble.variable"},
        {MaskMenuActionType::make(Kind::addNewImageMask), "Image Edit Layer", "square"},
        {MaskMenuActionType::make(Kind::addNewLuminanceRangeMask), "HSL Qualifier", "eyedropper.halffull"},
        {MaskMenuActionType::make(Kind::addMaskToLayer), "", "plus"},
        {MaskMenuActionType::make(Kind::selectLayer), "", "eye"},
        {MaskMenuActionType::make(Kind::divider), "", "eye"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.action.title(), c.title);
        EXPECT_EQ(c.action.systemImage(), c.symbol) << c.title;
    }
    EXPECT_EQ(addLayerActions(false).size(), 5u);
    const auto seven = addLayerActions(true);
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[5].type.kind, Kind::divider);
    EXPECT_EQ(seven[6].type.kind, Kind::addNewLuminanceRangeMask);
    EXPECT_NE(seven[0].id, addLayerActions(true)[0].id) << "fresh ids each time";
}

} // namespace
} // namespace velisto
