#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The 20 by 20 point icon of a curve mode: for the hue kinds a ring of six
// dots, then the kind's one or two symbols; `kind` -1 draws the custom
// icon (a rounded square crossed by a diagonal).
class ResolveCurvesModeIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY appearanceChanged)
    Q_PROPERTY(
        double primarySymbolSize READ primarySymbolSize WRITE setPrimarySymbolSize NOTIFY appearanceChanged)
    Q_PROPERTY(double secondarySymbolSize READ secondarySymbolSize WRITE setSecondarySymbolSize NOTIFY
                   appearanceChanged)

public:
    explicit ResolveCurvesModeIcon(QQuickItem* parent = nullptr);

    int kind() const { return m_kind; }
    void setKind(int kind);
    double primarySymbolSize() const { return m_primarySymbolSize; }
    void setPrimarySymbolSize(double size);
    double secondarySymbolSize() const { return m_secondarySymbolSize; }
    void setSecondarySymbolSize(double size);

    void paint(QPainter* painter) override;

signals:
    void appearanceChanged();

private:
    int m_kind = -1;
    double m_primarySymbolSize = 9.5;
    double m_secondarySymbolSize = 9.5;
};

} // namespace velisto
