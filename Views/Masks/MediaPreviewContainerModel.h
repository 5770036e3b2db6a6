#pragma once

#include "CoreFolder/Editor/ZoomedDetailRender.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Platform/UI/GestureArea.h"
#include "Platform/UI/PixelBufferHandle.h"
#include "Views/Masks/ZoomPanController.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The editor's preview container: zooms and pans the medium (ZoomPanController)
// and keeps the mask overlay and the before/after split on it in unzoomed
// content coordinates. It decides who gets a touch: the overlay's routing
// takes touches on the selected mask's control (the view asks the overlay
// first); the split takes drags while it is on; else the container's own
// gestures: a one-finger pan (off while a mask control or the split takes
// drags), a double tap that zooms and a single tap, waiting out the double
// tap, that shows or hides the video controls. Pinch and Ctrl+wheel zoom
// (the wheel stops at the actual size on its way); a plain wheel scrolls
// the zoomed medium while the pan may. Ctrl+1 and Ctrl+0 (the view's keys)
// go to the actual size and back to the whole medium.
//
// A zoomed photo is sharpened once it rests (ZoomedDetailRender): the part
// in view is rendered again from the full-resolution file at the screen's
// pixels and drawn over the enlarged preview (`detail...`) until the zoom,
// the pan, the view or the edit changes.
//
// It follows the editor: a new image or video frame size lays out again,
// mask changes switch the pan, and split changes are applied as
// BeforeAfterSplit.h says. It writes only the split position and the
// controls flag. The mask observation is deferred to the main dispatcher.
//
// It also carries the preview section's fields (loading, caption, badge).
// Main thread only; the player must outlive it.
class MediaPreviewContainerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor over its preview player")
    Q_PROPERTY(velisto::EditorPreviewPlayer* player READ player CONSTANT)
    Q_PROPERTY(velisto::MaskLayerViewModel* overlay READ overlay CONSTANT)
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures CONSTANT)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    Q_PROPERTY(double zoomScale READ zoomScale NOTIFY layoutChanged)
    // The zoomed content's position in the view (offset and insets applied).
    Q_PROPERTY(double contentX READ contentX NOTIFY layoutChanged)
    Q_PROPERTY(double contentY READ contentY NOTIFY layoutChanged)
    // The medium at zoom 1 (content coordinates).
    Q_PROPERTY(QSizeF contentSize READ contentSize NOTIFY layoutChanged)
    // The overlay's rectangle in content coordinates (over the margins too).
    Q_PROPERTY(QRectF overlayRect READ overlayRect NOTIFY layoutChanged)
    // The screen's device pixels per point, which the actual size and the
    // sharp picture are taken in.
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY layoutChanged)
    // The zoom that shows one pixel of the full-resolution medium on one
    // device pixel (0 while unknown).
    Q_PROPERTY(double actualSizeZoom READ actualSizeZoom NOTIFY layoutChanged)
    // The sharp picture of the zoomed photo, while one matches the screen:
    // its pixels and its place in content coordinates.
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    Q_PROPERTY(velisto::PixelBufferHandle detailBuffer READ detailBuffer NOTIFY detailChanged)
    Q_PROPERTY(QRectF detailRect READ detailRect NOTIFY detailChanged)
    Q_PROPERTY(bool scrollPanEnabled READ scrollPanEnabled NOTIFY scrollPanEnabledChanged)
    Q_PROPERTY(bool splitEnabled READ splitEnabled NOTIFY splitChanged)
    // The divider layer in content coordinates and its alpha.
    Q_PROPERTY(QRectF dividerRect READ dividerRect NOTIFY splitChanged)
    Q_PROPERTY(double dividerAlpha READ dividerAlpha NOTIFY splitChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY sectionChanged)
    Q_PROPERTY(QString currentEvent READ currentEvent NOTIFY sectionChanged)
    Q_PROPERTY(bool hasCaptionContainer READ hasCaptionContainer NOTIFY sectionChanged)
    Q_PROPERTY(QString autoEditBadge READ autoEditBadge NOTIFY sectionChanged)
    Q_PROPERTY(bool overlayHidden READ overlayHidden WRITE setOverlayHidden NOTIFY overlayHiddenChanged)

