#pragma once

#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/PhotoLibraryAssetsModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The stand-in of the app's page in the system settings: the user changes
// the photo library access given earlier (read-write: none, limited or
// full; add-only: allowed or not) and edits the limited selection. Every
// change is stored at once and announced by accessChanged().
class PhotoAppAccessModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    // "none", "limited" or "full".
    Q_PROPERTY(QString readWriteAccess READ readWriteAccess NOTIFY accessChanged)
    Q_PROPERTY(bool addOnlyAllowed READ addOnlyAllowed NOTIFY accessChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY accessChanged)
    Q_PROPERTY(PhotoLibraryAssetsModel* assets READ assets CONSTANT)

public:
    explicit PhotoAppAccessModel(PhotoLibrary& library, QObject* parent = nullptr);

    bool presented() const { return m_presented; }
    QString readWriteAccess() const;
    bool addOnlyAllowed() const;
    int selectedCount() const;
    PhotoLibraryAssetsModel* assets() { return &m_assets; }

    // Opens the page and lists the library (blocking read of its index).
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void setReadWriteAccess(const QString& access);
    Q_INVOKABLE void setAddOnlyAllowed(bool allowed);
    // Adds the asset of the row to the limited selection, or removes it.
    Q_INVOKABLE void toggleSelected(int row);

signals:
    void presentedChanged();
    void accessChanged();

private:
    void refreshSelection();

    PhotoLibrary& m_library;
    PhotoLibraryAssetsModel m_assets;
    bool m_presented = false;
};

} // namespace velisto
