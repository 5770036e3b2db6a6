#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The heights a bottom sheet rests at, and where a drag of its grabber
// settles. A detent of at most 1 is a fraction of the container's height
// (0.5 medium, 1 large); a larger one is a height in points. Resolved
// heights never exceed the container.
//
// Used by BottomSheet.qml; the rules live here so tests reach them.
class SheetDetents : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> detents READ detents WRITE setDetents NOTIFY detentsChanged)
    Q_PROPERTY(
        qreal containerHeight READ containerHeight WRITE setContainerHeight NOTIFY containerHeightChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(qreal currentHeight READ currentHeight NOTIFY currentHeightChanged)

public:
    // How far ahead a release velocity carries the sheet, in seconds.
    static constexpr qreal kProjectionSeconds = 0.15;
    // Below this share of the smallest detent a released sheet dismisses.
    static constexpr qreal kDismissShare = 0.5;

    explicit SheetDetents(QObject* parent = nullptr);

    static qreal resolve(qreal detent, qreal containerHeight);
    // The detent a drag released at `height` with `velocity` (points per
    // second, positive downwards) settles at, or -1 to dismiss (only when
    // `dismissible`). The nearest detent to the projected height wins.
    static int settle(const QList<qreal>& resolvedHeights, qreal height, qreal velocity, bool dismissible);

    const QList<qreal>& detents() const { return m_detents; }
    void setDetents(const QList<qreal>& detents);
    qreal containerHeight() const { return m_containerHeight; }
    void setContainerHeight(qreal height);
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    qreal currentHeight() const;

    Q_INVOKABLE qreal heightAt(int index) const;
    // Applies settle() to the current detents: moves to the chosen detent and
    // returns its index, or returns -1 (and stays) when the sheet should go.
    Q_INVOKABLE int release(qreal height, qreal velocity, bool dismissible);

signals:
    void detentsChanged();
    void containerHeightChanged();
    void currentIndexChanged();
    void currentHeightChanged();

private:
    QList<qreal> resolvedHeights() const;

    QList<qreal> m_detents{0.5, 1.0};
    qreal m_containerHeight = 0;
    int m_currentIndex = 0;
};

} // namespace velisto
