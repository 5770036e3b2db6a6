#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The ribbed dial, 17 points high: a dark capsule whose ribs move with
// `patternOffset` (repeating every 4 points), shaded at its ends like a
// turning cylinder. One canvas for the ribs, so a drag repaints one layer.
class RibbedDialLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double patternOffset READ patternOffset WRITE setPatternOffset NOTIFY patternOffsetChanged)

public:
    explicit RibbedDialLayer(QQuickItem* parent = nullptr);

    double patternOffset() const { return m_patternOffset; }
    void setPatternOffset(double offset);
    void paint(QPainter* painter) override;

signals:
    void patternOffsetChanged();

private:
    double m_patternOffset = 0;
};

} // namespace velisto
