#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "Services/Presets/PresetsViewModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

namespace velisto {

// The QObject face of a PresetsViewModel for PresetsView: the strip as one
// flat list of entries (tiles, and a divider between two groups), the
// caller's selection, the rename dialog's state and the tile menu's
// intents. The host (the editor's presets panel, the compact editor, the
// auto edit maker) makes it over its model and sets the two actions.
// Main thread.
class PresetsStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that shows the strip")
    // Each entry: {kind: "tile" | "divider", id, name, isUser}; rebuilt at
    // every regrouping (a new reloadID), never when a preview arrives.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // Renewed whenever a tile's preview may have changed (see previewImage()).
    Q_PROPERTY(int imagesRevision READ imagesRevision NOTIFY imagesChanged)
    Q_PROPERTY(QString reloadID READ reloadID NOTIFY entriesChanged)
    // Stands in for a preview that is not rendered yet.
    Q_PROPERTY(velisto::EngineImageHandle sourceImage READ sourceImage NOTIFY sourceImageChanged)
    // The caller's selected preset; a change scrolls its tile to the centre.
    Q_PROPERTY(QString selectedID READ selectedID WRITE setSelectedID NOTIFY selectedIDChanged)
    // Further selected ids, when the caller has a multiple selection.
    Q_PROPERTY(
        QStringList multiSelection READ multiSelection WRITE setMultiSelection NOTIFY multiSelectionChanged)
    // Whether "Update Using Current" is offered (the host gave the action).
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY actionsChanged)
    Q_PROPERTY(bool showingRename READ showingRename NOTIFY renameChanged)
    Q_PROPERTY(QString presetName READ presetName WRITE setPresetName NOTIFY renameChanged)

public:
    using UpdateAction = std::function<void(const SavedPresetsValue&, VelistoStore::Done)>;
    using SelectAction = std::function<void(const SavedPresetsValue&)>;

    // The wait before a newly shown tile asks for its preview.
    static constexpr std::chrono::milliseconds kPreviewDelay{200};
    static constexpr int kNameMaxLength = 10;

    PresetsStripModel(std::shared_ptr<PresetsViewModel> model, MainDispatcher& dispatcher,
                      QObject* parent = nullptr);
    ~PresetsStripModel() override;

    void setOnSelect(SelectAction action) { m_onSelect = std::move(action); }
    void setOnUpdateUsingCurrent(UpdateAction action);

    const QVariantList& entries() const { return m_entries; }
    QString reloadID() const { return QString::fromStdString(m_model->reloadID()); }
    EngineImageHandle sourceImage() const { return m_model->sourceImageUIImage(); }
    const QString& selectedID() const { return m_selectedID; }
    void setSelectedID(const QString& id);
    const QStringList& multiSelection() const { return m_multiSelection; }
    void setMultiSelection(const QStringList& ids);
    bool canUpdate() const { return static_cast<bool>(m_onUpdate); }
    bool showingRename() const { return m_showingRename; }
    const QString& presetName() const { return m_presetName; }
    void setPresetName(const QString& name);

    int imagesRevision() const { return m_imagesRevision; }
    // The tile's rendered preview; null until rendered.
    Q_INVOKABLE velisto::EngineImageHandle previewImage(const QString& id) const;
    Q_INVOKABLE bool isSelected(const QString& id) const;
    // A tap on a tile.
    Q_INVOKABLE void select(const QString& id);
    // A tile shown for the first time: its preview is asked for after
    // kPreviewDelay, also when the tile is gone by then.
    Q_INVOKABLE void tileShown(const QString& id);
    Q_INVOKABLE void beginRename(const QString& id);
    Q_INVOKABLE void confirmRename();
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void updateUsingCurrent(const QString& id);
    Q_INVOKABLE void duplicate(const QString& id);
    Q_INVOKABLE void remove(const QString& id);

signals:
    void entriesChanged();
    void imagesChanged();
    void sourceImageChanged();
    void selectedIDChanged();
    void multiSelectionChanged();
    void actionsChanged();
    void renameChanged();

private:
    const PresetsViewModel::PresetImage* tile(const QString& id) const;
    void rebuild();

    std::shared_ptr<PresetsViewModel> m_model;
    MainDispatcher& m_dispatcher;
    QVariantList m_entries;
    int m_imagesRevision = 0;
    QString m_selectedID;
    QStringList m_multiSelection;
    SelectAction m_onSelect;
    UpdateAction m_onUpdate;
    bool m_showingRename = false;
    QString m_presetName;
    std::optional<SavedPresetsValue> m_renaming;
    Subscription m_subscription;
    // Delayed work holds this weakly.
    std::shared_ptr<PresetsStripModel*> m_self;
};

} // namespace velisto
