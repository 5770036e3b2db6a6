#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Projects/ProjectStore.h"

#include "LibraryTestSupport.h"

#include <functional>

namespace velisto {
namespace {

namespace fs = std::filesystem;

const std::string kBigNumber = "123456789012345678901234567890";

// The compact text of `record` with `extra` ("key":value) added last.
std::string withMember(const json::Json& record, const std::string& extra) {
    std::string text = record.dump();
    text.insert(text.size() - 1, "," + extra);
    return text;
}

class StoredRecordsTest : public test::LibraryTest {
protected:
    ProjectIndexEntry entry(const std::string& id) {
        SavedProjectValue project;
        project.id = id;
        project.name = "Project " + id;
        project.mediaRef = MediaRef::photoLibraryAsset("asset-" + id);
        project.thumbnailRelativePath = ProjectStore::thumbnailRelativePath(id);
        project.thumbnailSize = {512, 384};
        return indexEntry(project);
    }
};

// Every store that keeps a list of records writes the records it did not
// change back exactly as they were stored: one with a field of a newer
// version as well as one that reads only in part (kept, not half taken),
// and the keys of the file around them.
TEST_F(StoredRecordsTest, RecordsAWriteDidNotChangeAreWrittenBackByteForByte) {
    PhotoAuthorization::setPrompt({});
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
    PhotoLibrary library{documents() / "Photo Library"};
    BookmarkStore bookmarks;
    ProjectStore projects{library, bookmarks};
    const fs::path photo = documents() / "photo.jpg";
    writeText(photo, *readWholeFile(fs::path(VELISTO_FIXTURES_DIR) / "photos" / "coffee.jpg"));
    writeText(library.folder() / "a.jpg", *readWholeFile(photo));

    json::Json halfProject = json::encode(entry("H"));
    halfProject["thumbnailSize"] = "512x384";
    const struct {
        const char* store;
        fs::path file;
        std::string head, tail; // around the records
        std::vector<std::string> records;
        std::function<bool()> write;
        const char* listKey = nullptr; // the records' key when the file is an object
        std::string keptAround{};      // of the head, kept as well
    } cases[] = {
        {"a LUT imported",
         lutsFile(),
         "[\n  ",
         "\n]",
         {R"({"path":"Old.cube","type":"cube","createdAt":700000000,"later":{"n":)" + kBigNumber + "}}",
          R"({ "path": "Half.cube", "type": "cube", "createdAt": 700000000, "name": 7 })"},
         [] { return RemoteLutLoader().store("data", "New", LUTType::cube).has_value(); }},
        {"a project saved",
         documents() / "UserProjects" / "projects.json",
         "[",
         "]",
         {withMember(json::encode(entry("A")), "\"later\":" + kBigNumber), halfProject.dump()},
         [&] {
             SavedProjectValue project;
             project.id = "B";
             project.name = "B";
             project.mediaRef = MediaRef::photoLibraryAsset("asset-B");
             project.thumbnailRelativePath = ProjectStore::thumbnailRelativePath("B");
             return projects.save(project).has_value();
         }},
        {"a photo added",
         library.folder() / PhotoLibrary::kIndexFileName,
         "{\"version\": 3, \"assets\": [\n",
         "]}",
         {R"({"localIdentifier":"A","mediaType":"image","originalFile":"a.jpg","later":)" + kBigNumber + "}",
          R"({"localIdentifier":"L","mediaType":"livePhoto","originalFile":"l.jpg","pairedVideoFile":"l.mov"})"},
         [&] {
             return library
                 .performChanges([&](PhotoLibraryChanges& changes) {
                     changes.creationRequestForAsset(PhotoMediaType::image, photo);
                 })
                 .has_value();
         },
         "assets",
         "\"version\": 3"},
        {"a favourite added",
         favoritesFile(),
         R"({"owner": {"n": )" + kBigNumber + R"(}, "paths": [)",
         "]}",
         {R"("A.cube")", "7.50"},
         [] {
             RemoteLutLoader loader;
             auto favorites = loader.readFavorites();
             favorites->paths.insert("B.cube");
             return loader.writeFavorites(*favorites).has_value();
         },
         "paths",
         R"("owner": {"n": )" + kBigNumber + "}"},
    };
    for (const auto& c : cases) {
        std::string text = c.head;
        for (const std::string& record : c.records)
            text += (&record == &c.records.front() ? "" : ",\n  ") + record;
        writeText(c.file, text + c.tail);
        ASSERT_TRUE(c.write()) << c.store;
        const std::string written = readText(c.file);
        for (const std::string& record : c.records)
            EXPECT_NE(written.find(record), std::string::npos) << c.store << ": " << record << " in\n" << written;
        EXPECT_NE(written.find(c.keptAround), std::string::npos) << c.store << ": " << c.keptAround;
        const json::Json stored = json::Json::parse(written);
        EXPECT_EQ((c.listKey ? stored[c.listKey] : stored).size(), c.records.size() + 1)
            << c.store << ": one record more";
    }
}

} // namespace
} // namespace velisto
