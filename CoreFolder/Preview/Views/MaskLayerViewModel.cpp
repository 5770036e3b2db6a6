/*
 * Turns the selected layer of the mask stack into a flat list of overlay rows, each with its
 * interactive control where the kind has one. Stack notifications arrive at refresh(), which
 * either rebuilds the rows or updates them in place, depending on whether the layer's signature
 * changed. Edits run the other way: a control writes through its binding into write(), which
 * updates the stack while refresh() is held off. Touches go through hitTest() to one control,
 * which keeps them until the touch ends, unless a colour pick is under way. The images of the
 * combined fill and the qualifier matte are rendered when asked for.
 */
#include "CoreFolder/Preview/Views/MaskLayerViewModel.h"

#include "CoreFolder/Masks/LuminanceRangeMask.h"
#include "CoreFolder/Masks/MaskOverlayRules.h"
#include "CoreFolder/Masks/Views/DrawMaskControlViewModel.h"
#include "CoreFolder/Masks/Views/LinearMaskControlViewModel.h"
#include "CoreFolder/Masks/Views/RadialMaskControlViewModel.h"
#include "Platform/ImageCore/Compositing.h"
#include "TuCommon/Uuid.h"

#include <memory>
#include <utility>

namespace velisto {

namespace {

// The names are what KindRole hands to the views. The switch has no default, so a value outside
// the enum falls through to a null string.
QString kindName(MaskLayerViewModel::EntryKind kind) {
    switch (kind) {
    case MaskLayerViewModel::EntryKind::composite:
        return QStringLiteral("composite");
    case MaskLayerViewModel::EntryKind::linear:
        return QStringLiteral("linear");
    case MaskLayerViewModel::EntryKind::radial:
        return QStringLiteral("radial");
    case MaskLayerViewModel::EntryKind::draw:
        return QStringLiteral("draw");
    case MaskLayerViewModel::EntryKind::qualifier:
        return QStringLiteral("qualifier");
    }
    return {};
}

} // namespace

// Without a brush makeControl() returns null for drawn masks, so a model made this way has no rows
// for them.
MaskLayerViewModel::MaskLayerViewModel(MaskLayersRender& stack, QObject* parent)
    : MaskLayerViewModel(stack, nullptr, {}, Surface::photo, parent) {}

// The closing refresh() fills the rows at once; the subscription alone would leave the model empty
// until the stack next changed.
MaskLayerViewModel::MaskLayerViewModel(MaskLayersRender& stack, BrushProperties* brush, SizeF mediaSize,
                                       Surface surface, QObject* parent)
    : QAbstractListModel(parent), m_stack(stack), m_brush(brush), m_mediaSize(mediaSize), m_surface(surface) {
    m_subscription = m_stack.onChange([this](MaskLayersProperty property) {
        switch (property) {
        case MaskLayersProperty::maskLayers:
        case MaskLayersProperty::selectedMaskID:
        case MaskLayersProperty::reloadID:
            refresh();
            break;
        // No row role carries the picking state, but showsQualifierMatte() reads it from the
        // stack, so the revision has to move for the matte to be asked for again.
        case MaskLayersProperty::pickingQualifierMaskID:
            emit pickingChanged();
            bumpRevision();
            break;
        // Like picking, this feeds showsQualifierMatte() and appears in no role.
        case MaskLayersProperty::qualifierEditingMaskID:
            bumpRevision();
            break;
        default:
            break;
        }
    });
    refresh();
}

MaskLayerViewModel::~MaskLayerViewModel() {
    // The controls' bindings reach into this model: they go while it is whole.
    m_subscription.cancel();
    // The controls are children of this object, so ~QObject would delete them too, but only after
    // the members their callbacks use are destroyed. Deleting a child here also takes it off the
    // parent's list, so it is not deleted twice.
    for (Entry& e : m_entries)
        delete e.control;
}

// A row has no children, so a valid parent gets 0, as a flat list model must answer.
int MaskLayerViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

// Hiding the overlay works in two ways. Drawn, qualifier and composite rows are reported as
// hidden, while linear and radial rows stay unhidden and get opacity 0 from entryOpacity(). With
// the overlay hidden, a radial row thus reads isHidden false and opacity 0, a drawn row isHidden
// true and opacity 1.
bool MaskLayerViewModel::entryHidden(const Entry& e) const {
    if (!m_overlayHidden)
        return false;
    return e.kind == EntryKind::draw || e.kind == EntryKind::qualifier || e.kind == EntryKind::composite;
}

double MaskLayerViewModel::entryOpacity(const Entry& e) const {
    const bool fades = e.kind == EntryKind::linear || e.kind == EntryKind::radial;
    return m_overlayHidden && fades ? 0.0 : 1.0;
}

QVariant MaskLayerViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Entry& e = m_entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case MaskIDRole:
        return QString::fromStdString(e.maskID);
    case KindRole:
        return kindName(e.kind);
    case ControlRole:
        return QVariant::fromValue(e.control);
    case ActiveRole:
        return e.isActiveMask;
    case SubtractiveRole:
        return e.isSubtractiveMask;
    case CombinationModeRole:
        return QString::fromUtf8(ImageLayers::combinationModeName(e.combinationMode).data());
    case ContextVisibleRole:
        return e.isContextMaskVisible;
    case CompositeFillRole:
        return e.isCompositeFillActive;
    case HiddenRole:
        return entryHidden(e);
    case OpacityRole:
        return entryOpacity(e);
    case LastPosRole:
        // Only drawn masks have a last position; the other kinds report (0, 0).
        return e.value.draw() ? QPointF(e.value.draw()->lastPos.x, e.value.draw()->lastPos.y) : QPointF();
    case VisibilityRole:
        return QString::fromUtf8(visibilityName(e.settings.visibility).data());
    default:
        return {};
    }
}

