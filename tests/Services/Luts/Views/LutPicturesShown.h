#pragma once

#include <QQuickItem>

#include <vector>

namespace velisto::test {

// Whether every visible LUT picture under `root` shows its rendered photo
// (a LUT image view's `pictureShown`); true when there is none.
inline bool lutPicturesShown(QQuickItem* root) {
    std::vector<QQuickItem*> items{root};
    while (!items.empty()) {
        QQuickItem* item = items.back();
        items.pop_back();
        if (!item)
            continue;
        const QVariant shown = item->property("pictureShown");
        if (shown.isValid() && item->isVisible() && !shown.toBool())
            return false;
        for (QQuickItem* child : item->childItems())
            items.push_back(child);
    }
    return true;
}

} // namespace velisto::test
