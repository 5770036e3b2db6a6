#pragma once

#include "CoreFolder/Masks/BrushProperties.h"
#include "CoreFolder/Masks/MaskLayersRender.h"
#include "CoreFolder/Preview/Views/EngineImageHandle.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// The mask overlay of the preview, for both entry points: one entry per
// mask of the selected layer that has something to show, last mask first
// (so the first mask is drawn on top), and for a layer of several masks a
// composite entry under them. Linear, radial and drawn masks get an
// on-canvas control bound to their mask in the stack; a luminance-range
// mask gets a qualifier preview entry; image masks get nothing. A disabled
// layer shows nothing.
//
// Rebuilds happen only when the layer signature (MaskOverlayRules.h)
// changes; otherwise the entries re-read their masks and shared state, and
// only entries whose state changed are announced. The declarative surface
// also rebuilds on every reloadID (a superset of the signature rule).
//
// Every drag start, step and end sets or clears the stack's
// editMovingContainerID and sends one MaskMovingInfo (a fresh event id
// each) on MaskLayersRender::layerMovingSubject(), which the edit-report
// handler records. The same events pass through as `controlStateChanged`
// (start true, end false) and `dragUpdated` (each step). Edits go back
// through the stack's write-backs, one write each.
//
// Main thread only. The stack (and the brush settings) must outlive this model.
class MaskLayerViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made over the open edit's mask layer stack")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString layerID READ layerID NOTIFY countChanged)
    Q_PROPERTY(bool isOverlayHidden READ isOverlayHidden WRITE setOverlayHidden NOTIFY overlayHiddenChanged)
    Q_PROPERTY(QSizeF mediaSize READ mediaSize WRITE setMediaSize NOTIFY mediaSizeChanged)
    Q_PROPERTY(bool isPicking READ isPicking NOTIFY pickingChanged)
    // Changes whenever what the previews show may have changed.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // Photo surface: the medium's unzoomed content size and the overlay's
    // rectangle in the same points (it may reach over the margins around
    // the medium), which every control shares.
    Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize NOTIFY layoutChanged)
    Q_PROPERTY(QRectF overlayBounds READ overlayBounds WRITE setOverlayBounds NOTIFY layoutChanged)
    // The selected mask is a linear, radial or drawn one (its control takes
    // one-finger drags from the container).
    Q_PROPERTY(bool selectedMaskHasControl READ selectedMaskHasControl NOTIFY revisionChanged)
    Q_PROPERTY(bool isPhotoSurface READ isPhotoSurface CONSTANT)

public:
    // photo: the editor's preview surface; declarative: the mask layer views.
    enum class Surface { photo, declarative };
    Q_ENUM(Surface)

    enum Role {
        MaskIDRole = Qt::UserRole + 1,
        KindRole,
        ControlRole,
        ActiveRole,
        SubtractiveRole,
        CombinationModeRole,
        ContextVisibleRole,
        CompositeFillRole,
        HiddenRole,
        OpacityRole,
        LastPosRole,
        VisibilityRole,
    };

    // A drawn mask's canvas without a media size.
    static constexpr SizeF defaultCanvasSize{600, 600};

    explicit MaskLayerViewModel(MaskLayersRender& stack, QObject* parent = nullptr);
    MaskLayerViewModel(MaskLayersRender& stack, BrushProperties* brush, SizeF mediaSize, Surface surface,
                       QObject* parent = nullptr);
    ~MaskLayerViewModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_entries.size()); }
    QString layerID() const { return QString::fromStdString(m_layerID); }
    Surface surface() const { return m_surface; }
    bool isPhotoSurface() const { return m_surface == Surface::photo; }
    // The control of a mask in the list (a linear, radial or draw control
    // view model), or null.
    Q_INVOKABLE QObject* controlFor(const QString& maskID) const;
    // How many times the entries were rebuilt (a rebuild drops drags).
    int rebuildCount() const { return m_rebuilds; }
    int revision() const { return m_revision; }

    // The temporary hide: walks the entries, no rebuild.
    bool isOverlayHidden() const { return m_overlayHidden; }
    void setOverlayHidden(bool hidden);
    QSizeF mediaSize() const { return {m_mediaSize.width, m_mediaSize.height}; }
    void setMediaSize(QSizeF size);
    // The canvas size of drawn masks.
    SizeF canvasSize() const;

    QSizeF contentSize() const { return {m_contentSize.width, m_contentSize.height}; }
    void setContentSize(QSizeF size);
    QRectF overlayBounds() const;
    void setOverlayBounds(QRectF bounds);
    bool selectedMaskHasControl() const;

    // Photo surface touch routing, in content points: the handle pass (other
    // masks' handles, top-most first), then the accept pass; none while the
    // overlay is hidden. Previews never take touches.
    Q_INVOKABLE QString hitTest(double x, double y) const;
    // A touch going down: routed, and handed to the control that took it;
    // false when it passes through. While a qualifier colour pick is on, the
    // touch is the pick's (true) and reaches no control.
    Q_INVOKABLE bool touchDown(double x, double y);
    Q_INVOKABLE void touchMoved(double x, double y);
    Q_INVOKABLE void touchUp(double x, double y);
    Q_INVOKABLE void touchCancelled();

    bool isPicking() const { return m_stack.pickingQualifierMaskID().has_value(); }
    // A colour-pick tap of either surface at `point` of an area of
    // `areaSize`: picks while a qualifier pick is on; a zero area does nothing.
    Q_INVOKABLE void pickAt(QPointF point, QSizeF areaSize);
    // A control asks to become the selected mask.
    Q_INVOKABLE void select(const QString& maskID);

    // The combined fill of the layer at `size` (rounded to whole points),
    // tinted red at half opacity over clear; none while it is not shown.
    // An unchanged signature reuses the last image unless forced (by the
    // caller or by a drag step since the last call).
    Q_INVOKABLE velisto::EngineImageHandle compositeImage(QSizeF size, bool force = false);
    const std::string& compositeSignature() const { return m_compositeSignature; }
    int compositeRenders() const { return m_compositeRenders; }
    // A qualifier mask's matte over the unedited photo while it shows (see
    // MaskOverlay::showsQualifierMatte), else none.
    Q_INVOKABLE velisto::EngineImageHandle qualifierImage(const QString& maskID) const;
    bool showsQualifierMatte(const std::string& maskID) const;

