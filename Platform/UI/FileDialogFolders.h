#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace velisto {

class DefaultsStore;

// Where the app's file and folder dialogs open. Each kind of dialog
// ("media", "luts", "export") starts in the folder it was last left in,
// kept in the settings store; until then, or once that folder is gone, in
// the user's Pictures folder, else the home folder. Never in the process's
// working folder. Main thread.
class FileDialogFolders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Dependencies {
        // Default: the standard defaults store.
        DefaultsStore* defaults = nullptr;
        // Default: QStandardPaths' Pictures location.
        std::function<QString()> picturesFolder;
        // Default: QDir::homePath().
        std::function<QString()> homeFolder;
    };

    explicit FileDialogFolders(Dependencies dependencies, QObject* parent = nullptr);
    static FileDialogFolders* create(QQmlEngine*, QJSEngine*);

    // The settings key of a kind's folder; empty for a kind that is not a
    // plain word.
    static QString settingKey(const QString& kind);

    Q_INVOKABLE QUrl startFolder(const QString& kind) const;
    // The folder a dialog of `kind` was left in (its currentFolder, or a
    // chosen file, whose folder is kept).
    Q_INVOKABLE void remember(const QString& kind, const QUrl& folder);

    // What a typed location names: "folder", "file" or "" (nothing there,
    // or no absolute local path). A leading "~" is the home folder.
    Q_INVOKABLE QString kindOfPath(const QString& path) const;
    // The typed location as a file URL; empty unless it is absolute.
    Q_INVOKABLE QUrl urlOfPath(const QString& path) const;

private:
    Dependencies m_deps;
};

} // namespace velisto
