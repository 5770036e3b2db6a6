#include "TuCommon/Views/MenuContentList.h"

#include <QVariantMap>

namespace velisto {

QVariantList menuContentList(const std::vector<MenuContent>& contents) {
    QVariantList list;
    for (const auto& entry : contents) {
        QVariantMap map;
        map["id"] = QString::fromStdString(entry.id());
        if (const auto* item = entry.asItem()) {
            map["kind"] = "item";
            map["text"] = QString::fromStdString(item->text);
            map["systemImage"] =
                item->systemImage ? QVariant(QString::fromStdString(*item->systemImage)) : QVariant();
        } else if (const auto* submenu = entry.asSubmenu()) {
            map["kind"] = "submenu";
            map["text"] = QString::fromStdString(submenu->text);
            map["content"] = menuContentList(submenu->content);
        } else if (const auto* heading = std::get_if<MenuContent::Heading>(&entry.value)) {
            map["kind"] = "heading";
            map["text"] = QString::fromStdString(heading->text);
        } else {
            map["kind"] = "divider";
        }
        list.push_back(map);
    }
    return list;
}

} // namespace velisto