signals:
    void countChanged();
    void overlayHiddenChanged();
    void mediaSizeChanged();
    void pickingChanged();
    void revisionChanged();
    void layoutChanged();
    void controlStateChanged(const QString& layerID, const QString& maskID, bool isActive,
                             const QString& eventID);
    void dragUpdated(const QString& layerID, const QString& maskID);
    // A drag step of a layer with a combined fill: that fill must re-render.
    void compositeRefreshForced();

public:
    enum class EntryKind { composite, linear, radial, draw, qualifier };
    struct Entry {
        std::string maskID; // empty for the composite entry
        EntryKind kind = EntryKind::linear;
        QObject* control = nullptr;
        // The mask as last seen in the stack or written by the control.
        MaskSettings settings;
        MaskType value;
        // Shared state of every entry.
        bool isActiveMask = false;
        bool isSubtractiveMask = false;
        ImageLayers::MaskCombinationMode combinationMode = ImageLayers::MaskCombinationMode::add;
        bool isContextMaskVisible = false;
        bool isCompositeFillActive = false;
    };
    const std::vector<Entry>& entries() const { return m_entries; }
    // Whether an entry is hidden while the overlay is (previews and draw
    // dots vanish; linear and radial controls fade to alpha 0).
    bool entryHidden(const Entry& e) const;
    double entryOpacity(const Entry& e) const;

private:
    void refresh();
    void rebuild(const ImageLayers::Container* layer);
    void refreshEntries();
    QObject* makeControl(const ImageLayers::Value& mask);
    const ImageLayers::Value* findMask(const std::string& maskID) const;
    // A control's write: the mask's settings and value, in one write-back.
    void write(const std::string& maskID, const MaskSettings& settings, const MaskType& value);
    // A drag's start, step or end: the moving layer set or cleared and one
    // MaskMovingInfo on the stack's moving subject.
    void report(const std::string& maskID, bool isMoving);
    Entry* entry(const std::string& maskID);
    void announce(std::size_t row);
    // Photo surface: every control gets the shared state of its entry.
    void applySharedState();
    void bumpRevision();

    MaskLayersRender& m_stack;
    BrushProperties* m_brush = nullptr;
    SizeF m_mediaSize;
    SizeF m_contentSize;
    RectF m_overlayBounds;
    QPointer<QObject> m_touchTarget;
    bool m_touchIsPick = false;
    Surface m_surface = Surface::photo;
    std::string m_layerID;
    std::string m_signature;
    std::string m_reloadID;
    std::vector<Entry> m_entries;
    bool m_writing = false;
    bool m_overlayHidden = false;
    int m_rebuilds = 0;
    int m_revision = 0;
    std::string m_compositeSignature;
    ImagePtr m_compositeImage;
    int m_compositeRenders = 0;
    bool m_forceComposite = false;
    Subscription m_subscription;
};

} // namespace velisto
