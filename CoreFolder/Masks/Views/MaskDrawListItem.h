#pragma once

// MaskDrawListItem: paints a mask control's draw list (MaskControlDrawing.h)
// with QPainter. The item builds the list from its properties for the
// controls that draw themselves here (a drawn mask's dot, a combination
// badge); paintDrawList replays any list, so other controls can share it.
//
// QPainter has no blurred shadow: a shadow is drawn as a translucent copy
// offset by the shadow's offset (cosmetic).

#include "CoreFolder/Masks/MaskControlDrawing.h"

#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace velisto {

void paintDrawList(QPainter& painter, const MaskDrawing::DrawList& list);

class MaskDrawListItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // "drawDot" or "badge".
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY changed)
    Q_PROPERTY(QPointF lastPos MEMBER m_lastPos NOTIFY changed)
    Q_PROPERTY(QSizeF mediaSize MEMBER m_mediaSize NOTIFY changed)
    // "full", "linesOnly" or "dotOnly".
    Q_PROPERTY(QString visibility MEMBER m_visibility NOTIFY changed)
    Q_PROPERTY(bool isActiveMask MEMBER m_isActiveMask NOTIFY changed)
    Q_PROPERTY(bool isContextMaskVisible MEMBER m_isContextMaskVisible NOTIFY changed)
    Q_PROPERTY(bool isOverlayHidden MEMBER m_isOverlayHidden NOTIFY changed)
    Q_PROPERTY(QString combinationMode MEMBER m_combinationMode NOTIFY changed)
    // A control whose own draw list this item shows (kind "source").
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY changed)
    // The list's point drawn at the item's top-left corner (a list in the
    // medium's content points over an item that reaches over its margins).
    Q_PROPERTY(QPointF contentOrigin MEMBER m_contentOrigin NOTIFY changed)
    // The zoom the item is shown at: it paints at that resolution (at most
    // kMaxTextureSide pixels a side), so zoomed controls stay sharp.
    Q_PROPERTY(double renderScale READ renderScale WRITE setRenderScale NOTIFY changed)

public:
    explicit MaskDrawListItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    MaskDrawing::DrawList drawList() const;
    static constexpr int kMaxTextureSide = 2048;
    double renderScale() const { return m_renderScale; }
    void setRenderScale(double scale);
    QObject* source() const { return m_source; }
    void setSource(QObject* source);

signals:
    void changed();

private:
    QString m_kind = QStringLiteral("badge");
    QPointF m_lastPos{0.5, 0.3};
    QSizeF m_mediaSize;
    QString m_visibility = QStringLiteral("full");
    bool m_isActiveMask = false;
    bool m_isContextMaskVisible = false;
    bool m_isOverlayHidden = false;
    QString m_combinationMode = QStringLiteral("add");
    QPointer<QObject> m_source;
    QPointF m_contentOrigin;
    double m_renderScale = 1;
    bool m_raisedTexture = false;
    void updateTextureSize();
    QMetaObject::Connection m_sourceConnection;
};

} // namespace velisto