QHash<int, QByteArray> MaskLayerViewModel::roleNames() const {
    return {{MaskIDRole, "maskID"},
            {KindRole, "kind"},
            {ControlRole, "control"},
            {ActiveRole, "isActiveMask"},
            {SubtractiveRole, "isSubtractiveMask"},
            {CombinationModeRole, "combinationMode"},
            {ContextVisibleRole, "isContextMaskVisible"},
            {CompositeFillRole, "isCompositeFillActive"},
            {HiddenRole, "isHidden"},
            {OpacityRole, "overlayOpacity"},
            {LastPosRole, "lastPos"},
            {VisibilityRole, "visibility"}};
}

// The composite row has an empty id, so the check for emptiness keeps an empty request from
// matching it. A null result means either that no row has the id or that its row has no control,
// as with qualifiers.
QObject* MaskLayerViewModel::controlFor(const QString& maskID) const {
    for (const Entry& e : m_entries) {
        if (!e.maskID.empty() && e.maskID == maskID.toStdString())
            return e.control;
    }
    return nullptr;
}

// Searches the layer the rows were built from (m_layerID), not whichever layer is selected now.
// The result points at the stack's own mask, so look it up again after changing the stack instead
// of keeping it, as write() does.
const ImageLayers::Value* MaskLayerViewModel::findMask(const std::string& maskID) const {
    for (const ImageLayers::Container& layer : m_stack.maskLayers()) {
        if (layer.id != m_layerID)
            continue;
        for (const ImageLayers::Value& mask : layer.masks) {
            if (mask.id == maskID)
                return &mask;
        }
    }
    return nullptr;
}

MaskLayerViewModel::Entry* MaskLayerViewModel::entry(const std::string& maskID) {
    for (Entry& e : m_entries) {
        if (!e.maskID.empty() && e.maskID == maskID)
            return &e;
    }
    return nullptr;
}

void MaskLayerViewModel::announce(std::size_t row) {
    const QModelIndex at = index(static_cast<int>(row));
    // With no role list given, dataChanged tells views that every role of the row may have
    // changed.
    emit dataChanged(at, at);
}

void MaskLayerViewModel::bumpRevision() {
    ++m_revision;
    emit revisionChanged();
}

