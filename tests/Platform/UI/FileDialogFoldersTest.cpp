/*
 * Tests which folder a file dialog opens in and what a path typed into a picker stands for.
 * FileDialogFolders takes a settings store and two callbacks for the pictures and home folders;
 * remember writes a kind's folder to the store and startFolder reads it back, falling back to
 * Pictures and then home. The tests work on real folders under a temporary home, because the
 * answers depend on what exists on disk at the time of the call.
 */
#include "Platform/UI/FileDialogFolders.h"
#include "TuCommon/DefaultsStore.h"
#include "support/TestHome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Expected and actual paths both go through cleanPath, so a trailing slash or a ".." does not make
// equal folders compare unequal.
QString path(const fs::path& p) {
    return QDir::cleanPath(QString::fromStdString(p.string()));
}

class FileDialogFoldersTest : public ::testing::Test {
protected:
    // The result keeps a pointer to the store, so the store must outlive it; the tests declare the
    // store first for that reason. The callbacks read the fixture's paths when called.
    FileDialogFolders folders(DefaultsStore& store) {
        return FileDialogFolders({.defaults = &store,
                                  .picturesFolder = [this] { return path(pictures); },
                                  .homeFolder = [this] { return path(home); }});
    }
    QString start(FileDialogFolders& f, const QString& kind) {
        return QDir::cleanPath(f.startFolder(kind).toLocalFile());
    }

    // The order matters, as the paths below build on the ones above. Just the home folder is made
    // here; the others are mere names until a test creates them.
    fs::path home = test::makeTempDir("dialog-home");
    fs::path pictures = home / "Pictures";
    fs::path trip = pictures / "Trip";
    fs::path luts = home / "LUTs";
    fs::path settings = home / "settings.json";
};

// A dialog starts in Pictures, or home without one, never in the working
// folder; each kind then starts where it was left, across launches, until
// that folder is gone.
TEST_F(FileDialogFoldersTest, StartsInPicturesThenWhereEachKindWasLeft) {
    {
        DefaultsStore store(settings);
        FileDialogFolders f = folders(store);
        EXPECT_EQ(start(f, "media"), path(home)) << "no Pictures folder yet";
        fs::create_directories(trip);
        fs::create_directories(luts);
        // The same object answered with home a moment ago, so the existence of Pictures is looked
        // up per call and not remembered.
        EXPECT_EQ(start(f, "media"), path(pictures));
        EXPECT_NE(start(f, "media"), QDir::cleanPath(QDir::currentPath()));

        f.remember("media", QUrl::fromLocalFile(path(trip)));
        f.remember("luts", QUrl::fromLocalFile(path(luts / "look.cube"))); // a chosen file: its folder
        EXPECT_EQ(start(f, "media"), path(trip));
        EXPECT_EQ(start(f, "luts"), path(luts));
        EXPECT_EQ(start(f, "export"), path(pictures)) << "each kind on its own";
    }
    // The first store went out of scope with the block above, so what this one knows has come from
    // the settings file.
    DefaultsStore reopened(settings);
    FileDialogFolders f = folders(reopened);
    EXPECT_EQ(start(f, "media"), path(trip)) << "kept in the settings store";
    // The key is "fileDialogFolder." followed by the kind, and the value is a plain path, not a
    // URL.
    EXPECT_EQ(reopened.value<std::string>("fileDialogFolder.media"), trip.string());

    fs::remove_all(trip);
    EXPECT_EQ(start(f, "media"), path(pictures)) << "a folder that is gone";
}

TEST_F(FileDialogFoldersTest, IgnoresWhatIsNoFolderOfAPlainKind) {
    DefaultsStore store(settings);
    FileDialogFolders f = folders(store);
    fs::create_directories(pictures);
    // Four calls that must leave no trace: a URL that is not a local file, an empty URL, a kind
    // with path characters and an empty kind. The last two pass a folder that does exist, so it is
    // the kind that gets them refused.
    f.remember("media", QUrl(QStringLiteral("https://example.com/folder")));
    f.remember("media", QUrl());
    f.remember("../x", QUrl::fromLocalFile(path(home)));
    f.remember("", QUrl::fromLocalFile(path(home)));
    EXPECT_EQ(start(f, "media"), path(pictures));
    EXPECT_EQ(start(f, "../x"), path(pictures));
    EXPECT_FALSE(store.contains("fileDialogFolder.media"));
    EXPECT_TRUE(FileDialogFolders::settingKey("../x").isEmpty());
}

// What a location typed into a picker names: "~" is the home folder, a
// file URL is its path, anything not absolute names nothing.
TEST_F(FileDialogFoldersTest, ATypedLocationIsAFolderAFileOrNothing) {
    DefaultsStore store(settings);
    FileDialogFolders f = folders(store);
    fs::create_directories(luts);
    std::ofstream(luts / "Look.cube") << "LUT_3D_SIZE 2\n";
    const QString lutsPath = path(luts);
    struct Case {
        QString typed;
        QString kind;
        QString url; // its local path, or empty
    };
    // The kind depends on the disk, the URL on the text alone: Missing.cube has no kind but still
    // has a URL, while the relative "LUTs/Look.cube" has neither. Spaces around the text and a
    // trailing slash are dropped, and "/../LUTs/" is folded away.
    const Case cases[] = {
        {lutsPath, "folder", lutsPath},
        {"  " + lutsPath + "/  ", "folder", lutsPath},
        {lutsPath + "/../LUTs/Look.cube", "file", lutsPath + "/Look.cube"},
        {QUrl::fromLocalFile(lutsPath + "/Look.cube").toString(), "file", lutsPath + "/Look.cube"},
        {"~", "folder", path(home)},
        {"~/LUTs", "folder", lutsPath},
        {lutsPath + "/Missing.cube", "", lutsPath + "/Missing.cube"},
        {"LUTs/Look.cube", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(f.kindOfPath(c.typed), c.kind);
        EXPECT_EQ(f.urlOfPath(c.typed).toLocalFile(), c.url);
    }
}

} // namespace
} // namespace velisto
