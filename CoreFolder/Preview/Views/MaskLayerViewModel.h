#pragma once

#include "CoreFolder/Masks/MaskLayersRender.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// The mask overlay of the preview: one on-canvas control for each linear
// or radial mask of the selected layer (the layer that holds the selected
// mask), in the layer's order, each bound to its mask in the stack. A
// control stays the same object while its mask stays in the list, so a
// drag survives the stack's own updates; a change of the stored mask made
// elsewhere (undo, the feather slider, the menu) is handed to it.
//
// Every drag start, step and end sets or clears the stack's
// editMovingContainerID and sends one MaskMovingInfo (a fresh event id
// each) on MaskLayersRender::layerMovingSubject(), which the edit-report
// handler records. The same events pass through as `controlStateChanged`
// (start true, end false) and `dragUpdated` (each step). Edits go back
// through the stack's write-backs, one write each.
//
// Main thread only. The stack must outlive this model.
class MaskLayerViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made over the open edit's mask layer stack")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString layerID READ layerID NOTIFY countChanged)

public:
    enum Role { MaskIDRole = Qt::UserRole + 1, KindRole, ControlRole };

    explicit MaskLayerViewModel(MaskLayersRender& stack, QObject* parent = nullptr);
    ~MaskLayerViewModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_entries.size()); }
    QString layerID() const { return QString::fromStdString(m_layerID); }
    // The control of a mask in the list (a LinearMaskControlViewModel or a
    // RadialMaskControlViewModel), or null.
    Q_INVOKABLE QObject* controlFor(const QString& maskID) const;

signals:
    void countChanged();
    void controlStateChanged(const QString& layerID, const QString& maskID, bool isActive,
                             const QString& eventID);
    void dragUpdated(const QString& layerID, const QString& maskID);

private:
    struct Entry {
        std::string maskID;
        MaskType::Kind kind = MaskType::Kind::linear;
        QObject* control = nullptr;
        // The mask as last seen in the stack or written by the control.
        MaskSettings settings;
        MaskType value;
    };

    void refresh();
    QObject* makeControl(const ImageLayers::Value& mask);
    const ImageLayers::Value* findMask(const std::string& maskID) const;
    // A control's write: the mask's settings and value, where they changed.
    void write(const std::string& maskID, const MaskSettings& settings, const MaskType& value);
    // A drag's start, step or end: the moving layer set or cleared and one
    // MaskMovingInfo on the stack's moving subject.
    void report(const std::string& maskID, bool isMoving);
    Entry* entry(const std::string& maskID);

    MaskLayersRender& m_stack;
    std::string m_layerID;
    std::vector<Entry> m_entries;
    bool m_writing = false;
    Subscription m_subscription;
};

} // namespace velisto
