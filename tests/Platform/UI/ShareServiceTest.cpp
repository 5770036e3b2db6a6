#include "Platform/UI/ShareService.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {

namespace {
std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
QUrl urlOf(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}
} // namespace

TEST(ShareService, SavesACopyAndReplacesAnExistingFileWhole) {
    const auto dir = test::makeTempDir("share");
    const auto source = writeFile(dir / "export.jpg", std::string(3'000'000, 'x'));
    const auto target = writeFile(dir / "copy.jpg", "old");
    ShareService service;
    service.setFileUrl(urlOf(source));
    QSignalSpy saved(&service, &ShareService::saved);
    QSignalSpy announced(&service, &ShareService::announced);
    EXPECT_EQ(service.fileName(), "export.jpg");
    ASSERT_TRUE(service.saveCopy(urlOf(target)));
    EXPECT_EQ(readFile(target), readFile(source));
    EXPECT_EQ(saved.count(), 1);
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.front().front().toString(),
              "Saved to " + QString::fromStdString(dir.filename().string()));
    EXPECT_FALSE(service.alert()->presented());
}

TEST(ShareService, FailuresReachTheAlertAndLeaveFilesAlone) {
    const auto dir = test::makeTempDir("share");
    const auto source = writeFile(dir / "export.jpg", "pixels");
    struct Case {
        const char* name;
        std::filesystem::path source;
        std::filesystem::path destination;
        const char* title;
    } cases[] = {
        {"missing source", dir / "gone.jpg", dir / "a.jpg", "The file is no longer available"},
        {"folder as source", dir, dir / "b.jpg", "The file is no longer available"},
        {"over itself", source, source, "A file cannot be saved over itself"},
        {"missing folder", source, dir / "no" / "such" / "c.jpg", "Unable to save a copy"},
    };
    for (const auto& c : cases) {
        ShareService service;
        service.setFileUrl(urlOf(c.source));
        EXPECT_FALSE(service.saveCopy(urlOf(c.destination))) << c.name;
        EXPECT_TRUE(service.alert()->presented()) << c.name;
        EXPECT_EQ(service.alert()->title().toStdString(), c.title) << c.name;
    }
    EXPECT_EQ(readFile(source), "pixels");
}

TEST(ShareService, OpensTheContainingFolder) {
    const auto dir = test::makeTempDir("share");
    const auto source = writeFile(dir / "look.cube", "LUT_3D_SIZE 2");
    ShareService service;
    QUrl opened;
    service.setFolderOpener([&](const QUrl& folder) {
        opened = folder;
        return true;
    });
    service.setFileUrl(urlOf(source));
    ASSERT_TRUE(service.openContainingFolder());
    EXPECT_EQ(opened, urlOf(dir));

    service.setFolderOpener([](const QUrl&) { return false; });
    EXPECT_FALSE(service.openContainingFolder());
    EXPECT_EQ(service.alert()->title(), "Unable to open the folder");
}

} // namespace velisto
