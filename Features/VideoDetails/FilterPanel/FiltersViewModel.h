#pragma once

#include "Features/VideoDetails/FilterPanel/FiltersPanel.h"
#include "Platform/UI/TipsStore.h"
#include "TuCommon/Views/ColorPickerCoordinator.h"
#include "Views/ClassicLuts/LutFiltersViewModel.h"
#include "Views/CompactEditor/Controls/GrainFiltersModel.h"
#include "Views/CompactEditor/Controls/HLSControlModel.h"
#include "Views/GradingPanels/ColorGradeSliderModel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

class EditorPreviewPlayer;
class LUTGalleryFullModel;
class LutGalleryFullViewModel;
class LutGalleryViewModel;
class VelistoStoreObject;

// The QML face of the classic filter panel (FiltersView). Made by the
// editor screen over its preview player (the editor, which is also the
// scope its controls send), the app store's face, the screen's LUT gallery
// model (renderer and sample photo of the thumbnails) and the tips store
// (may be null: no tip). Sections and fields are named by their raw values
// ("light", "halation.glow"); `revision` changes with every change of the
// classic set, so value bindings re-read.
class FiltersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor screen over its editor")
    Q_PROPERTY(QObject* scope READ scope CONSTANT)
    Q_PROPERTY(QStringList activeSections READ activeSections NOTIFY sectionsChanged)
    Q_PROPERTY(int revision READ revision NOTIFY filtersChanged)
    Q_PROPERTY(bool halationEnabled READ halationEnabled WRITE setHalationEnabled NOTIFY filtersChanged)
    Q_PROPERTY(QColor halationColor READ halationColor NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY menuChanged)
    Q_PROPERTY(QString selectedFolderID READ selectedFolderID NOTIFY menuChanged)
    Q_PROPERTY(QString lutSyncMessage READ lutSyncMessage NOTIFY syncMessageChanged)
    // "", "gallery", "cineonTut" or "rec709Transform".
    Q_PROPERTY(QString sheetChoice READ sheetChoice WRITE setSheetChoice NOTIFY sheetChanged)
    Q_PROPERTY(velisto::LutFiltersViewModel* lutList READ lutList CONSTANT)
    Q_PROPERTY(velisto::GrainFiltersModel* grain READ grain CONSTANT)
    Q_PROPERTY(velisto::HLSControlModel* hsl READ hsl CONSTANT)
    Q_PROPERTY(velisto::ColorGradeSliderModel* colorGrade READ colorGrade CONSTANT)
    Q_PROPERTY(velisto::ColorPickerCoordinator* halationColorPicker READ halationColorPicker CONSTANT)
    Q_PROPERTY(velisto::TipsStore* tips READ tips CONSTANT)
    // The full-screen gallery's model (LUTGalleryFullModel), made when the
    // gallery first opens.
    Q_PROPERTY(QObject* galleryFull READ galleryFull NOTIFY sheetChanged)

public:
    FiltersViewModel(EditorPreviewPlayer* editor, VelistoStoreObject* store, LutGalleryViewModel* gallery,
                     TipsStore* tips, DefaultsStore& defaults, MainDispatcher& dispatcher,
                     QObject* parent = nullptr);
    FiltersViewModel(EditorPreviewPlayer* editor, VelistoStoreObject* store, LutGalleryViewModel* gallery,
                     TipsStore* tips, QObject* parent = nullptr);
    ~FiltersViewModel() override;

    FiltersPanel& panel() { return *m_panel; }
    QObject* scope() const;
    QStringList activeSections() const;
    int revision() const { return m_revision; }
    bool halationEnabled() const { return m_panel->halationEnabled(); }
    void setHalationEnabled(bool enabled) { m_panel->setHalationEnabled(enabled); }
    QColor halationColor() const;
    QVariantList menuEntries() const;
    QString selectedFolderID() const;
    QString lutSyncMessage() const;
    QString sheetChoice() const;
    void setSheetChoice(const QString& choice);
    LutFiltersViewModel* lutList() const { return m_lutList; }
    GrainFiltersModel* grain() const { return m_grain; }
    HLSControlModel* hsl() const { return m_hsl; }
    ColorGradeSliderModel* colorGrade() const { return m_colorGrade; }
    ColorPickerCoordinator* halationColorPicker() const { return m_colorPicker; }
    TipsStore* tips() const { return m_tips; }
    QObject* galleryFull() const;

    Q_INVOKABLE void viewDidLoad();
    Q_INVOKABLE bool isOpen(const QString& section) const;
    Q_INVOKABLE void toggle(const QString& section);
    Q_INVOKABLE QString sectionTitle(const QString& section) const;
    // The slider rows of a section: {field, kind, track, fromMidpoint}.
    Q_INVOKABLE QVariantList sliders(const QString& section) const;
    Q_INVOKABLE double value(const QString& field) const;
    Q_INVOKABLE void setValue(const QString& field, double value);
    Q_INVOKABLE void refreshPreview(bool force);
    // The menu's entries: by index in menuEntries; a submenu's item with
    // the entry's index and the item ({id, text}).
    Q_INVOKABLE void chooseEntry(int index);
    Q_INVOKABLE void chooseSubmenuItem(int index, const QVariantMap& item);
    // The Primaries tip's action: done with, for good.
    Q_INVOKABLE void primariesTipAction();

signals:
    void sectionsChanged();
    void filtersChanged();
    void menuChanged();
    void syncMessageChanged();
    void sheetChanged();

private:
    void syncControls();

    QPointer<EditorPreviewPlayer> m_editor;
    std::shared_ptr<VideoControllerViewModel> m_player;
    VelistoStoreObject* m_store = nullptr;
    QPointer<LutGalleryViewModel> m_gallery;
    TipsStore* m_tips = nullptr;
    DefaultsStore& m_defaults;
    std::unique_ptr<FiltersPanel> m_panel;
    LutFiltersViewModel* m_lutList = nullptr;
    GrainFiltersModel* m_grain = nullptr;
    HLSControlModel* m_hsl = nullptr;
    ColorGradeSliderModel* m_colorGrade = nullptr;
    ColorPickerCoordinator* m_colorPicker = nullptr;
    LutGalleryFullViewModel* m_galleryFull = nullptr;
    LUTGalleryFullModel* m_galleryFullScreen = nullptr;
    int m_revision = 0;
    bool m_writing = false;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