void MaskLayerViewModel::setOverlayHidden(bool hidden) {
    if (m_overlayHidden == hidden)
        return;
    m_overlayHidden = hidden;
    // The controls get the new flag before any signal goes out, so a view that reacts to a signal
    // finds them already up to date.
    applySharedState();
    // HiddenRole or OpacityRole changes on each kind of row, so every row is announced.
    for (std::size_t row = 0; row < m_entries.size(); ++row)
        announce(row);
    emit overlayHiddenChanged();
    bumpRevision();
}

// Both sides must be positive: a media size of 0 x 100 gives the default canvas, just as an unset
// one does.
SizeF MaskLayerViewModel::canvasSize() const {
    return m_mediaSize.width > 0 && m_mediaSize.height > 0 ? m_mediaSize : defaultCanvasSize;
}

void MaskLayerViewModel::setMediaSize(QSizeF size) {
    const SizeF next{size.width(), size.height()};
    if (next == m_mediaSize)
        return;
    m_mediaSize = next;
    // Only the drawn masks' canvases depend on it; the registry resizes
    // their renderers, keeping what was painted.
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        const Entry& e = m_entries[row];
        if (e.kind != EntryKind::draw)
            continue;
        if (const DrawMaskData* draw = e.value.draw())
            m_stack.registry().rendererFor(draw->id, canvasSize());
        announce(row);
    }
    emit mediaSizeChanged();
}

// The point and the area must be in the same coordinates, since the pick is normalised by the
// area. Nothing happens when no qualifier is being picked or when normalizedPick() gives no
// result.
void MaskLayerViewModel::pickAt(QPointF point, QSizeF areaSize) {
    const auto& maskID = m_stack.pickingQualifierMaskID();
    if (!maskID)
        return;
    const auto normalised =
        MaskOverlay::normalizedPick({point.x(), point.y()}, {areaSize.width(), areaSize.height()});
    if (!normalised)
        return;
    m_stack.pickQualifierColor(*maskID, *normalised);
}

// The equality check means that repeated layout passes with the same size neither touch the
// controls nor emit layoutChanged.
void MaskLayerViewModel::setContentSize(QSizeF size) {
    const SizeF next{size.width(), size.height()};
    if (next == m_contentSize)
        return;
    m_contentSize = next;
    applySharedState();
    emit layoutChanged();
}

QRectF MaskLayerViewModel::overlayBounds() const {
    return {m_overlayBounds.origin.x, m_overlayBounds.origin.y, m_overlayBounds.size.width,
            m_overlayBounds.size.height};
}

void MaskLayerViewModel::setOverlayBounds(QRectF bounds) {
    const RectF next{{bounds.x(), bounds.y()}, {bounds.width(), bounds.height()}};
    if (next == m_overlayBounds)
        return;
    m_overlayBounds = next;
    applySharedState();
    emit layoutChanged();
}

// Goes by the kind of the mask selected in the stack and does not consult the rows. Luminance
// range and image masks answer false, as does having no selection.
bool MaskLayerViewModel::selectedMaskHasControl() const {
    const ImageLayers::Value* mask = m_stack.selectedMask();
    if (!mask)
        return false;
    const MaskType::Kind kind = mask->value.kind();
    return kind == MaskType::Kind::radial || kind == MaskType::Kind::linear || kind == MaskType::Kind::draw;
}

// Copies the row flags, the overlay flag and the layout into each control. It has to run after a
// change to any of these, because the controls keep their own copy. Only photo controls take it;
// rows without a control are skipped, since qobject_cast of null gives null.
void MaskLayerViewModel::applySharedState() {
    if (m_surface != Surface::photo)
        return;
    for (const Entry& e : m_entries) {
        auto* face = qobject_cast<MaskControlFace*>(e.control);
        if (!face)
            continue;
        MaskDrawing::ControlState state;
        state.isActiveMask = e.isActiveMask;
        state.isSubtractiveMask = e.isSubtractiveMask;
        state.combinationMode = e.combinationMode;
        state.isContextMaskVisible = e.isContextMaskVisible;
        state.isCompositeFillActive = e.isCompositeFillActive;
        state.isOverlayHidden = m_overlayHidden;
        // This is the size of the content as laid out, not m_mediaSize, which only sizes the
        // canvases of drawn masks.
        state.mediaCoordinateSize = m_contentSize;
        state.bounds = m_overlayBounds.size;
        face->setSharedState(state, m_overlayBounds);
    }
}

