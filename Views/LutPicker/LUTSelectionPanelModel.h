#pragma once

// The QML face of the editor's LUT picker (LutPicker): the stack chips, the
// folder strip with its loading marks, the folder and LUT menus, the
// intensity row of the chip being edited, and intents by id and path.
// Thumbnails are LUT cells (LutImageViewViewModel) rendered through the
// editor's detail previews over its current photo, one per LUT path, made
// again after a new medium. Main thread.

#include "Services/Luts/Views/LutImageViewViewModel.h"
#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"
#include "Views/LutPicker/LutPicker.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

namespace velisto {

class LUTSelectionPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")
    // [{id, displayName, opacity, isEditing, cell}] in stack order.
    Q_PROPERTY(QVariantList stack READ stack NOTIFY stackChanged)
    Q_PROPERTY(bool hasStack READ hasStack NOTIFY stackChanged)
    // [{path, displayName, loading, cell}] in the sort order.
    Q_PROPERTY(QVariantList folderLuts READ folderLuts NOTIFY folderChanged)
    Q_PROPERTY(bool hasFolderLuts READ hasFolderLuts NOTIFY folderChanged)
    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderTitle READ folderTitle NOTIFY folderChanged)
    Q_PROPERTY(QString folderId READ folderId NOTIFY folderChanged)
    Q_PROPERTY(QVariantList folderMenu READ folderMenu NOTIFY folderChanged)
    Q_PROPERTY(QVariantList lutMenu READ lutMenu NOTIFY folderChanged)
    Q_PROPERTY(QString reloadMenuID READ reloadMenuID NOTIFY folderChanged)
    Q_PROPERTY(QString editingLutId READ editingLutId NOTIFY stackChanged)
    Q_PROPERTY(bool showsIntensity READ showsIntensity NOTIFY stackChanged)
    Q_PROPERTY(QObject* intensityRow READ intensityRow CONSTANT)
    Q_PROPERTY(bool isSmallState READ isSmallState NOTIFY layoutChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)

public:
    LUTSelectionPanelModel(LutPicker::Dependencies dependencies, bool isPad, QObject* parent = nullptr);
    ~LUTSelectionPanelModel() override;

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    LutPicker& picker() { return m_picker; }
    QVariantList stack();
    bool hasStack() const;
    QVariantList folderLuts();
    bool hasFolderLuts() const;
    bool hasFolder() const { return m_picker.currentLuts().has_value(); }
    QString folderTitle() const;
    QString folderId() const;
    QVariantList folderMenu() const;
    QVariantList lutMenu() const;
    QString reloadMenuID() const;
    QString editingLutId() const;
    bool showsIntensity() const;
    AdjustControlItemModel* intensityRow() const { return m_intensity; }
    bool isSmallState() const { return m_context.environment.sliderMiniState; }
    bool isPad() const { return m_isPad; }

    // A thumbnail's width in a context ("big", "small", "selectedState").
    Q_INVOKABLE double thumbnailWidth(const QString& context, double containerWidth) const;
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void tapLut(const QString& path);
    Q_INVOKABLE void chooseMenuItem(const QString& id, bool isLutList);
    Q_INVOKABLE void removeLut(const QString& id);
    Q_INVOKABLE void toggleEditing(const QString& id);
    Q_INVOKABLE void finishEditing();

signals:
    void stackChanged();
    void folderChanged();
    // A new sort option is about to re-order `folderLuts`: sent just before
    // its folderChanged, while views still hold the old order.
    void sortOrderChanged();
    void layoutChanged();

private:
    LutImageViewViewModel* cell(const LUTValue& lut);
    void changed(LutPicker::Change change);
    void configureIntensity();

    FilterPanelContext m_context;
    bool m_isPad = false;
    LutPicker m_picker;
    AdjustControlItemModel* m_intensity;
    // Made on demand by path; emptied for a new medium.
    std::map<std::string, LutImageViewViewModel*> m_cells;
    bool m_intensityConfigured = false;
    payload::Luts m_shown;
    Subscription m_pickerChanges;
};

} // namespace velisto
