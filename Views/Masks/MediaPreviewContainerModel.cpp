/*
 * Turns layout passes, gestures, wheel turns and editor signals into changes of one zoom state and
 * one shown split, then announces them by signal. Changes of geometry end in `layoutChanged`,
 * which also discards the sharp picture, so a path that moves the medium has to emit it. Media
 * size, view size and pixel ratio meet in `relayout`, while split changes pass through
 * `applySplitConfig`, and the pan switch is recomputed from the overlay and the shown split. The
 * constructor does the wiring and ends by reading the current split, so later changes are compared
 * with a real starting state.
 */
#include "Views/Masks/MediaPreviewContainerModel.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Preview/BeforeAfterSplitGeometry.h"
#include "Platform/UI/DrawableText.h"
#include "TuCommon/MainDispatcher.h"

#include <QGuiApplication>

#include <cmath>

namespace velisto {

namespace {

// An absent value becomes a null QString, so the caption and the badge need no separate case for
// it.
QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

MediaPreviewContainerModel::MediaPreviewContainerModel(EditorPreviewPlayer* player, bool isVideo,
                                                       QObject* parent)
    : QObject(parent), m_player(player), m_isVideo(isVideo), m_gestures(new GestureSetModel(this)),
      m_detail([this] { return detailJob(); }, [this] { emit detailChanged(); }) {
    m_doubleTap = std::make_unique<TapRecognizer>(TapRecognizer::Options{.count = 2}, [this](GesturePoint p) {
        doubleTap({p.x, p.y});
    });
    m_singleTap = std::make_unique<TapRecognizer>(TapRecognizer::Options{.count = 1},
                                                  [this](GesturePoint) { singleTap(); });
    // Both recognizers must exist by now, as this ties one to the other. Without it the first tap
    // of a double tap would also toggle the controls.
    m_singleTap->requireToFail(*m_doubleTap);
    m_pan = std::make_unique<PanRecognizer>(10, [this](const PanRecognizer::Event& e) {
        // Starting from the touch-down point keeps the distance travelled before recognition. With
        // a start at x 100 and recognition at 112, the first step pans by 12; a next event at 115
        // pans by 3.
        if (e.phase == GesturePhase::began)
            m_lastPan = e.startLocation;
        // An ending or cancelled drag moves nothing, so the medium stays where the last step left
        // it.
        if (!m_scrollPanEnabled || e.phase == GesturePhase::ended || e.phase == GesturePhase::cancelled)
            return;
        m_zoom.pan(e.location.x - m_lastPan.x, e.location.y - m_lastPan.y);
        m_lastPan = e.location;
        emit layoutChanged();
    });
    m_gestures->set().add(*m_pan);
    m_gestures->set().add(*m_doubleTap);
    m_gestures->set().add(*m_singleTap);

    VideoControllerViewModel& editor = m_player->player();
    connect(m_player, &EditorPreviewPlayer::imageIDChanged, this, &MediaPreviewContainerModel::relayout);
    // Whatever moves the medium or changes its picture makes the sharp one
    // stale; a new one is rendered once things rest.
    connect(this, &MediaPreviewContainerModel::layoutChanged, this, [this] { m_detail.invalidate(); });
    // `relayout` is silent when the new image has the same geometry, as after a colour edit, so
    // the sharp picture has to be invalidated here as well.
    connect(m_player, &EditorPreviewPlayer::imageIDChanged, this, [this] { m_detail.invalidate(); });
    connect(m_player, &EditorPreviewPlayer::videoFrameSizeChanged, this,
            &MediaPreviewContainerModel::relayout);
    connect(m_player, &EditorPreviewPlayer::readyChanged, this, &MediaPreviewContainerModel::sectionChanged);
    m_subscriptions.add(editor.onChange([this](VideoControllerProperty property) {
        switch (property) {
        case VideoControllerProperty::currentEvent:
        case VideoControllerProperty::currentAutoEditBadge:
        case VideoControllerProperty::hideUIForAutoRun:
            emit sectionChanged();
            break;
        default:
            break;
        }
    }));
    // The mask's id is ignored: a change to any mask has the pan switch worked out again from the
    // overlay's present state.
    m_subscriptions.add(MaskLayersRender::maskChangedSubject().subscribe(
        [this](const std::string&) { updateScrollPanEnabled(); }));
    // The selection and reload token are observed after the stack's change
    // has finished, on the main dispatcher.
    std::weak_ptr<bool> alive = m_alive;
    m_subscriptions.add(
        editor.renderController().maskLayersRender().onChange([this, alive](MaskLayersProperty property) {
            if (property != MaskLayersProperty::selectedMaskID && property != MaskLayersProperty::reloadID &&
                property != MaskLayersProperty::maskLayers)
                return;
            // The task can run after this model is gone. `m_alive` is released with the model, so
            // the lock then fails and `this` is not touched.
            mainDispatcher().post([this, alive] {
                if (alive.lock())
                    updateScrollPanEnabled();
            });
        }));
    connect(m_player->splitMaskConfig(), &SplitMaskConfigModel::configChanged, this,
            [this] { applySplitConfig(m_player->splitMaskConfig()->config()); });
    // Taken over directly and not through `applySplitConfig`, so a split that is already on keeps
    // its position when the container opens. It must precede the next call, which reads its
    // `enabled` flag.
    m_shownSplit = m_player->splitMaskConfig()->config();
    updateScrollPanEnabled();
}

MediaPreviewContainerModel::~MediaPreviewContainerModel() {
    *m_alive = false;
}

// Gives the size in pixels of what is shown, or nothing while it is unknown. A video frame with a
// zero width or height counts as unknown; a photo falls back to the original until an edited image
// exists.
std::optional<ViewSize> MediaPreviewContainerModel::currentMediaSize() const {
    if (!m_player)
        return std::nullopt;
    if (m_isVideo) {
        const QSizeF size = m_player->videoFrameSize();
        if (size.isEmpty())
            return std::nullopt;
        return ViewSize{size.width(), size.height()};
    }
    EngineImageHandle image = m_player->inputEdited();
    if (image.isNull())
        image = m_player->inputOriginalImage();
    if (const auto size = image.size())
        return ViewSize{size->width(), size->height()};
    return std::nullopt;
}

void MediaPreviewContainerModel::layout(double width, double height) {
    m_viewSize = {width, height};
    relayout();
}

void MediaPreviewContainerModel::setDevicePixelRatio(double ratio) {
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // ratios.
    if (!(ratio > 0) || ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    relayout();
    // `relayout` emits only if the geometry or the actual-size zoom changed. The ratio property
    // and the sharp picture depend on the ratio itself, so the signal is sent in any case.
    emit layoutChanged();
}

void MediaPreviewContainerModel::relayout() {
    const auto media = currentMediaSize();
    // Has to come first: the fitted content size read below is the result of this layout.
    const bool changed = m_zoom.layout(m_viewSize, media);
    // A still is shown from a copy of at most the editor's size: its pixels
    // stand for more of the file's.
    double filePixelsPerShown = 1;
    if (m_player && !m_isVideo) {
        const ImageDetails& details = m_player->player().imageDetails();
        if (details.originalWidth && details.width > 0)
            filePixelsPerShown = double(*details.originalWidth) / details.width;
    }
    const double fitted = m_zoom.contentSize().width;
    // Example: a 6000 pixel wide file shown from a 3000 pixel copy gives 2 file pixels per shown
    // one. Fitted to 500 points at ratio 2, the result is 3000 * 2 / (500 * 2) = 6, and 500 points
    // at zoom 6 do cover 6000 device pixels. Without a medium or a fitted width it is 0, which
    // also avoids dividing by zero.
    const double actual =
        media && fitted > 0 ? media->width * filePixelsPerShown / (fitted * m_devicePixelRatio) : 0;
    const bool actualChanged = actual != m_zoom.actualSizeZoom();
    m_zoom.setActualSizeZoom(actual);
    if (changed || actualChanged)
        emit layoutChanged();
}

// Called by `m_detail` to learn what to render. The region comes from the content's present place
// and zoomed size in the view; a video, or a view for which `detailRegion` yields nothing, gives
// no job.
std::optional<DetailJob> MediaPreviewContainerModel::detailJob() const {
    if (!m_player || m_isVideo)
        return std::nullopt;
    const ViewSize content = m_zoom.contentSize();
    const double zoom = m_zoom.zoomScale();
    const auto region =
        detailRegion(m_viewSize, {contentX(), contentY(), content.width * zoom, content.height * zoom},
                     content, m_devicePixelRatio);
    if (!region)
        return std::nullopt;
    return editorDetailJob(m_player->player(), m_player->inputOriginalImage().image(), *region);
}

QRectF MediaPreviewContainerModel::detailRect() const {
    const auto& region = m_detail.shownRegion();
    if (!region)
        return {};
    return {region->content.x, region->content.y, region->content.width, region->content.height};
}

double MediaPreviewContainerModel::contentX() const {
    // The offset says how far the view has scrolled into the content, so the content lies the
    // opposite way: an offset of 120 puts its left edge at -120.
    return -m_zoom.contentOffset().x;
}

double MediaPreviewContainerModel::contentY() const {
    return -m_zoom.contentOffset().y;
}

QSizeF MediaPreviewContainerModel::contentSize() const {
    return {m_zoom.contentSize().width, m_zoom.contentSize().height};
}

QRectF MediaPreviewContainerModel::overlayRect() const {
    const ViewSize c = m_zoom.contentSize();
    const ViewRect r = m_zoom.overlayFrame({0, 0, c.width, c.height});
    return {r.x, r.y, r.width, r.height};
}

void MediaPreviewContainerModel::zoomAround(double scale, double viewX, double viewY) {
    m_zoom.zoom(scale, {viewX, viewY});
    emit layoutChanged();
}

void MediaPreviewContainerModel::wheelZoom(double angleDeltaY, double viewX, double viewY) {
    // One notch is 120 units, so a delta of 60 from a finer wheel counts as half a notch.
    m_zoom.wheelZoom(angleDeltaY / 120.0, {viewX, viewY});
    emit layoutChanged();
}

void MediaPreviewContainerModel::wheelPan(double angleDeltaX, double angleDeltaY, double pixelDeltaX,
                                          double pixelDeltaY) {
    constexpr double kPointsPerNotch = 50;
    if (!m_scrollPanEnabled)
        return;
    // One nonzero pixel delta selects the pixel values for both axes, so the two units are never
    // mixed. Otherwise an angle of 60 becomes 60 / 120 * 50 = 25 points.
    const bool pixels = pixelDeltaX != 0 || pixelDeltaY != 0;
    const double dx = pixels ? pixelDeltaX : angleDeltaX / 120.0 * kPointsPerNotch;
    const double dy = pixels ? pixelDeltaY : angleDeltaY / 120.0 * kPointsPerNotch;
    const ViewPoint before = m_zoom.contentOffset();
    m_zoom.pan(dx, dy);
    // A turn that leaves the offset unchanged emits nothing, so it does not throw away a sharp
    // picture that still fits.
    if (m_zoom.contentOffset() != before)
        emit layoutChanged();
}

void MediaPreviewContainerModel::zoomToActualSize() {
    m_zoom.zoomToActualSize({m_viewSize.width / 2, m_viewSize.height / 2});
    emit layoutChanged();
}

void MediaPreviewContainerModel::zoomToFit() {
    m_zoom.zoomToFit();
    emit layoutChanged();
}

void MediaPreviewContainerModel::doubleTap(ViewPoint viewPoint) {
    // The old place and zoom must be read before the zoom changes, as the animation starts from
    // them. The request is then emitted ahead of `layoutChanged`, so directly connected handlers
    // get the start values before the bindings refresh.
    const double fromX = contentX();
    const double fromY = contentY();
    const double fromScale = zoomScale();
    m_zoom.doubleTap(m_zoom.contentPoint(viewPoint));
    emit zoomAnimationRequested(fromX, fromY, fromScale);
    emit layoutChanged();
}

void MediaPreviewContainerModel::singleTap() {
    if (m_player)
        m_player->setIsShowingControls(!m_player->isShowingControls());
}

bool MediaPreviewContainerModel::overlayHidden() const {
    return m_player && overlay()->isOverlayHidden();
}

void MediaPreviewContainerModel::setOverlayHidden(bool hidden) {
    if (!m_player || hidden == overlayHidden())
        return;
    overlay()->setOverlayHidden(hidden);
    emit overlayHiddenChanged();
}

void MediaPreviewContainerModel::updateScrollPanEnabled() {
    if (!m_player)
        return;
    // The qualifier is needed because the member function of the same name would hide the free
    // one. The split flag is the shown one, so `m_shownSplit` must be up to date before this call.
    const bool enabled = velisto::scrollPanEnabled(overlay()->selectedMaskHasControl(), m_shownSplit.enabled);
    if (enabled == m_scrollPanEnabled)
        return;
    m_scrollPanEnabled = enabled;
    emit scrollPanEnabledChanged();
}

void MediaPreviewContainerModel::applySplitConfig(const SplitMaskConfiguration& next) {
    const bool running = m_player && m_player->player().runningBeforeAfterVideo();
    // When a new position is due, this pass only writes it and leaves `m_shownSplit` as it was;
    // the change that the write publishes brings the configuration to be applied.
    if (const auto t = BeforeAfterSplit::recentredPosition(m_shownSplit, next, running,
                                                           m_zoom.visibleCenterUnitPoint())) {
        // The divider starts at the middle of what the user looks at; the
        // written position comes back through the same change.
        writeSplitPosition(*t);
        return;
    }
    if (BeforeAfterSplit::needsApply(m_shownSplit, next)) {
        m_shownSplit = next;
        emit splitChanged();
    }
    // Runs even if nothing had to be applied, and after the assignment, because it reads the shown
    // split.
    updateScrollPanEnabled();
}

void MediaPreviewContainerModel::writeSplitPosition(double position) {
    if (!m_player)
        return;
    // One published change per write; the render controller debounces renders.
    m_player->splitMaskConfig()->setPosition(position);
}

void MediaPreviewContainerModel::splitPan(double x, double y, bool began) {
    const ViewSize size = m_zoom.contentSize();
    const double t =
        BeforeAfterSplit::panPosition({x, y}, size, m_shownSplit.orientation, m_shownSplit.position);
    // The shown position is set and announced before the write, so the divider follows the finger
    // without waiting for the configuration to come back.
    m_shownSplit.position = t;
    emit splitChanged();
    writeSplitPosition(t);
    if (began && m_player)
        m_player->setIsShowingControls(false);
}

void MediaPreviewContainerModel::splitDoubleTap() {
    // 0.5 is the middle of the content, whatever part of it is in view, unlike the recentring when
    // a split is applied.
    m_shownSplit.position = 0.5;
    emit splitChanged();
    writeSplitPosition(0.5);
}

QRectF MediaPreviewContainerModel::dividerRect() const {
    const ViewRect r = BeforeAfterSplit::dividerFrame(m_shownSplit, m_zoom.contentSize());
    return {r.x, r.y, r.width, r.height};
}

double MediaPreviewContainerModel::dividerAlpha() const {
    return BeforeAfterSplit::dividerAlpha(m_shownSplit);
}

bool MediaPreviewContainerModel::showsLoading() const {
    return m_isVideo && m_player && !m_player->ready();
}

QString MediaPreviewContainerModel::currentEvent() const {
    return m_player ? text(m_player->player().currentEvent()) : QString();
}

bool MediaPreviewContainerModel::hasCaptionContainer() const {
    if (!m_player)
        return true;
    const auto& event = m_player->player().currentEvent();
    // The container goes away only when an auto run hides the UI and there is no caption text. A
    // nonempty event keeps it during such a run, and without the run it stays even when empty.
    return !(m_player->player().hideUIForAutoRun() && (!event || event->empty()));
}

QString MediaPreviewContainerModel::autoEditBadge() const {
    // The badge is drawn in the app's font, bold.
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return m_player ? drawableText(text(m_player->player().currentAutoEditBadge()), font) : QString();
}

} // namespace velisto