// Two passes from the top row down. Handles of inactive masks win first, and only then does any
// control that accepts the point get it. If active mask A accepts a touch exactly where inactive
// mask B shows a handle, B is returned even when A lies above it; otherwise B could not be reached
// through A. An empty string means that nothing was hit.
QString MaskLayerViewModel::hitTest(double x, double y) const {
    if (m_overlayHidden || m_surface != Surface::photo)
        return {};
    const PointF p{x, y};
    // Entries are stacked bottom to top: the last one is top-most.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const auto* face = qobject_cast<const MaskControlFace*>(it->control);
        if (face && !it->isActiveMask && face->isHandleHit(p))
            return QString::fromStdString(it->maskID);
    }
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const auto* face = qobject_cast<const MaskControlFace*>(it->control);
        if (face && face->acceptsTouch(p))
            return QString::fromStdString(it->maskID);
    }
    return {};
}

// Returns true when the touch is taken, by a pick or by a control, and false when it is left to
// the caller. The target of an earlier touch is dropped first, so moves cannot reach it if this
// touch hits nothing.
bool MaskLayerViewModel::touchDown(double x, double y) {
    m_touchTarget = nullptr;
    m_touchIsPick = false;
    if (isPicking()) {
        // A pick neither reaches a control nor toggles or zooms the preview.
        m_touchIsPick = true;
        return true;
    }
    const QString maskID = hitTest(x, y);
    if (maskID.isEmpty())
        return false;
    m_touchTarget = controlFor(maskID);
    if (auto* face = qobject_cast<MaskControlFace*>(m_touchTarget.data()))
        face->touchDown(x, y);
    return true;
}

// The target chosen at touch down keeps the whole drag, even when the point leaves its area.
// During a pick the target is null, so moves do nothing.
void MaskLayerViewModel::touchMoved(double x, double y) {
    if (auto* face = qobject_cast<MaskControlFace*>(m_touchTarget.data()))
        face->touchMoved(x, y);
}

void MaskLayerViewModel::touchUp(double x, double y) {
    // The colour is picked where the touch lifts, not where it went down. pickAt() asks the stack
    // again for the qualifier being picked, so nothing is picked if picking ended during the
    // touch.
    if (m_touchIsPick) {
        m_touchIsPick = false;
        const SizeF size = m_contentSize;
        pickAt({x, y}, {size.width, size.height});
        return;
    }
    if (auto* face = qobject_cast<MaskControlFace*>(m_touchTarget.data()))
        face->touchUp(x, y);
    m_touchTarget = nullptr;
}

// A cancelled pick is only forgotten; no colour is taken.
void MaskLayerViewModel::touchCancelled() {
    m_touchIsPick = false;
    if (auto* face = qobject_cast<MaskControlFace*>(m_touchTarget.data()))
        face->touchCancelled();
    m_touchTarget = nullptr;
}

void MaskLayerViewModel::select(const QString& maskID) {
    m_stack.select(maskID.toStdString());
    // Sent after the selection is made, with a new id each time, so selecting the same mask twice
    // still sends two different values.
    MaskLayersRender::maskChangedSubject().send(makeUUIDString());
}

