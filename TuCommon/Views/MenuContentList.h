#pragma once

// Menu entries (TuCommon/MenuContent.h) as the QML menus read them: a list
// of maps {kind: "item" | "submenu" | "divider", id, text, systemImage,
// content}, where a submenu's `content` is such a list again.

#include "TuCommon/MenuContent.h"

#include <QVariantList>

#include <vector>

namespace velisto {

QVariantList menuContentList(const std::vector<MenuContent>& contents);

} // namespace velisto
