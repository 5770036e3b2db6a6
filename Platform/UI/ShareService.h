#pragma once

#include "Platform/UI/ErrorAlertViewModel.h"
#include "TuCommon/Error.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace velisto {

// The desktop stand-in for the phone's share sheet: a finished file (an
// export, a baked LUT, a log) is either saved as a copy where the user picks
// through a file dialog, or shown in its folder by the desktop's file
// manager. Failures go to `alert`; a saved copy emits `saved`, then
// `announced` with the toast that tells where it went.
class ShareService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl fileUrl READ fileUrl WRITE setFileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileUrlChanged)
    // What the sheet calls the shared thing ("Teal. LUT Export from
    // Velisto."); empty shows the file name alone.
    Q_PROPERTY(QString title READ title NOTIFY fileUrlChanged)
    // The picture shown beside the title; empty for none.
    Q_PROPERTY(QUrl icon READ icon NOTIFY fileUrlChanged)
    Q_PROPERTY(velisto::ErrorAlertViewModel* alert READ alert CONSTANT)

public:
    // Opens a folder in the desktop's file manager; true when it started.
    using FolderOpener = std::function<bool(const QUrl& folder)>;

    explicit ShareService(QObject* parent = nullptr);

    // Copies `source` to `destination` atomically (a temporary file in the
    // destination's folder, renamed over it when complete), so a failed copy
    // never leaves a truncated file or harms an existing one. Refuses a
    // source that is not a regular file and a destination that is the source.
    static Expected<void> copyFile(const std::filesystem::path& source,
                                   const std::filesystem::path& destination);

    // Folder mode: copies every file into `folder` under its own name; a
    // name already taken there gets the first free numbered name
    // ("photo 2.jpeg", "photo 3.jpeg"...), so nothing is overwritten.
    // Stops at the first failure; the copies made so far stay. Returns
    // the paths written, in order.
    static Expected<std::vector<std::filesystem::path>>
    saveCopies(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& folder);

    // The toast after files were saved into `folder`: "Saved to <folder's
    // name>" (the whole path for a folder without a name, such as "/").
    static QString savedToFolderText(const std::filesystem::path& folder);

    const QUrl& fileUrl() const { return m_fileUrl; }
    // A file without a title.
    void setFileUrl(const QUrl& url) { share(url, {}); }
    void share(const QUrl& url, const QString& title, const QUrl& icon = {});
    const QString& title() const { return m_title; }
    const QUrl& icon() const { return m_icon; }
    QString fileName() const { return m_fileUrl.fileName(); }
    ErrorAlertViewModel* alert() { return &m_alert; }
    // Tests replace the desktop's opener.
    void setFolderOpener(FolderOpener opener) { m_openFolder = std::move(opener); }

    Q_INVOKABLE bool saveCopy(const QUrl& destination);
    Q_INVOKABLE bool openContainingFolder();

signals:
    void fileUrlChanged();
    void saved(const QUrl& destination);
    void announced(const QString& text);

private:
    QUrl m_fileUrl;
    QString m_title;
    QUrl m_icon;
    ErrorAlertViewModel m_alert;
    FolderOpener m_openFolder;
};

} // namespace velisto
