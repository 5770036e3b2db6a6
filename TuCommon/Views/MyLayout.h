#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// The editor's two-part vertical layout: the first child (the preview) on
// top, the second (the panel) below, sharing the height by the layout state
// (regular and masks 0.55 / 0.45, filters 0.75 / 0.25, fullscreen 0.94 /
// 0.06). Both get the full width; the two shares always fill the height.
// Children beyond the second are left alone.
class MyLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LayoutType type READ type WRITE setType NOTIFY typeChanged)

public:
    enum class LayoutType { Regular = 0, Filters = 1, Fullscreen = 2, Masks = 3 };
    Q_ENUM(LayoutType)

    // The upper share of a layout state; nothing for a raw value that names no case.
    static std::optional<double> upperShare(int rawType);
    static double upperShare(LayoutType type) { return *upperShare(static_cast<int>(type)); }

    explicit MyLayout(QQuickItem* parent = nullptr);

    LayoutType type() const { return m_type; }
    void setType(LayoutType type);

signals:
    void typeChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;

private:
    LayoutType m_type = LayoutType::Regular;
};

} // namespace velisto
