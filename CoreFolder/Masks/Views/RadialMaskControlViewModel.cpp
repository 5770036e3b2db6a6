#include "CoreFolder/Masks/Views/RadialMaskControlViewModel.h"

namespace velisto {

RadialMaskControlViewModel::RadialMaskControlViewModel(ValueBinding<ImageMaskItem::RadialData> data,
                                                       QObject* parent)
    : RadialMaskControlViewModel(std::move(data), RadialMaskControl::Surface::declarative, parent) {}

RadialMaskControlViewModel::RadialMaskControlViewModel(ValueBinding<ImageMaskItem::RadialData> data,
                                                       RadialMaskControl::Surface surface, QObject* parent)
    : MaskControlFace(parent), m_data(data),
      m_control(std::make_unique<RadialMaskControl>(std::move(data), surface)) {
    m_control->onControlStateChanged = [this](bool dragging) { emit controlStateChanged(dragging); };
    m_control->onVisibilityChanged = [this](MaskVisibility) {
        emit visibilityChanged();
        redraw();
    };
    m_control->onEditingReloaded = [this] {
        emit geometryChanged();
        redraw();
    };
    if (surface != RadialMaskControl::Surface::photo)
        return;
    installGestures({
        .onTouchDown = [this](PointF p) { m_control->touchDown(p); },
        .onPanBegan = [this] { m_control->panBegan(); },
        .onPanChanged = [this](PointF p) { m_control->panChanged(p); },
        .onPanEnded = [this] { m_control->panEnded(); },
        .onTap = [this] { m_control->tapped(); },
        .onDoubleTap = [this] { m_control->doubleTapped(); },
    });
}

void RadialMaskControlViewModel::sharedStateChanged(const MaskDrawing::ControlState&) {
    const MaskDrawing::ControlState& state = sharedState();
    m_control->isActiveMask = state.isActiveMask;
    m_control->isOverlayHidden = state.isOverlayHidden;
    m_control->layout(overlayBounds(), state.mediaCoordinateSize);
}

void RadialMaskControlViewModel::refreshFromModel() {
    m_control->refreshFromModel();
    redraw();
}

MaskDrawing::DrawList RadialMaskControlViewModel::drawList() const {
    const MaskDrawing::ControlState& state = sharedState();
    const RadialMaskRules::Geometry& g = m_control->geometry();
    MaskDrawing::DrawList list;
    // The fill preview under the control: the selected, added mask shown in
    // full without a combined fill.
    const bool preview = !state.isCompositeFillActive && state.isActiveMask && !state.isSubtractiveMask &&
                         m_control->visibility() == MaskVisibility::full && !state.isOverlayHidden;
    if (preview) {
        const SizeF size = m_control->effectiveMediaSize();
        NormalizedRadialGradientData data = m_data.get().points;
        if (size.width > 0 && size.height > 0) {
            // The fill follows the handles during a drag, not the stored echo.
            data.center = {g.center.x / size.width, g.center.y / size.height};
            data.radiusX = static_cast<float>(g.radiusX / size.width);
            data.radiusY = static_cast<float>(g.radiusY / size.width);
        }
        list = MaskDrawing::radialPreview(data, size);
    }
    const MaskDrawing::DrawList control =
        MaskDrawing::radialControl(state, g.center, g.radiusX, g.radiusY, m_control->visibility());
    list.insert(list.end(), control.begin(), control.end());
    return list;
}

QPointF RadialMaskControlViewModel::center() const {
    const PointF c = m_control->editing().points.center;
    return {c.x, c.y};
}

void RadialMaskControlViewModel::appear(double width, double height) {
    m_control->appear({width, height});
}

void RadialMaskControlViewModel::setViewSize(double width, double height) {
    m_control->setViewSize({width, height});
}

void RadialMaskControlViewModel::dragChanged(double startX, double startY, double x, double y) {
    m_control->dragChanged({startX, startY}, {x, y});
    emit geometryChanged();
}

void RadialMaskControlViewModel::dragEnded() {
    m_control->dragEnded();
}

void RadialMaskControlViewModel::tap() {
    m_control->singleTap();
}

void RadialMaskControlViewModel::doubleTap() {
    m_control->doubleTap();
}

} // namespace velisto
