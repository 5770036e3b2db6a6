#include "TuCommon/Views/CropEditorViewModel.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace velisto {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Where each handle sits on the box, as (column, row) in -1...1, in
// CropHandle order; the body is the centre.
constexpr int kHandlePlaces[][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1},
                                    {0, 1},   {-1, 1}, {-1, 0}, {0, 0}};

// The handle at the mirrored place across the flipped axes.
CropHandle mirrored(CropHandle handle, bool horizontal, bool vertical) {
    const auto [column, row] = kHandlePlaces[static_cast<int>(handle)];
    const int wantColumn = horizontal ? -column : column;
    const int wantRow = vertical ? -row : row;
    for (int i = 0; i < static_cast<int>(std::size(kHandlePlaces)); ++i) {
        if (kHandlePlaces[i][0] == wantColumn && kHandlePlaces[i][1] == wantRow)
            return static_cast<CropHandle>(i);
    }
    return handle;
}

} // namespace

CropEditorViewModel::CropEditorViewModel(PixelBufferHandle image,
                                         std::optional<CropRect> initialNormalizedRect,
                                         std::optional<CropTransformation> initialTransformation,
                                         bool showAttachedRotationControl, QObject* parent)
    : QObject(parent), m_image(std::move(image)), m_showsRotationControl(showAttachedRotationControl) {
    if (initialTransformation)
        restore(*initialTransformation);
    else if (initialNormalizedRect)
        m_rect = sanitizedCropRect(*initialNormalizedRect);
}

void CropEditorViewModel::restore(const CropTransformation& transformation) {
    m_rect = sanitizedCropRect(transformation.maskFrame);
    const double degrees = std::isfinite(transformation.rotation) ? transformation.rotation * kDegrees : 0;
    m_rotationDegrees = std::clamp(degrees, -kMaxRotationDegrees, kMaxRotationDegrees);
    m_flipHorizontal = transformation.horizontallyFlipped;
    m_flipVertical = transformation.verticallyFlipped;
}

QRectF CropEditorViewModel::displayRect() const {
    const double x = m_flipHorizontal ? 1 - m_rect.x - m_rect.width : m_rect.x;
    const double y = m_flipVertical ? 1 - m_rect.y - m_rect.height : m_rect.y;
    return {x, y, m_rect.width, m_rect.height};
}

void CropEditorViewModel::setRotationDegrees(double degrees) {
    if (!std::isfinite(degrees))
        return;
    degrees = std::clamp(degrees, -kMaxRotationDegrees, kMaxRotationDegrees);
    if (degrees == m_rotationDegrees)
        return;
    m_rotationDegrees = degrees;
    emit cropChanged();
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

CropSize CropEditorViewModel::imageSize() const {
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
    // Drags arrive in displayed units; the box is kept in the unflipped image.
    const CropHandle held = mirrored(static_cast<CropHandle>(handle), m_flipHorizontal, m_flipVertical);
    const CropRect moved = dragCropHandle(m_rect, held, m_flipHorizontal ? -dx : dx,
                                          m_flipVertical ? -dy : dy, aspectRatio(), imageSize());
    if (moved == m_rect)
        return;
    m_rect = moved;
    emit cropChanged();
}

void CropEditorViewModel::selectAspectPreset(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kCropAspectPresets)) || index == m_aspectIndex)
        return;
    m_aspectIndex = index;
    m_rect = fitCropAspect(m_rect, aspectRatio(), imageSize());
    emit cropChanged();
}

void CropEditorViewModel::flipHorizontally() {
    // Mirroring the whole view mirrors the tilt too; the box stays on the
    // same part of the image.
    m_flipHorizontal = !m_flipHorizontal;
    m_rotationDegrees = -m_rotationDegrees;
    emit cropChanged();
}

void CropEditorViewModel::flipVertically() {
    m_flipVertical = !m_flipVertical;
    m_rotationDegrees = -m_rotationDegrees;
    emit cropChanged();
}

void CropEditorViewModel::reset() {
    m_rect = {0, 0, 1, 1};
    m_rotationDegrees = 0;
    m_flipHorizontal = false;
    m_flipVertical = false;
    m_aspectIndex = 0;
    emit cropChanged();
}

CropInfo CropEditorViewModel::currentCropInfo() const {
    const CropSize view{m_imageViewSize.width(), m_imageViewSize.height()};
    return makeCropInfo(m_rect, m_rotationDegrees / kDegrees, m_flipHorizontal, m_flipVertical, view,
                        imageSize());
}

CropTransformation CropEditorViewModel::currentTransformation() const {
    const CropInfo info = currentCropInfo();
    return CropTransformation{info.translation, info.rotation, 1.0, m_rect, m_flipHorizontal, m_flipVertical};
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
