#pragma once

// Menus built from data: items, nested submenus, dividers and headings
// (a line of text over the items that follow, which a tap does not choose). A menu view
// (TuCommon/Views AppMenu) shows them and puts a checkmark on the item whose
// id equals its selection.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velisto {

struct MenuItem {
    std::string id;   // compared with the menu's selection
    std::string text; // shown verbatim
    // Carried for callers; the menu rows never draw it.
    std::optional<std::string> systemImage;

    bool operator==(const MenuItem&) const = default;
};

struct MenuContent {
    struct Submenu {
        // Identity within its list: menus made from folders use the folder's
        // id, so two folders of one name at one level stay apart.
        std::string id;
        std::string text;
        std::vector<MenuContent> content;
        bool operator==(const Submenu&) const = default;
    };
    struct Divider {
        std::string id;
        bool operator==(const Divider&) const = default;
    };

    struct Heading {
        std::string id;
        std::string text;
        bool operator==(const Heading&) const = default;
    };

    std::variant<MenuItem, Submenu, Divider, Heading> value;

    static MenuContent item(MenuItem item) { return {std::move(item)}; }
    static MenuContent submenu(std::string id, std::string text, std::vector<MenuContent> content) {
        return {Submenu{std::move(id), std::move(text), std::move(content)}};
    }
    static MenuContent divider(std::string id) { return {Divider{std::move(id)}}; }
    static MenuContent heading(std::string id, std::string text) {
        return {Heading{std::move(id), std::move(text)}};
    }

    const std::string& id() const {
        return std::visit([](const auto& entry) -> const std::string& { return entry.id; }, value);
    }
    const MenuItem* asItem() const { return std::get_if<MenuItem>(&value); }
    const Submenu* asSubmenu() const { return std::get_if<Submenu>(&value); }
    bool isDivider() const { return std::holds_alternative<Divider>(value); }

    bool operator==(const MenuContent&) const = default;
};

} // namespace velisto
