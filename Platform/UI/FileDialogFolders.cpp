#include "Platform/UI/FileDialogFolders.h"

#include "TuCommon/DefaultsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace velisto {

namespace {

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isAbsolute() && QFileInfo(path).isDir();
}

} // namespace

FileDialogFolders::FileDialogFolders(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)) {
    if (!m_deps.defaults)
        m_deps.defaults = &DefaultsStore::standard();
    if (!m_deps.picturesFolder)
        m_deps.picturesFolder = [] {
            return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        };
    if (!m_deps.homeFolder)
        m_deps.homeFolder = [] { return QDir::homePath(); };
}

FileDialogFolders* FileDialogFolders::create(QQmlEngine*, QJSEngine*) {
    return new FileDialogFolders(Dependencies{});
}

QString FileDialogFolders::settingKey(const QString& kind) {
    const bool plain = !kind.isEmpty() && std::ranges::all_of(kind, [](QChar c) { return c.isLetter(); });
    return plain ? QStringLiteral("fileDialogFolder.") + kind : QString();
}

QUrl FileDialogFolders::startFolder(const QString& kind) const {
    if (const QString key = settingKey(kind); !key.isEmpty())
        if (auto stored = m_deps.defaults->value<std::string>(key.toStdString()))
            if (const QString folder = QString::fromStdString(*stored); isFolder(folder))
                return QUrl::fromLocalFile(folder);
    if (const QString pictures = m_deps.picturesFolder(); isFolder(pictures))
        return QUrl::fromLocalFile(pictures);
    return QUrl::fromLocalFile(m_deps.homeFolder());
}

void FileDialogFolders::remember(const QString& kind, const QUrl& folder) {
    const QString key = settingKey(kind);
    if (key.isEmpty() || !folder.isLocalFile())
        return;
    QString path = QDir::cleanPath(folder.toLocalFile());
    if (!QFileInfo(path).isDir())
        path = QFileInfo(path).absolutePath();
    if (isFolder(path))
        m_deps.defaults->set(key.toStdString(), path.toStdString());
}

QUrl FileDialogFolders::urlOfPath(const QString& path) const {
    QString local = path.trimmed();
    if (local.startsWith(QStringLiteral("file:")))
        local = QUrl(local).toLocalFile();
    else if (local == QStringLiteral("~") || local.startsWith(QStringLiteral("~/")))
        local = m_deps.homeFolder() + local.mid(1);
    if (local.isEmpty() || !QFileInfo(local).isAbsolute())
        return {};
    return QUrl::fromLocalFile(QDir::cleanPath(local));
}

QString FileDialogFolders::kindOfPath(const QString& path) const {
    const QUrl url = urlOfPath(path);
    if (url.isEmpty())
        return {};
    const QFileInfo info(url.toLocalFile());
    if (info.isDir())
        return QStringLiteral("folder");
    return info.isFile() ? QStringLiteral("file") : QString();
}

} // namespace velisto
