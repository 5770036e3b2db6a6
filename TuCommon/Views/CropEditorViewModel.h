#pragma once

#include "Platform/UI/PixelBufferHandle.h"
#include "TuCommon/Views/CropLayout.h"
#include "TuCommon/Views/CropMath.h"
#include "TuCommon/Views/CropReport.h"
#include "TuCommon/Views/StraightenEstimate.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// The full-screen crop editor: a crop box over the image with handles,
// aspect presets, a straightening angle, flips, an automatic straightening,
// a cancel and a confirm button. It opens on the edit's current crop and
// ends in `cropped` (with a CropEditorResult) or `cancelled`; whoever
// presented it dismisses it.
//
// The crop is a CropLayout: a box over a picture that is turned, zoomed and
// moved under it, kept before the view's mirroring. The view shows the box
// at `displayRect` and the picture centred at `pictureCentre`, zoomed by
// `pictureZoom`, turned by `rotationDegrees` and flipped (all in view units
// normalised to the fitted image), and sends drags in those displayed
// units. The box always lies on the picture: turning zooms the picture
// about the box centre just enough, turning back lets the zoom relax to
// where the turn began, and drags stop at the picture's edge. The view
// writes `imageViewSize`, the size at which it shows the fitted image,
// which the report needs.
class CropEditorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the crop editor")
    Q_PROPERTY(velisto::PixelBufferHandle image READ image CONSTANT)
    Q_PROPERTY(QRectF displayRect READ displayRect NOTIFY cropChanged)
    Q_PROPERTY(QPointF pictureCentre READ pictureCentre NOTIFY cropChanged)
    Q_PROPERTY(double pictureZoom READ pictureZoom NOTIFY cropChanged)
    Q_PROPERTY(double rotationDegrees READ rotationDegrees WRITE setRotationDegrees NOTIFY cropChanged)
    Q_PROPERTY(bool flippedHorizontally READ flippedHorizontally NOTIFY cropChanged)
    Q_PROPERTY(bool flippedVertically READ flippedVertically NOTIFY cropChanged)
    Q_PROPERTY(int aspectPresetIndex READ aspectPresetIndex NOTIFY cropChanged)
    Q_PROPERTY(bool autoAdjusted READ autoAdjusted NOTIFY cropChanged)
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
    CropEditorViewModel(PixelBufferHandle image, std::optional<ViewRect> initialNormalizedRect,
                        std::optional<CropTransformation> initialTransformation,
                        bool showAttachedRotationControl, QObject* parent = nullptr);

    const PixelBufferHandle& image() const { return m_image; }
    const CropLayout& layout() const { return m_layout; }
    // The crop in the unflipped image before the turn (the mask frame).
    ViewRect cropRect() const;
    QRectF displayRect() const;
    QPointF pictureCentre() const;
    double pictureZoom() const { return m_layout.picture.zoom; }
    // The turn as seen; setting it turns the picture about the box centre.
    double rotationDegrees() const { return displayedRotationDegrees(m_layout); }
    void setRotationDegrees(double degrees);
    bool flippedHorizontally() const { return m_layout.flipHorizontal; }
    bool flippedVertically() const { return m_layout.flipVertical; }
    int aspectPresetIndex() const { return m_aspectIndex; }
    // Whether the crop is the one autoAdjust() made, untouched since.
    bool autoAdjusted() const;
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
    // Straightens the picture by the tilt of its dominant lines (found once,
    // on first use), turning it like the dial does, so it zooms to cover
    // the box; nothing changes when no clear lines are found. While the result
    // is untouched, a second call puts back the crop from before.
    Q_INVOKABLE void autoAdjust();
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
    ViewSize imageSize() const;
    double aspectRatio() const;
    void setAction(Action action);
    void turnTo(double displayedDegrees);
    // Any change but a turn: the next turn starts afresh.
    void changeLayout(const CropLayout& layout);

    // The user's side of the crop, for telling whether it changed.
    struct Pose {
        CropLayout layout;
        int aspectIndex = 0;
        bool operator==(const Pose&) const = default;
    };
    Pose pose() const;
    void setPose(const Pose& pose);
    struct AutoAdjustment {
        Pose before;
        Pose after;
    };

    PixelBufferHandle m_image;
    CropLayout m_layout;
    // While the picture is being turned: the zoom the turn relaxes back to.
    std::optional<double> m_turnRestZoom;
    int m_aspectIndex = 0;
    bool m_showsRotationControl = false;
    QSizeF m_imageViewSize;
    Action m_action = Action::None;
    std::optional<CropEditorResult> m_lastResult;
    std::optional<StraightenEstimate> m_straighten;
    std::optional<AutoAdjustment> m_autoAdjustment;
};

} // namespace velisto

Q_DECLARE_METATYPE(velisto::CropEditorResult)
