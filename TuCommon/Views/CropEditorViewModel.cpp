#include "TuCommon/Views/CropEditorViewModel.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velisto {

CropEditorViewModel::CropEditorViewModel(PixelBufferHandle image,
                                         std::optional<ViewRect> initialNormalizedRect,
                                         std::optional<CropTransformation> initialTransformation,
                                         bool showAttachedRotationControl, QObject* parent)
    : QObject(parent), m_image(std::move(image)), m_showsRotationControl(showAttachedRotationControl) {
    if (initialTransformation)
        m_layout = restoredLayout(*initialTransformation, kMaxRotationDegrees, imageSize());
    else if (initialNormalizedRect)
        m_layout.box = sanitizedCropRect(*initialNormalizedRect);
}

ViewRect CropEditorViewModel::cropRect() const {
    return unturnedCrop(m_layout, imageSize());
}

QRectF CropEditorViewModel::displayRect() const {
    const ViewRect r = displayedBox(m_layout);
    return {r.x, r.y, r.width, r.height};
}

QPointF CropEditorViewModel::pictureCentre() const {
    const ViewPoint c = displayedPictureCentre(m_layout, imageSize());
    return {c.x, c.y};
}

void CropEditorViewModel::setRotationDegrees(double degrees) {
    if (!std::isfinite(degrees))
        return;
    degrees = std::clamp(degrees, -kMaxRotationDegrees, kMaxRotationDegrees);
    if (degrees == rotationDegrees())
        return;
    turnTo(degrees);
    emit cropChanged();
}

void CropEditorViewModel::turnTo(double displayedDegrees) {
    // The zoom to relax to is taken when the turn begins; slider moves back
    // and forth are one turn until anything else changes the crop.
    if (!m_turnRestZoom)
        m_turnRestZoom = restZoomForTurn(m_layout, imageSize());
    m_layout = turnedLayout(m_layout, displayedDegrees, *m_turnRestZoom, imageSize());
}

void CropEditorViewModel::changeLayout(const CropLayout& layout) {
    m_layout = layout;
    m_turnRestZoom.reset();
}

QStringList CropEditorViewModel::aspectPresetTitles() const {
    QStringList titles;
    for (const auto& preset : kCropAspectPresets)
        titles.push_back(QString::fromUtf8(preset.title));
    return titles;
}

void CropEditorViewModel::setImageViewSize(const QSizeF& size) {
    if (size == m_imageViewSize)
        return;
    m_imageViewSize = size;
    emit imageViewSizeChanged();
}

ViewSize CropEditorViewModel::imageSize() const {
    return {static_cast<double>(m_image.width()), static_cast<double>(m_image.height())};
}

double CropEditorViewModel::aspectRatio() const {
    const double ratio = kCropAspectPresets[m_aspectIndex].ratio;
    if (ratio < 0)
        return m_image.height() > 0 ? static_cast<double>(m_image.width()) / m_image.height() : 0;
    return ratio;
}

void CropEditorViewModel::dragHandle(int handle, double dx, double dy) {
    if (handle < 0 || handle > static_cast<int>(CropHandle::Body))
        return;
    const CropLayout moved =
        draggedLayout(m_layout, static_cast<CropHandle>(handle), dx, dy, aspectRatio(), imageSize());
    if (moved == m_layout)
        return;
    changeLayout(moved);
    emit cropChanged();
}

void CropEditorViewModel::selectAspectPreset(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kCropAspectPresets)) || index == m_aspectIndex)
        return;
    m_aspectIndex = index;
    changeLayout(layoutWithAspect(m_layout, aspectRatio(), imageSize()));
    emit cropChanged();
}

void CropEditorViewModel::flipHorizontally() {
    // Mirroring the whole view mirrors the tilt as seen too; the box stays
    // on the same part of the image.
    CropLayout flipped = m_layout;
    flipped.flipHorizontal = !flipped.flipHorizontal;
    changeLayout(flipped);
    emit cropChanged();
}

void CropEditorViewModel::flipVertically() {
    CropLayout flipped = m_layout;
    flipped.flipVertical = !flipped.flipVertical;
    changeLayout(flipped);
    emit cropChanged();
}

void CropEditorViewModel::reset() {
    m_autoAdjustment.reset();
    setPose(Pose{});
    emit cropChanged();
}

CropEditorViewModel::Pose CropEditorViewModel::pose() const {
    return {m_layout, m_aspectIndex};
}

void CropEditorViewModel::setPose(const Pose& pose) {
    changeLayout(pose.layout);
    m_aspectIndex = pose.aspectIndex;
}

bool CropEditorViewModel::autoAdjusted() const {
    return m_autoAdjustment && m_autoAdjustment->after == pose();
}

void CropEditorViewModel::autoAdjust() {
    if (autoAdjusted()) {
        setPose(m_autoAdjustment->before);
        m_autoAdjustment.reset();
        emit cropChanged();
        return;
    }
    if (!m_straighten)
        m_straighten =
            m_image.isNull() ? StraightenEstimate{} : estimateTilt(downscaledLuma(*m_image.buffer()));
    if (!m_straighten->found)
        return;
    // The tilt is of the unflipped picture, clockwise as seen; the view
    // turns the flipped picture clockwise by rotationDegrees, and one flip
    // (not two) mirrors the tilt.
    const bool mirrored = m_layout.flipHorizontal != m_layout.flipVertical;
    const double tilt = m_straighten->tiltDegrees;
    const double degrees = std::clamp(mirrored ? tilt : -tilt, -kMaxRotationDegrees, kMaxRotationDegrees);
    const Pose before = pose();
    turnTo(degrees);
    m_autoAdjustment = AutoAdjustment{before, pose()};
    emit cropChanged();
}

CropInfo CropEditorViewModel::currentCropInfo() const {
    const ViewSize view{m_imageViewSize.width(), m_imageViewSize.height()};
    return makeCropInfo(m_layout, view, imageSize());
}

CropTransformation CropEditorViewModel::currentTransformation() const {
    const ViewSize view{m_imageViewSize.width(), m_imageViewSize.height()};
    return makeCropTransformation(m_layout, view, imageSize());
}

void CropEditorViewModel::finishCrop(const CropInfo& info, const CropTransformation& transformation) {
    const auto rect = normalizedCropRect(info, imageSize());
    if (!rect) {
        emit cancelled();
        return;
    }
    m_lastResult = CropEditorResult{*rect, transformation, info};
    emit cropped(*m_lastResult);
}

void CropEditorViewModel::setAction(Action action) {
    if (action == m_action)
        return;
    m_action = action;
    emit actionChanged();
}

void CropEditorViewModel::cancel() {
    setAction(Action::Cancel);
    setAction(Action::None);
    emit cancelled();
}

void CropEditorViewModel::confirm() {
    setAction(Action::Crop);
    const CropInfo info = currentCropInfo();
    const CropTransformation transformation = currentTransformation();
    setAction(Action::None);
    QMetaObject::invokeMethod(
        this, [this, info, transformation] { finishCrop(info, transformation); }, Qt::QueuedConnection);
}

} // namespace velisto