// Keeps the last fill together with its signature and renders again only when the signature
// differs or a render is forced. When the fill is not to be shown, both are cleared, so showing it
// later starts with a fresh render.
EngineImageHandle MaskLayerViewModel::compositeImage(QSizeF size, bool force) {
    const ImageLayers::Container* layer = nullptr;
    for (const ImageLayers::Container& l : m_stack.maskLayers())
        if (l.id == m_layerID)
            layer = &l;
    const SizeF rounded = MaskOverlay::roundedPreviewSize({size.width(), size.height()});
    // rebuild() puts the composite row at the front when there is one, so looking at the first row
    // is enough.
    if (!layer || m_entries.empty() || m_entries.front().kind != EntryKind::composite ||
        !MaskOverlay::showsCompositeFill(*layer, m_overlayHidden, rounded)) {
        m_compositeSignature.clear();
        m_compositeImage = nullptr;
        return {};
    }
    const std::string signature = MaskOverlay::compositeSignature(*layer, rounded);
    // A request left by a drag or by refreshEntries() is cleared as it is read, so later calls
    // with an unchanged signature get the kept image again.
    force = force || std::exchange(m_forceComposite, false);
    if (!force && signature == m_compositeSignature)
        return m_compositeImage;
    m_compositeSignature = signature;
    ++m_compositeRenders;
    const ImagePtr mask = m_stack.compositeMaskPreview(*layer, rounded);
    if (!mask) {
        m_compositeImage = nullptr;
        return {};
    }
    const Rect area{0, 0, rounded.width, rounded.height};
    // The mask's red channel blends between a half-opaque red and full transparency, which gives a
    // tint to lay over the photo. Both constant images are first cut to the rounded preview area.
    const ImagePtr red = Image::constantWorkingColor({0.5f, 0, 0, 0.5f})->cropped(area);
    const ImagePtr clearImage = Image::constantWorkingColor({0, 0, 0, 0})->cropped(area);
    m_compositeImage = blendWithMask(red, clearImage, mask, MaskChannel::Red);
    return m_compositeImage;
}

// The row supplies the mask's flags, while editing and picking are read from the stack at the time
// of the call. An id that belongs to no qualifier row gives false.
bool MaskLayerViewModel::showsQualifierMatte(const std::string& maskID) const {
    for (const Entry& e : m_entries) {
        if (e.kind != EntryKind::qualifier || e.maskID != maskID)
            continue;
        return MaskOverlay::showsQualifierMatte({
            .isActiveMask = e.isActiveMask,
            .isSubtractiveMask = e.isSubtractiveMask,
            .isCompositeFillActive = e.isCompositeFillActive,
            .isOverlayHidden = m_overlayHidden,
            .visibility = e.settings.visibility,
            .isEditing = m_stack.qualifierEditingMaskID() == maskID,
            .isPicking = m_stack.pickingQualifierMaskID() == maskID,
        });
    }
    return false;
}

// Makes a new image on each call and keeps nothing. The result is empty when the mask is gone, is
// of another kind, or its matte is not to be shown.
EngineImageHandle MaskLayerViewModel::qualifierImage(const QString& maskID) const {
    const std::string id = maskID.toStdString();
    const ImageLayers::Value* mask = findMask(id);
    if (!mask || !mask->value.luminanceRange() || !showsQualifierMatte(id))
        return {};
    const LuminanceRangeMaskData& data = *mask->value.luminanceRange();
    return makeLuminanceRangeMaskImage(data, m_stack.previewSourceImage(),
                                       mask->isInverted != data.isInverted, true);
}

void MaskLayerViewModel::write(const std::string& maskID, const MaskSettings& settings,
                               const MaskType& value) {
    // A control can outlive its mask, since rebuild() only schedules its deletion; a late edit
    // from it is dropped here.
    if (!findMask(maskID))
        return;
    // One write-back per edit: one mutation, one notification, one history
    // entry at most.
    m_writing = true;
    // While m_writing is set, refresh() returns at once, so the stack's notification of this edit
    // cannot rebuild the rows or reload the control in the middle of its drag. Only linear, radial
    // and drawn values are written.
    if (const NormalizedGradientPoints* linear = value.linear())
        m_stack.updateLinearMask(m_layerID, maskID, *linear, settings.visibility);
    else if (const NormalizedRadialGradientData* radial = value.radial())
        m_stack.updateRadialMask(m_layerID, maskID, *radial, settings.visibility);
    else if (const DrawMaskData* draw = value.draw())
        m_stack.updateDrawMask(m_layerID, maskID, *draw, settings.visibility);
    m_writing = false;
    // The control's own write is no news to it.
    const ImageLayers::Value* mask = findMask(maskID);
    // The entry takes what the stack now holds, not the arguments. If it kept the old value, the
    // next refreshEntries() would see a difference and push the control's own edit back into it.
    if (Entry* e = entry(maskID); e && mask) {
        e->settings = mask->settings;
        e->value = mask->value;
    }
}

