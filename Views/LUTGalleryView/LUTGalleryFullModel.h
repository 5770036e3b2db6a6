#pragma once

#include "Platform/UI/PixelBufferHandle.h"
#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Luts/Views/LutGalleryFullViewModel.h"
#include "Services/Luts/Views/LutImageViewViewModel.h"
#include "TuCommon/Signal.h"
#include "Views/LUTGalleryView/LUTGalleryLayout.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>
#include <string>

namespace velisto {

class VelistoStore;

// The full-screen gallery's state over the presenter's
// LutGalleryFullViewModel: the folders as sections (a folder with
// subfolders shows only those, one level down), one thumbnail cell per LUT,
// the enlarged LUT, the compare mode, and the two remembered choices (the
// layout, the preview-photo picker). A new preview photo renders every
// thumbnail again and closes an enlarged LUT. Main thread.
class LUTGalleryFullModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the gallery")
    // [{id, name, hasSubfolders, luts: [{path, name}], subfolders: [{id, name, luts}]}]
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(QString previewReloadToken READ previewReloadToken NOTIFY sectionsChanged)
    Q_PROPERTY(velisto::PixelBufferHandle inputImage READ inputImage NOTIFY sectionsChanged)
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY selectionChanged)
    Q_PROPERTY(bool showingFullScreen READ showingFullScreen NOTIFY selectionChanged)
    Q_PROPERTY(bool showingCursors READ showingCursors WRITE setShowingCursors NOTIFY cursorsChanged)
    Q_PROPERTY(
        bool showThumbnailPicker READ showThumbnailPicker WRITE setShowThumbnailPicker NOTIFY settingsChanged)
    Q_PROPERTY(QString layoutModeRaw READ layoutModeRaw WRITE setLayoutModeRaw NOTIFY settingsChanged)
    Q_PROPERTY(bool onePerRow READ onePerRow NOTIFY settingsChanged)
    Q_PROPERTY(velisto::LutGalleryFullViewModel* viewModel READ viewModel CONSTANT)

public:
    LUTGalleryFullModel(LutGalleryFullViewModel& viewModel, VelistoStore& store, QObject* parent = nullptr);

    LutGalleryFullViewModel* viewModel() const { return &m_viewModel; }
    QVariantList sections() const;
    QString previewReloadToken() const { return m_previewReloadToken; }
    PixelBufferHandle inputImage() const { return m_viewModel.inputImage(); }
    QString selectedPath() const { return m_selectedPath; }
    bool showingFullScreen() const { return !m_selectedPath.isEmpty(); }
    bool showingCursors() const { return m_showingCursors; }
    void setShowingCursors(bool showing);
    bool showThumbnailPicker() const;
    void setShowThumbnailPicker(bool show);
    QString layoutModeRaw() const;
    void setLayoutModeRaw(const QString& raw);
    GalleryLayoutMode layoutMode() const;
    bool onePerRow() const { return layoutMode() == GalleryLayoutMode::onePerRow; }

    // The sheet came on screen (a new screen at every opening): the folders
    // load, the compare mode and the selection start afresh.
    Q_INVOKABLE void appeared();
    // The cell of a listed LUT (owned here until the next photo change).
    Q_INVOKABLE velisto::LutImageViewViewModel* cell(const QString& path);
    Q_INVOKABLE void select(const QString& path);
    Q_INVOKABLE void closeSelection() { select({}); }
    Q_INVOKABLE bool isFavorite(const QString& path) const;
    Q_INVOKABLE void toggleFavorite(const QString& path);
    Q_INVOKABLE void exportLut(const QString& path);
    // The grid's columns at a measured width: {count, width} (width 0 while flexible).
    Q_INVOKABLE QVariantMap columns(double availableWidth, double spacing) const;
    Q_INVOKABLE bool widthChanged(double stored, double measured) const {
        return galleryFullWidthChanged(stored, measured);
    }
    // The enlarged LUT's drag: the offset it follows to, and whether a release there closes it.
    Q_INVOKABLE QPointF swipeFollow(QPointF current, QPointF translation) const;
    Q_INVOKABLE bool swipeDismisses(QPointF offset) const;

    // A new preview photo (the store's event): every thumbnail renders again.
    void previewImageChanged();

signals:
    void sectionsChanged();
    void selectionChanged();
    void cursorsChanged();
    void settingsChanged();

private:
    std::optional<LUTValue> findLut(const std::string& path) const;

    LutGalleryFullViewModel& m_viewModel;
    VelistoStore& m_store;
    bool m_showingCursors = false;
    QString m_selectedPath;
    QString m_previewReloadToken;
    std::map<std::string, LutImageViewViewModel*> m_cells;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
