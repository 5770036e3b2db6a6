#pragma once

#include "CoreFolder/Editor/ZoomedDetailRender.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Platform/UI/PixelBufferHandle.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The sharp picture of the still preview while it is zoomed
// (ZoomedDetailRender.h), for a view that draws the player's photo in
// aspect fit over `viewSize` and zooms it with the transform given here
// (a Zoomable's: scale about the top-left corner, then the offset). The
// picture is placed in the view's own unzoomed coordinates, so it lies over
// the photo inside the zoomed content at every zoom. Any change of the
// inputs or of the photo's picture takes it away until things rest again.
// Main thread only; the player must outlive it.
class ZoomedDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::EditorPreviewPlayer* player READ player WRITE setPlayer NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY inputsChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY inputsChanged)
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX NOTIFY inputsChanged)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY NOTIFY inputsChanged)
    Q_PROPERTY(double translateX READ translateX WRITE setTranslateX NOTIFY inputsChanged)
    Q_PROPERTY(double translateY READ translateY WRITE setTranslateY NOTIFY inputsChanged)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    Q_PROPERTY(velisto::PixelBufferHandle detailBuffer READ detailBuffer NOTIFY detailChanged)
    // In the view's unzoomed coordinates.
    Q_PROPERTY(QRectF detailRect READ detailRect NOTIFY detailChanged)

public:
    explicit ZoomedDetailModel(QObject* parent = nullptr);

    EditorPreviewPlayer* player() const { return m_player; }
    void setPlayer(EditorPreviewPlayer* player);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size) { set(m_viewSize, size); }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(double ratio) { set(m_devicePixelRatio, ratio > 0 ? ratio : 1.0); }
    double scaleX() const { return m_scaleX; }
    void setScaleX(double scale) { set(m_scaleX, scale); }
    double scaleY() const { return m_scaleY; }
    void setScaleY(double scale) { set(m_scaleY, scale); }
    double translateX() const { return m_translateX; }
    void setTranslateX(double offset) { set(m_translateX, offset); }
    double translateY() const { return m_translateY; }
    void setTranslateY(double offset) { set(m_translateY, offset); }

    bool detailShown() const { return m_detail.pixels() != nullptr; }
    PixelBufferHandle detailBuffer() const { return PixelBufferHandle(m_detail.pixels()); }
    QRectF detailRect() const;
    const ZoomedDetailRender& detail() const { return m_detail; }

signals:
    void inputsChanged();
    void detailChanged();

private:
    template <class T>
    void set(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        emit inputsChanged();
    }
    // The photo's aspect-fitted box in the view (unzoomed), if it has a size.
    std::optional<ViewRect> fittedBox() const;
    std::optional<DetailJob> detailJob() const;

    QPointer<EditorPreviewPlayer> m_player;
    QMetaObject::Connection m_imageConnection;
    QSizeF m_viewSize;
    double m_devicePixelRatio = 1;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_translateX = 0;
    double m_translateY = 0;
    ZoomedDetailRender m_detail;
};

} // namespace velisto