void MaskLayerViewModel::report(const std::string& maskID, bool isMoving) {
    // The layer is kept moving for the whole drag so renders know which
    // layer's grade to hold; every report has an id of its own.
    if (isMoving)
        m_stack.setEditMovingContainerID(m_layerID);
    else
        m_stack.setEditMovingContainerID(std::nullopt);
    // The moving layer is set on the stack before this is sent, so a receiver that asks the stack
    // finds the same state.
    MaskLayersRender::layerMovingSubject().send(
        MaskMovingInfo{m_layerID, maskID, isMoving, makeUUIDString()});
}

// Returns a control parented to this model, or null for kinds without one and for drawn masks when
// there is no brush. The callbacks capture the id by value and look the mask up on each use,
// because the reference passed in may not outlive the stack's next change.
QObject* MaskLayerViewModel::makeControl(const ImageLayers::Value& mask) {
    const std::string maskID = mask.id;
    const QString qMaskID = QString::fromStdString(maskID);
    auto reportState = [this, maskID, qMaskID](bool isActive) {
        report(maskID, isActive);
        emit controlStateChanged(layerID(), qMaskID, isActive, QString::fromStdString(makeUUIDString()));
    };
    auto reportDrag = [this, maskID, qMaskID] {
        report(maskID, true);
        emit dragUpdated(layerID(), qMaskID);
        if (!m_entries.empty() && m_entries.front().kind == EntryKind::composite) {
            // The combined fill follows the drag even where nothing in its
            // signature changed.
            m_forceComposite = true;
            emit compositeRefreshForced();
            bumpRevision();
        }
    };

    // Each binding reads the mask as it is now; once it is gone, the
    // payload captured when the control was made.
    if (const NormalizedGradientPoints* points = mask.value.linear()) {
        // The shared pointer lets the getter update the fallback although its captures are const,
        // and copies of the getter share one fallback. The radial and drawn bindings below do the
        // same.
        auto last =
            std::make_shared<ImageMaskItem::LinearData>(ImageMaskItem::LinearData{mask.settings, *points});
        ValueBinding<ImageMaskItem::LinearData> binding{
            [this, maskID, last] {
                const ImageLayers::Value* now = findMask(maskID);
                if (now && now->value.linear())
                    *last = {now->settings, *now->value.linear()};
                return *last;
            },
            [this, maskID](const ImageMaskItem::LinearData& data) {
                write(maskID, data.settings, MaskType(data.points));
            }};
        auto* control = new LinearMaskControlViewModel(std::move(binding),
                                                       m_surface == Surface::photo
                                                           ? LinearMaskControl::Surface::photo
                                                           : LinearMaskControl::Surface::declarative,
                                                       this);
        control->control().onSelectRequested = [this, qMaskID] { select(qMaskID); };
        connect(control, &LinearMaskControlViewModel::controlStateChanged, this, reportState);
        connect(control, &LinearMaskControlViewModel::dragUpdated, this, reportDrag);
        return control;
    }

    if (const NormalizedRadialGradientData* radial = mask.value.radial()) {
        auto last =
            std::make_shared<ImageMaskItem::RadialData>(ImageMaskItem::RadialData{*radial, mask.settings});
        ValueBinding<ImageMaskItem::RadialData> binding{
            [this, maskID, last] {
                const ImageLayers::Value* now = findMask(maskID);
                if (now && now->value.radial())
                    *last = {*now->value.radial(), now->settings};
                return *last;
            },
            [this, maskID](const ImageMaskItem::RadialData& data) {
                write(maskID, data.settings, MaskType(data.points));
            }};
        auto* control = new RadialMaskControlViewModel(std::move(binding),
                                                       m_surface == Surface::photo
                                                           ? RadialMaskControl::Surface::photo
                                                           : RadialMaskControl::Surface::declarative,
                                                       this);
        control->control().onSelectRequested = [this, qMaskID] { select(qMaskID); };
        connect(control, &RadialMaskControlViewModel::controlStateChanged, this, reportState);
        // Drag updates of a radial mask come through the inner control's callback, where the
        // linear and drawn controls use a signal; reportDrag is the same for all three.
        control->control().onDragUpdate = reportDrag;
        return control;
    }

    const DrawMaskData* draw = mask.value.draw();
    if (!draw || !m_brush)
        return nullptr;
    auto last = std::make_shared<ImageMaskItem::MaskData>(ImageMaskItem::MaskData{*draw, mask.settings});
    ValueBinding<ImageMaskItem::MaskData> binding{[this, maskID, last] {
                                                      const ImageLayers::Value* now = findMask(maskID);
                                                      if (now && now->value.draw())
                                                          *last = {*now->value.draw(), now->settings};
                                                      return *last;
                                                  },
                                                  [this, maskID](const ImageMaskItem::MaskData& data) {
                                                      write(maskID, data.settings, MaskType(data.points));
                                                  }};
    // The renderer belongs to the registry under the drawing's own id, which is also the key
    // setMediaSize() uses. A control made by a later rebuild asks for it by that id again, so the
    // painting does not hang on the life of the control.
    auto renderer = m_stack.registry().rendererFor(draw->id, canvasSize());
    auto* control = new DrawMaskControlViewModel(
        std::move(renderer), std::move(binding), *m_brush,
        m_surface == Surface::photo ? DrawMaskControl::Surface::photo : DrawMaskControl::Surface::declarative,
        this);
    control->control().onSelectRequested = [this, qMaskID] { select(qMaskID); };
    // A stroke: true at its start, one false once it is committed.
    connect(control, &DrawMaskControlViewModel::controlStateChanged, this, reportState);
    connect(control, &DrawMaskControlViewModel::dragUpdated, this, reportDrag);
    return control;
}

