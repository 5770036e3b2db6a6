// The app's own file and folder picker, over a folder made for each test.
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ToastCenter.h"
#include "support/QmlHarness.h"

#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// A picker of each mode over one folder; `done` records how each ended.
constexpr const char* kScreen = R"qml(
import QtQuick
import Velisto.UI
AppWindow {
    id: screen
    visible: true
    property var done: []
    property alias files: files
    property alias folders: folders
    property alias save: save
    FilePicker {
        id: files
        objectName: "files"
        title: "Choose LUTs"
        nameFilters: ["Cube LUTs (*.cube *.CUBE)", "All files (*)"]
        onAccepted: screen.done = screen.done.concat(["accepted"])
        onRejected: screen.done = screen.done.concat(["rejected"])
    }
    FilePicker {
        id: folders
        objectName: "folders"
        mode: FilePicker.Folder
        onAccepted: screen.done = screen.done.concat(["folder"])
    }
    FilePicker {
        id: save
        objectName: "save"
        mode: FilePicker.SaveFile
        selectedFile: "Export.jpg"
        onAccepted: screen.done = screen.done.concat(["saved"])
    }
}
)qml";

// Holds the folder tree and the helpers for the tests below. Control goes from loadScreen to open,
// which notes the picker it opened in shown_; part, rows, listed and row then look inside that
// picker. The listing fills in after the popup has opened, so tests wait on listed or row before
// they click.
class FilePickerUi : public test::QmlHarness {
protected:
    void SetUp() override {
        // Runs first, so that VELISTO_HOME is read after the harness has done its own set-up.
        test::QmlHarness::SetUp();
        // The space in the name is a character that URLs encode, so the tests also cover the
        // conversion between paths and URLs.
        root_ = fs::path(qEnvironmentVariable("VELISTO_HOME").toStdString()) / "Picker Folder";
        fs::create_directories(root_ / "Looks");
        fs::create_directories(root_ / "Empty");
        // Three files land in the top folder and one in Looks. The size of 2500 bytes is what the
        // "2.5 KB" check relies on, and the long name is there to overflow its row.
        for (const fs::path& file : {root_ / "a.cube", root_ / "Looks" / "b.cube", root_ / "notes.txt",
                                     root_ / "Holiday at the lake with the whole family, first evening.jpg"})
            std::ofstream(file) << std::string(2500, 'x');
    }
    // Sets the folder before opening, so the picker starts there, and returns once the popup is
    // fully open. A later call moves shown_ to the new picker, and the lookups follow it.
    QObject* open(const char* name, const fs::path& folder) {
        QObject* picker = findObject(name);
        picker->setProperty("currentFolder", url(folder));
        QMetaObject::invokeMethod(picker, "open");
        EXPECT_TRUE(waitFor([&] { return picker->property("opened").toBool(); })) << name;
        shown_ = picker;
        return picker;
    }
    static QUrl url(const fs::path& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }
    // The item of the open picker with this objectName.
    QQuickItem* part(const QString& name) {
        // A popup is not an item itself; its visible parts hang below its contentItem, so the
        // search starts there. A missing part is recorded with EXPECT, since ASSERT cannot be used
        // in a function that returns a value.
        auto* content = qvariant_cast<QQuickItem*>(shown_->property("contentItem"));
        QQuickItem* found = content ? content->findChild<QQuickItem*>(name) : nullptr;
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // The rows the open picker lists, in order.
    std::vector<QQuickItem*> rows() {
        std::vector<QQuickItem*> found;
        auto* list = qvariant_cast<QQuickItem*>(shown_->property("contentItem"));
        // Walks the visual children, because a view's delegates are placed in the item tree and
        // need not be QObject children of the list. It is a std::function so that it can call
        // itself. Hidden rows are passed over, but their children are still visited.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName().startsWith("fileDialogDelegate_") && item->isVisible())
                found.push_back(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        if (list)
            walk(list);
        // The order of child items need not be that of the list, so the rows are sorted by their
        // model index.
        std::ranges::sort(found, {}, [](QQuickItem* row) { return row->property("index").toInt(); });
        return found;
    }
    QStringList listed() {
        QStringList names;
        for (QQuickItem* row : rows())
            names << row->property("fileName").toString();
        return names;
    }
    // Gives null while the name is not listed, which lets a test use it as a wait condition. Fetch
    // the row again after a change of folder or filter, because the view may have destroyed the
    // old delegate.
    QQuickItem* row(const QString& fileName) {
        for (QQuickItem* row : rows()) {
            if (row->property("fileName").toString() == fileName)
                return row;
        }
        return nullptr;
    }
    // The record grows through a test and is not reset, so later steps look at its end or its size
    // rather than at the whole list.
    QStringList done() { return root()->property("done").toStringList(); }
    QObject* loadScreen() {
        return load(kScreen, {{"toastCenter", QVariant::fromValue(&toasts)},
                              {"deviceTraits", QVariant::fromValue(&traits)}});
    }
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    fs::path root_;
    // Null until open has run; part and rows read through it, so open must come first.
    QObject* shown_ = nullptr;
};

// Folders first, then the files the chosen filter lets through; a folder's
// row goes into it and the up button back out.
TEST_F(FilePickerUi, ListsFiltersAndNavigatesAFolder) {
    ASSERT_TRUE(loadScreen());
    QObject* picker = open("files", root_);
    // The folder is read in the background, so the listing is polled. notes.txt and the .jpg are
    // missing because the first filter lets through .cube files alone; folders are not filtered.
    ASSERT_TRUE(waitFor([&] {
        return listed() == QStringList({"Empty", "Looks", "a.cube"});
    })) << listed().join(", ").toStdString();
    // The patterns in brackets are left out of the text shown: "Cube LUTs (*.cube *.CUBE)" becomes
    // "Cube LUTs".
    EXPECT_EQ(part("filePickerFilter")->property("displayText").toString(), "Cube LUTs");

    // Moves on to "All files (*)", which gives 5 rows: the two folders and the three files of the
    // top folder.
    QMetaObject::invokeMethod(part("filePickerFilter"), "incrementCurrentIndex");
    ASSERT_TRUE(waitFor([&] { return listed().size() == 5; })) << listed().join(", ").toStdString();
    // The boxes measured below are meaningful only once the layout has stopped moving.
    waitForStill();
    screenshot("all-files");
    // Each row's size and date sit side by side, the long name elided above.
    QQuickItem* photo = row("Holiday at the lake with the whole family, first evening.jpg");
    ASSERT_TRUE(photo);
    QQuickItem* size = nullptr;
    QQuickItem* date = nullptr;
    QQuickItem* name = nullptr;
    // The search stays within the photo's row, because the object names of these parts are not
    // unique to one row.
    std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
        const QString objectName = item->objectName();
        if (objectName == "filePickerSize")
            size = item;
        else if (objectName == "filePickerDate")
            date = item;
        else if (objectName == "filePickerName")
            name = item;
        for (QQuickItem* child : item->childItems())
            find(child);
    };
    find(photo);
    ASSERT_TRUE(size && date && name);
    // The three items each have their own coordinates, so their boxes are mapped to the scene
    // before they are compared.
    const QRectF sizeBox = size->mapRectToScene(size->boundingRect());
    const QRectF dateBox = date->mapRectToScene(date->boundingRect());
    const QRectF nameBox = name->mapRectToScene(name->boundingRect());
    EXPECT_FALSE(sizeBox.intersects(dateBox));
    EXPECT_FALSE(nameBox.intersects(dateBox));
    EXPECT_LE(dateBox.right(), photo->mapRectToScene(photo->boundingRect()).right());
    EXPECT_TRUE(name->property("truncated").toBool()) << "the long name is elided";
    // 2500 bytes read as 2.5 KB with 1000 bytes to the KB; with 1024 it would be 2.4.
    EXPECT_EQ(size->property("text").toString(), "2.5 KB");

    click(row("Looks"));
    ASSERT_TRUE(waitFor([&] { return listed() == QStringList({"b.cube"}); }))
        << listed().join(", ").toStdString();
    click(part("filePickerUp"));
    ASSERT_TRUE(waitFor([&] { return listed().contains("Looks"); }));
    click(row("Empty"));
    // Waits for the notice of an empty folder rather than for an empty list, since a folder still
    // being read would list nothing either.
    ASSERT_TRUE(waitFor([&] { return part("filePickerEmpty")->isVisible(); }));
    EXPECT_EQ(picker->property("currentFolder").toUrl(), url(root_ / "Empty"));
}

// A picker that does not show keeps no folder model (each holds a thread);
// closed and opened again, it lists afresh.
TEST_F(FilePickerUi, AClosedPickerKeepsNoFolderModel) {
    ASSERT_TRUE(loadScreen());
    QObject* picker = findObject("files");
    // The picker object exists with the screen, but before its first opening it has no folder
    // model.
    EXPECT_EQ(picker->property("folderModel").value<QObject*>(), nullptr);
    open("files", root_);
    ASSERT_TRUE(waitFor([&] { return listed().contains("a.cube"); })) << listed().join(", ").toStdString();
    EXPECT_NE(picker->property("folderModel").value<QObject*>(), nullptr);
    QMetaObject::invokeMethod(picker, "close");
    // The model goes some time after the close call, so this is polled.
    ASSERT_TRUE(waitFor([&] { return picker->property("folderModel").value<QObject*>() == nullptr; }));
    // Opened on another folder than before, so that rows left from the first listing could not
    // pass for the new ones.
    open("files", root_ / "Looks");
    ASSERT_TRUE(waitFor([&] { return listed() == QStringList({"b.cube"}); })) << listed().join(", ").toStdString();
}

// What each mode hands back: the files chosen (one, or several in turn),
// the folder shown, the name to save as; Cancel and Escape hand back nothing.
TEST_F(FilePickerUi, ReturnsTheChoiceOfEachMode) {
    ASSERT_TRUE(loadScreen());
    QObject* picker = open("files", root_);
    ASSERT_TRUE(waitFor([&] { return row("a.cube") != nullptr; }));
    EXPECT_FALSE(part("filePickerAccept")->isEnabled()) << "nothing chosen yet";
    click(part("filePickerCancel"));
    // Nothing has been recorded before this, so the whole list can be compared.
    ASSERT_TRUE(waitFor([&] { return done() == QStringList({"rejected"}); }));

    // One file: a second tap changes the choice.
    open("files", root_ / "Looks");
    ASSERT_TRUE(waitFor([&] { return row("b.cube") != nullptr; }));
    // Starting in Looks and going up shows that a choice made after navigating is returned with
    // the folder now shown, not the one the picker opened in.
    click(part("filePickerUp"));
    ASSERT_TRUE(waitFor([&] { return row("a.cube") != nullptr; }));
    click(row("a.cube"));
    screenshot("one-chosen");
    click(part("filePickerAccept"));
    ASSERT_TRUE(waitFor([&] { return done().endsWith("accepted"); }));
    EXPECT_EQ(picker->property("selectedFile").toUrl(), url(root_ / "a.cube"));

    // Several files, in the order chosen, from two folders is not possible:
    // the choice is of the folder shown.
    picker->setProperty("mode", 1);
    open("files", root_);
    // The picker's first filter would hide notes.txt. The filters are replaced while it is open,
    // and the wait below sees the list follow.
    picker->setProperty("nameFilters", QStringList{"All files (*)"});
    ASSERT_TRUE(waitFor([&] { return row("notes.txt") != nullptr; }));
    click(row("notes.txt"));
    click(row("a.cube"));
    click(part("filePickerAccept"));
    // Counts the entries, "rejected", "accepted" and now a second "accepted", because the end of
    // the list already read "accepted" before this click.
    ASSERT_TRUE(waitFor([&] { return done().size() == 3; }));
    const QVariantList files = picker->property("selectedFiles").toList();
    ASSERT_EQ(files.size(), 2);
    // notes.txt was clicked first and comes first, although a.cube stands above it in the list.
    EXPECT_EQ(files[0].toUrl(), url(root_ / "notes.txt"));
    EXPECT_EQ(files[1].toUrl(), url(root_ / "a.cube"));

    // A folder: only folders are listed; Choose takes the one shown.
    QObject* folders = open("folders", root_);
    ASSERT_TRUE(waitFor([&] {
        return listed() == QStringList({"Empty", "Looks"});
    })) << listed().join(", ").toStdString();
    click(row("Looks"));
    // Choose takes the folder shown, so the move into Looks must be complete before the click; too
    // early a click would return the top folder.
    ASSERT_TRUE(waitFor([&] { return folders->property("currentFolder").toUrl() == url(root_ / "Looks"); }));
    click(part("filePickerAccept"));
    ASSERT_TRUE(waitFor([&] { return done().endsWith("folder"); }));
    EXPECT_EQ(folders->property("selectedFolder").toUrl(), url(root_ / "Looks"));

    // Save: the given name in the folder shown.
    QObject* save = open("save", root_);
    // The file was given as the bare name "Export.jpg". It fills the name field and comes back
    // joined to the current folder as a full URL.
    EXPECT_EQ(part("filePickerFileName")->property("text").toString(), "Export.jpg");
    click(part("filePickerAccept"));
    ASSERT_TRUE(waitFor([&] { return done().endsWith("saved"); }));
    EXPECT_EQ(save->property("selectedFile").toUrl(), url(root_ / "Export.jpg"));

    // Escape is a cancel.
    open("files", root_);
    pressKey(Qt::Key_Escape);
    // The last entry before this was "saved", so a "rejected" at the end can only be the new one.
    EXPECT_TRUE(
        waitFor([&] { return done().endsWith("rejected") && !picker->property("visible").toBool(); }));
}

// Ctrl+L and a typed path: a folder is gone into, a file chosen at once.
TEST_F(FilePickerUi, ATypedPathGoesToItsFolderOrChoosesItsFile) {
    ASSERT_TRUE(loadScreen());
    // Starts in Empty, so that b.cube can be listed only if the typed path was followed.
    QObject* picker = open("files", root_ / "Empty");
    pressKey(Qt::Key_L, Qt::ControlModifier);
    typeText(QString::fromStdString((root_ / "Looks").string()));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return listed() == QStringList({"b.cube"}); }))
        << listed().join(", ").toStdString();
    EXPECT_EQ(part("filePickerPath")->property("text").toString(),
              QString::fromStdString((root_ / "Looks").string()));

    pressKey(Qt::Key_L, Qt::ControlModifier);
    // Typed with no clearing step, though the field held the path of Looks. The test therefore
    // relies on Ctrl+L letting new text replace the old.
    typeText(QString::fromStdString((root_ / "a.cube").string()));
    pressKey(Qt::Key_Return);
    // The picker still showed Looks and the accept button was not clicked: Return on the path of a
    // file both chooses it and closes the choice.
    ASSERT_TRUE(waitFor([&] { return done() == QStringList({"accepted"}); }));
    EXPECT_EQ(picker->property("selectedFile").toUrl(), url(root_ / "a.cube"));
}

} // namespace
} // namespace velisto