public:
    MediaPreviewContainerModel(EditorPreviewPlayer* player, bool isVideo, QObject* parent = nullptr);
    ~MediaPreviewContainerModel() override;

    EditorPreviewPlayer* player() const { return m_player; }
    MaskLayerViewModel* overlay() const { return m_player->maskLayers(); }
    GestureSetModel* gestures() const { return m_gestures; }
    bool isVideo() const { return m_isVideo; }
    const ZoomPanController& zoom() const { return m_zoom; }
    double zoomScale() const { return m_zoom.zoomScale(); }
    double contentX() const;
    double contentY() const;
    QSizeF contentSize() const;
    QRectF overlayRect() const;
    bool scrollPanEnabled() const { return m_scrollPanEnabled; }
    bool splitEnabled() const { return m_shownSplit.enabled; }
    const SplitMaskConfiguration& shownSplit() const { return m_shownSplit; }
    QRectF dividerRect() const;
    double dividerAlpha() const;
    bool showsLoading() const;
    QString currentEvent() const;
    bool hasCaptionContainer() const;
    QString autoEditBadge() const;
    // The temporary hide of the mask controls (the zoom stays).
    bool overlayHidden() const;
    void setOverlayHidden(bool hidden);

    // The layout pass with the container's size.
    Q_INVOKABLE void layout(double width, double height);
    double devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(double ratio);
    double actualSizeZoom() const { return m_zoom.actualSizeZoom(); }
    bool detailShown() const { return m_detail.pixels() != nullptr; }
    PixelBufferHandle detailBuffer() const { return PixelBufferHandle(m_detail.pixels()); }
    QRectF detailRect() const;
    const ZoomedDetailRender& detail() const { return m_detail; }

    // A pinch step: the new zoom around a view point.
    Q_INVOKABLE void zoomAround(double scale, double viewX, double viewY);
    // A Ctrl+wheel turn (120 a notch) about a view point.
    Q_INVOKABLE void wheelZoom(double angleDeltaY, double viewX, double viewY);
    // A plain wheel turn: scrolls the zoomed medium by its pixel delta (a
    // touchpad's), else 50 points a notch of its angle delta, the way the
    // content would follow a drag; nothing while the pan is off. (The view
    // takes the wheel only while zoomed, so at the fit a turn goes on to
    // what lies around the preview.)
    Q_INVOKABLE void wheelPan(double angleDeltaX, double angleDeltaY, double pixelDeltaX, double pixelDeltaY);
    // To the actual size about the middle of the view; back to the fit.
    Q_INVOKABLE void zoomToActualSize();
    Q_INVOKABLE void zoomToFit();
    // The split's own gestures, in content points.
    Q_INVOKABLE void splitPan(double x, double y, bool began);
    Q_INVOKABLE void splitDoubleTap();

signals:
    void layoutChanged();
    void scrollPanEnabledChanged();
    void splitChanged();
    void sectionChanged();
    void overlayHiddenChanged();
    void detailChanged();
    // A double tap changed the zoom: the view moves from these values (the
    // content's position and zoom before it) to the new ones.
    void zoomAnimationRequested(double fromX, double fromY, double fromScale);

private:
    void relayout();
    std::optional<DetailJob> detailJob() const;
    void updateScrollPanEnabled();
    void applySplitConfig(const SplitMaskConfiguration& next);
    void writeSplitPosition(double position);
    std::optional<ViewSize> currentMediaSize() const;
    void doubleTap(ViewPoint viewPoint);
    void singleTap();

    QPointer<EditorPreviewPlayer> m_player;
    bool m_isVideo = false;
    ZoomPanController m_zoom;
    ViewSize m_viewSize;
    double m_devicePixelRatio = 1;
    bool m_scrollPanEnabled = true;
    SplitMaskConfiguration m_shownSplit;
    GestureSetModel* m_gestures = nullptr;
    std::unique_ptr<TapRecognizer> m_singleTap;
    std::unique_ptr<TapRecognizer> m_doubleTap;
    std::unique_ptr<PanRecognizer> m_pan;
    GesturePoint m_lastPan;
    SubscriptionBag m_subscriptions;
    ZoomedDetailRender m_detail;
    // Deferred mask observations check this before touching the model.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