// Chooses between rebuilding, which replaces all controls, and updating in place, which keeps them
// and any drag they are in. A new reload id forces a rebuild only on the declarative surface; on
// the photo surface with an unchanged signature it leads to refreshEntries().
void MaskLayerViewModel::refresh() {
    if (m_writing)
        return;
    const std::string signature = MaskOverlay::layerSignature(m_stack);
    const bool reloaded = m_surface == Surface::declarative && m_stack.reloadID() != m_reloadID;
    m_reloadID = m_stack.reloadID();
    if (signature != m_signature || reloaded) {
        m_signature = signature;
        rebuild(m_stack.selectedContainer());
    } else {
        refreshEntries();
    }
    bumpRevision();
}

// A missing or disabled layer leaves the list empty, though a disabled one still sets m_layerID.
// All changes to the rows lie between beginResetModel() and endResetModel(), as Qt requires.
void MaskLayerViewModel::rebuild(const ImageLayers::Container* layer) {
    beginResetModel();
    // Views may still hold the old controls until they go.
    for (Entry& old : m_entries) {
        // Deferred deletion also matters when a control's own callback, such as a select request,
        // leads back here: the control is still running and must not be destroyed under it.
        if (old.control)
            old.control->deleteLater();
    }
    m_entries.clear();
    m_layerID = layer ? layer->id : std::string();
    ++m_rebuilds;
    if (layer && layer->isEnabled) {
        // Counts all masks of the layer, including those that get no row. One linear and one image
        // mask make n = 2, so the list holds the composite row and a single linear row.
        const std::size_t n = layer->masks.size();
        const auto shared = [&](Entry& e, const ImageLayers::Value* mask) {
            e.isActiveMask = mask && m_stack.selectedMaskID() == mask->id;
            e.combinationMode = mask ? mask->combinationMode : ImageLayers::MaskCombinationMode::add;
            e.isSubtractiveMask = e.combinationMode == ImageLayers::MaskCombinationMode::subtract;
            e.isContextMaskVisible = n > 1;
            e.isCompositeFillActive = n > 1;
        };
        if (n > 1) {
            Entry composite{.kind = EntryKind::composite};
            shared(composite, nullptr);
            // Must come after shared(), which sets the flag to false for a null mask.
            composite.isActiveMask = true; // never a touch target
            m_entries.push_back(std::move(composite));
        }
        // Rows run from bottom to top, the reverse of the layer's list: masks A, B, C give
        // composite, C, B, A. hitTest() walks the rows backwards and so tries A first.
        for (auto it = layer->masks.rbegin(); it != layer->masks.rend(); ++it) {
            const ImageLayers::Value& mask = *it;
            Entry e{mask.id, EntryKind::linear, nullptr, mask.settings, mask.value};
            switch (mask.value.kind()) {
            case MaskType::Kind::linear:
                e.kind = EntryKind::linear;
                break;
            case MaskType::Kind::radial:
                e.kind = EntryKind::radial;
                break;
            case MaskType::Kind::draw:
                e.kind = EntryKind::draw;
                break;
            case MaskType::Kind::luminanceRange:
                e.kind = EntryKind::qualifier;
                break;
            case MaskType::Kind::image:
                // Continues the loop over the masks, not the switch, so an image mask gets no row.
                continue;
            }
            if (e.kind != EntryKind::qualifier) {
                e.control = makeControl(mask);
                if (!e.control)
                    continue;
            }
            shared(e, &mask);
            m_entries.push_back(std::move(e));
        }
    }
    // Done before endResetModel(), so that views creating their items on the reset find controls
    // that already have their state.
    applySharedState();
    endResetModel();
    emit countChanged();
}

