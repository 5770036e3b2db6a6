#include "Platform/UI/ShareService.h"

#include <QDesktopServices>
#include <QFile>
#include <QSaveFile>

#include <spdlog/spdlog.h>

namespace velisto {

namespace {

constexpr const char* kDomain = "Velisto.Share";

enum Code { SourceMissing = 1, SameFile, WriteFailed, FolderNotOpened };

Error copyFailed(std::string detail) {
    return makeError(kDomain, WriteFailed, "Unable to save a copy", std::move(detail),
                     "Choose another folder and try again.")
        .error();
}

} // namespace

ShareService::ShareService(QObject* parent)
    : QObject(parent), m_openFolder([](const QUrl& folder) { return QDesktopServices::openUrl(folder); }) {}

Expected<void> ShareService::copyFile(const std::filesystem::path& source,
                                      const std::filesystem::path& destination) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec))
        return makeError(kDomain, SourceMissing, "The file is no longer available", source.string(),
                         "Export it again, then share it.");
    if (std::filesystem::equivalent(source, destination, ec))
        return makeError(kDomain, SameFile, "A file cannot be saved over itself", destination.string(),
                         "Choose another name or folder.");

    QFile in(QString::fromStdString(source.string()));
    if (!in.open(QIODevice::ReadOnly))
        return std::unexpected(copyFailed(source.string() + ": " + in.errorString().toStdString()));
    QSaveFile out(QString::fromStdString(destination.string()));
    if (!out.open(QIODevice::WriteOnly))
        return std::unexpected(copyFailed(destination.string() + ": " + out.errorString().toStdString()));
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return std::unexpected(copyFailed(source.string() + ": " + in.errorString().toStdString()));
        if (out.write(chunk) != chunk.size())
            return std::unexpected(copyFailed(destination.string() + ": " + out.errorString().toStdString()));
    }
    if (!out.commit())
        return std::unexpected(copyFailed(destination.string() + ": " + out.errorString().toStdString()));
    return {};
}

Expected<std::vector<std::filesystem::path>>
ShareService::saveCopies(const std::vector<std::filesystem::path>& sources,
                         const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return std::unexpected(copyFailed(folder.string() + ": not a folder"));
    std::vector<std::filesystem::path> written;
    for (const auto& source : sources) {
        const auto stem = source.stem().string();
        const auto extension = source.extension().string();
        auto target = folder / source.filename();
        for (int number = 2; std::filesystem::exists(target, ec) || ec; ++number) {
            if (number > 10000)
                return std::unexpected(copyFailed(target.string() + ": no free name"));
            target = folder / (stem + " " + std::to_string(number) + extension);
        }
        if (auto copied = copyFile(source, target); !copied)
            return std::unexpected(copied.error());
        written.push_back(target);
    }
    return written;
}

void ShareService::share(const QUrl& url, const QString& title, const QUrl& icon) {
    if (url == m_fileUrl && title == m_title && icon == m_icon)
        return;
    m_fileUrl = url;
    m_title = title;
    m_icon = icon;
    emit fileUrlChanged();
}

bool ShareService::saveCopy(const QUrl& destination) {
    const auto result =
        copyFile(m_fileUrl.toLocalFile().toStdString(), destination.toLocalFile().toStdString());
    if (!result) {
        spdlog::error("Saving a copy failed: {}", result.error().detail);
        m_alert.setError(result.error());
        return false;
    }
    emit saved(destination);
    emit announced(
        savedToFolderText(std::filesystem::path(destination.toLocalFile().toStdString()).parent_path()));
    return true;
}

QString ShareService::savedToFolderText(const std::filesystem::path& folder) {
    const auto name = folder.filename().empty() ? folder : folder.filename();
    return tr("Saved to %1").arg(QString::fromStdString(name.string()));
}

bool ShareService::openContainingFolder() {
    const std::filesystem::path file = m_fileUrl.toLocalFile().toStdString();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        m_alert.setError(makeError(kDomain, SourceMissing, "The file is no longer available", file.string(),
                                   "Export it again, then share it.")
                             .error());
        return false;
    }
    const QUrl folder = QUrl::fromLocalFile(QString::fromStdString(file.parent_path().string()));
    if (!m_openFolder(folder)) {
        m_alert.setError(makeError(kDomain, FolderNotOpened, "Unable to open the folder",
                                   folder.toString().toStdString(),
                                   "Open it in your file manager: " + file.parent_path().string())
                             .error());
        return false;
    }
    return true;
}

} // namespace velisto
