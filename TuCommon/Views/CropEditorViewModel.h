#pragma once

#include "Platform/UI/PixelBufferHandle.h"
#include "TuCommon/Views/CropMath.h"
#include "TuCommon/Views/CropReport.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// The full-screen crop editor: a crop box over the image with handles,
// aspect presets, a straightening angle and flips, a cancel and a confirm
// button. It opens on the edit's current crop and ends in `cropped` (with a
// CropEditorResult) or `cancelled`; whoever presented it dismisses it.
//
// The box is kept normalised to the unflipped image (`cropRect`); the view
// shows it flipped like the image (`displayRect`) and sends drags in those
// displayed, normalised units. The view writes `imageViewSize`, the size at
// which it shows the fitted image, which the report needs.
class CropEditorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the crop editor")
    Q_PROPERTY(velisto::PixelBufferHandle image READ image CONSTANT)
    Q_PROPERTY(QRectF displayRect READ displayRect NOTIFY cropChanged)
    Q_PROPERTY(double rotationDegrees READ rotationDegrees WRITE setRotationDegrees NOTIFY cropChanged)
    Q_PROPERTY(bool flippedHorizontally READ flippedHorizontally NOTIFY cropChanged)
    Q_PROPERTY(bool flippedVertically READ flippedVertically NOTIFY cropChanged)
    Q_PROPERTY(int aspectPresetIndex READ aspectPresetIndex NOTIFY cropChanged)
    Q_PROPERTY(QStringList aspectPresetTitles READ aspectPresetTitles CONSTANT)
    Q_PROPERTY(bool showsRotationControl READ showsRotationControl CONSTANT)
    Q_PROPERTY(QSizeF imageViewSize READ imageViewSize WRITE setImageViewSize NOTIFY imageViewSizeChanged)
    Q_PROPERTY(Action action READ action NOTIFY actionChanged)

public:
    // The pending request of the tool bar: set by a button, cleared once done.
    enum class Action { None, Cancel, Crop };
    Q_ENUM(Action)

    static constexpr double kMaxRotationDegrees = 45;

    // `initialTransformation` wins over `initialNormalizedRect` when both are given.
    CropEditorViewModel(PixelBufferHandle image, std::optional<CropRect> initialNormalizedRect,
                        std::optional<CropTransformation> initialTransformation,
                        bool showAttachedRotationControl, QObject* parent = nullptr);

    const PixelBufferHandle& image() const { return m_image; }
    const CropRect& cropRect() const { return m_rect; }
    QRectF displayRect() const;
    double rotationDegrees() const { return m_rotationDegrees; }
    void setRotationDegrees(double degrees);
    bool flippedHorizontally() const { return m_flipHorizontal; }
    bool flippedVertically() const { return m_flipVertical; }
    int aspectPresetIndex() const { return m_aspectIndex; }
    QStringList aspectPresetTitles() const;
    bool showsRotationControl() const { return m_showsRotationControl; }
    QSizeF imageViewSize() const { return m_imageViewSize; }
    void setImageViewSize(const QSizeF& size);
    Action action() const { return m_action; }

    // The report the editor gives for its current state.
    CropInfo currentCropInfo() const;
    CropTransformation currentTransformation() const;
    // Turns a report into the result: `cropped` with the result, or
    // `cancelled` when no rectangle can be computed from it.
    void finishCrop(const CropInfo& info, const CropTransformation& transformation);
    const std::optional<CropEditorResult>& lastResult() const { return m_lastResult; }

    // Handles: the CropHandle values (0 top-left ... 7 left, 8 the body).
    Q_INVOKABLE void dragHandle(int handle, double dx, double dy);
    Q_INVOKABLE void selectAspectPreset(int index);
    Q_INVOKABLE void flipHorizontally();
    Q_INVOKABLE void flipVertically();
    Q_INVOKABLE void reset();
    // The cancel button: `cancelled` at once, no crop is computed.
    Q_INVOKABLE void cancel();
    // The confirm button: the report arrives later (never within this call)
    // and goes through finishCrop().
    Q_INVOKABLE void confirm();

signals:
    void cropChanged();
    void imageViewSizeChanged();
    void actionChanged();
    void cropped(const velisto::CropEditorResult& result);
    void cancelled();

private:
    CropSize imageSize() const;
    double aspectRatio() const;
    void setAction(Action action);
    void restore(const CropTransformation& transformation);

    PixelBufferHandle m_image;
    CropRect m_rect{0, 0, 1, 1};
    double m_rotationDegrees = 0;
    bool m_flipHorizontal = false;
    bool m_flipVertical = false;
    int m_aspectIndex = 0;
    bool m_showsRotationControl = false;
    QSizeF m_imageViewSize;
    Action m_action = Action::None;
    std::optional<CropEditorResult> m_lastResult;
};

} // namespace velisto

Q_DECLARE_METATYPE(velisto::CropEditorResult)
