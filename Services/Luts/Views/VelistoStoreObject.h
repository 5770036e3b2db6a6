#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "TuCommon/Signal.h"

namespace velisto {

class VelistoStore;

// The app store as QML sees it: the LUT library's change events, the
// favourite marks, the folder menu and the app-wide flags. The shell makes
// one over the app's store and passes it to screens as a required property.
// Main thread.
class VelistoStoreObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell over the app's store")
    Q_PROPERTY(QVariantList lutFolderMenu READ lutFolderMenu NOTIFY libraryChanged)
    Q_PROPERTY(QStringList favLuts READ favLuts NOTIFY libraryChanged)
    Q_PROPERTY(
        bool batchEditEnabled READ batchEditEnabled WRITE setBatchEditEnabled NOTIFY batchEditEnabledChanged)
    Q_PROPERTY(bool isMediaEditorActive READ isMediaEditorActive WRITE setMediaEditorActive NOTIFY
                   mediaEditorActiveChanged)

public:
    explicit VelistoStoreObject(VelistoStore& store, QObject* parent = nullptr);

    VelistoStore& store() const { return m_store; }
    QVariantList lutFolderMenu() const;
    QStringList favLuts() const;
    bool batchEditEnabled() const;
    void setBatchEditEnabled(bool enabled);
    bool isMediaEditorActive() const;
    void setMediaEditorActive(bool active);

    Q_INVOKABLE bool isFavorite(const QString& path) const;
    Q_INVOKABLE void setFavorite(const QString& path, bool isFavorite);
    Q_INVOKABLE void reload();

signals:
    void libraryChanged();
    // The store's onReload: galleries and pickers reread what they show.
    void reloaded();
    void errorOccurred(const QString& description, const QString& recoverySuggestion);
    void batchEditEnabledChanged();
    void mediaEditorActiveChanged();

private:
    VelistoStore& m_store;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
