#pragma once

#include "Services/Luts/LinkedLutRecords.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace velisto {

// The face of the sync review sheet over state its presenter owns: the
// preview on review and the two selections, reached through `Binding`.
// It keeps nothing itself; the presenter calls refresh() after every change
// of that state, and answers cancel and confirm (the sheet neither closes
// itself nor checks the selections). Main thread.
class LinkedLutSyncReviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the review")
    Q_PROPERTY(bool presented READ presented NOTIFY changed)
    Q_PROPERTY(bool hasAdded READ hasAdded NOTIFY changed)
    Q_PROPERTY(bool hasDeleted READ hasDeleted NOTIFY changed)
    Q_PROPERTY(QString addedHeader READ addedHeader NOTIFY changed)
    Q_PROPERTY(QString deletedHeader READ deletedHeader NOTIFY changed)
    // [{folder, showsHeader, items: [{path, name, selected}]}]
    Q_PROPERTY(QVariantList addedGroups READ addedGroups NOTIFY changed)
    Q_PROPERTY(QVariantList deletedGroups READ deletedGroups NOTIFY changed)

public:
    struct Binding {
        std::function<const std::optional<FolderSyncPreview>&()> preview;
        std::function<const std::set<std::string>&()> selectedAdded;
        std::function<const std::set<std::string>&()> selectedDeleted;
        std::function<void(std::set<std::string>)> setSelectedAdded;
        std::function<void(std::set<std::string>)> setSelectedDeleted;
        std::function<void()> onCancel;
        std::function<void()> onConfirm;
    };

    explicit LinkedLutSyncReviewModel(Binding binding, QObject* parent = nullptr);

    bool presented() const { return m_binding.preview().has_value(); }
    bool hasAdded() const;
    bool hasDeleted() const;
    QString addedHeader() const;
    QString deletedHeader() const;
    QVariantList addedGroups() const;
    QVariantList deletedGroups() const;

    // The presenter's state changed.
    void refresh() { emit changed(); }

    Q_INVOKABLE void setAddedSelected(const QString& relativePath, bool selected);
    Q_INVOKABLE void setDeletedSelected(const QString& relativePath, bool selected);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void confirm();

signals:
    void changed();

private:
    Binding m_binding;
};

} // namespace velisto