void MaskLayerViewModel::refreshEntries() {
    // Changes of a mask made elsewhere (undo, the menu, the feather slider)
    // reach its entry; only entries that changed are announced.
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        Entry& e = m_entries[row];
        if (e.maskID.empty()) {
            // The combined fill renders again on every refresh, even when its
            // signature is unchanged: what changed elsewhere may reach it by
            // a way the signature does not see.
            m_forceComposite = true;
            announce(row);
            continue;
        }
        const ImageLayers::Value* mask = findMask(e.maskID);
        // A mask that is missing from the layer keeps its row as it was; removing rows is left to
        // rebuild().
        if (!mask || (mask->settings == e.settings && mask->value == e.value))
            continue;
        // A copy, because the entry is overwritten next and the linear branch below compares the
        // old points with the new ones.
        const MaskType before = e.value;
        const bool visibilityChanged = mask->settings.visibility != e.settings.visibility;
        e.settings = mask->settings;
        e.value = mask->value;
        const bool laidOut = m_contentSize.width > 0 || m_overlayBounds.size.width > 0;
        if (m_surface == Surface::photo && laidOut) {
            // Photo controls re-read their masks unless a handle is held.
            // (Until the surface is laid out, the views' own sizes rule, below.)
            if (auto* linear = qobject_cast<LinearMaskControlViewModel*>(e.control))
                linear->refreshFromModel();
            else if (auto* radialControl = qobject_cast<RadialMaskControlViewModel*>(e.control))
                radialControl->refreshFromModel();
            else if (auto* drawControl = qobject_cast<DrawMaskControlViewModel*>(e.control))
                drawControl->storedDataChanged();
        } else if (auto* linear = qobject_cast<LinearMaskControlViewModel*>(e.control)) {
            // The linear control keeps its handles until told to reload them.
            const NormalizedGradientPoints* was = before.linear();
            const NormalizedGradientPoints* now = mask->value.linear();
            // The handles are laid out again only when the centre or the end moved; a change of
            // visibility alone just passes on the stored data.
            if (was && now && (was->center != now->center || was->end != now->end))
                linear->control().appear(linear->control().currentSize());
            linear->storedDataChanged();
        } else if (auto* radialControl = qobject_cast<RadialMaskControlViewModel*>(e.control)) {
            radialControl->control().storedDataChanged();
            if (visibilityChanged)
                emit radialControl->visibilityChanged();
        } else if (auto* drawControl = qobject_cast<DrawMaskControlViewModel*>(e.control)) {
            drawControl->storedDataChanged();
        }
        announce(row);
    }
}

} // namespace velisto
