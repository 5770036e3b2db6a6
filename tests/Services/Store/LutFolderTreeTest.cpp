/*
 * Checks how a flat list of linked LUTs becomes a folder tree, how folders are looked up across a
 * library, and how they turn into menus. The tests build trees in memory from made-up paths, then
 * pass them to the lookups through a library view or straight to the menu builders. Folder ids tie
 * the steps together: the tree builder forms them, the searches find folders by them and submenus
 * carry them. The expected values therefore fix id spelling, sort order and search order at once.
 */
#include "Services/Store/LutFolderTree.h"
#include "Services/Store/LutFolderMenus.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

// Without a name the LUT shows its file name less the extension, so "/s/alpha.cube" is listed as
// "alpha"; a given name wins, as with "top" for "/lib/src_1.cube".
LUTValue lut(const std::string& path, std::optional<std::string> name = std::nullopt) {
    LUTValue value;
    value.path = path;
    value.lutName = std::move(name);
    return value;
}

// The id starts each folder id and the path hint starts each folder path: folder "A" becomes
// "SRC:a" and "/picked/My Looks/A".
LinkedLutSource source() {
    LinkedLutSource value;
    value.id = "SRC";
    value.displayName = "My Looks";
    value.pathHint = "/picked/My Looks";
    return value;
}

std::vector<std::string> folderNames(const std::vector<VSModels::LUTFolder>& folders) {
    std::vector<std::string> names;
    for (const auto& folder : folders)
        names.push_back(folder.name);
    return names;
}

std::vector<std::string> lutNames(const std::vector<LUTValue>& luts) {
    std::vector<std::string> names;
    for (const auto& value : luts)
        names.push_back(value.displayName());
    return names;
}

TEST(LinkedFolderTree, NestingIdsAndSortOrder) {
    // The second value of an entry places the LUT in the tree; the first supplies its shown name.
    // "/s/Beta.cube" with "top.cube" thus lands in the root and is listed as "Beta", not "top".
    const std::vector<LinkedLutEntry> entries{
        {lut("/s/x.cube"), "A/B/x.cube"},    {lut("/s/y.cube"), "A/y.cube"},
        {lut("/s/root.cube"), std::nullopt}, {lut("/s/e.cube"), ""},
        {lut("/s/z.cube"), "/z.cube"},       {lut("/s/q.cube"), "b/q.cube"},
        {lut("/s/r.cube"), "c/r.cube"},      {lut("/s/Beta.cube"), "top.cube"},
        {lut("/s/alpha.cube"), "al.cube"},
    };
    const auto tree = buildLinkedFolderTree(source(), entries);

    EXPECT_EQ(tree.id, "SRC");
    EXPECT_EQ(tree.sourceID, "SRC");
    EXPECT_EQ(tree.name, "My Looks");
    EXPECT_TRUE(tree.isLinkedSource);
    // Root LUTs: no path, an empty one, a folder part of "/" or none; sorted by name ignoring case.
    EXPECT_EQ(lutNames(tree.luts), (std::vector<std::string>{"alpha", "Beta", "e", "root", "z"}));
    EXPECT_EQ(folderNames(tree.folders), (std::vector<std::string>{"A", "b", "c"}));
    const auto& a = tree.folders[0];
    // Ids are lower-cased while paths and names keep their case: "A/B" gives the id "SRC:a/b" but
    // a path ending in "A/B".
    EXPECT_EQ(a.id, "SRC:a");
    EXPECT_EQ(a.path, std::filesystem::path("/picked/My Looks/A"));
    EXPECT_EQ(lutNames(a.luts), (std::vector<std::string>{"y"}));
    ASSERT_EQ(a.folders.size(), 1u);
    EXPECT_EQ(a.folders[0].id, "SRC:a/b");
    EXPECT_EQ(a.folders[0].path, std::filesystem::path("/picked/My Looks/A/B"));
    EXPECT_EQ(a.folders[0].sourceID, "SRC");
    EXPECT_TRUE(a.folders[0].isLinkedSource);

    const auto flat =
        buildLinkedFolderTree(source(), std::vector<LinkedLutEntry>{{lut("/s/a.cube"), "a.cube"}});
    EXPECT_TRUE(flat.folders.empty());
}

// Lower-casing would give "Looks" and "looks" the same id, so the second gets "#2". The suffix
// passes down to its children, which keeps the two "In" folders apart as well.
TEST(LinkedFolderTree, SiblingsDifferingOnlyInCaseGetDistinctIds) {
    const std::vector<LinkedLutEntry> entries{{lut("/s/x.cube"), "Looks/x.cube"},
                                              {lut("/s/y.cube"), "looks/y.cube"},
                                              {lut("/s/w.cube"), "looks/In/w.cube"},
                                              {lut("/s/v.cube"), "Looks/In/v.cube"}};
    const auto tree = buildLinkedFolderTree(source(), entries);
    ASSERT_EQ(tree.folders.size(), 2u);
    EXPECT_EQ(tree.folders[0].name, "Looks");
    EXPECT_EQ(tree.folders[0].id, "SRC:looks");
    EXPECT_EQ(tree.folders[1].name, "looks");
    EXPECT_EQ(tree.folders[1].id, "SRC:looks#2");
    EXPECT_EQ(tree.folders[0].folders.at(0).id, "SRC:looks/in");
    EXPECT_EQ(tree.folders[1].folders.at(0).id, "SRC:looks#2/in");

    const std::vector<LUTValue> none;
    const std::optional<VSModels::LUTFolder> noUser;
    const std::vector<VSModels::LUTFolder> linked{tree};
    const std::vector<std::string> favs;
    const std::vector<VSModels::LUTFolder> defaults;
    // Only the linked list holds anything here, so a folder that is found must come from the tree
    // above.
    const LutLibraryView library{none, noUser, linked, favs, defaults, "/app"};
    for (const auto& id : {"SRC:looks", "SRC:looks#2", "SRC:looks/in", "SRC:looks#2/in"})
        EXPECT_EQ(folderWithID(library, id)->id, id);
    // Finding the id is not enough: the LUT shows that the right "In" was reached. w.cube was
    // filed under "looks", v.cube under "Looks".
    EXPECT_EQ(lutNames(folderWithID(library, "SRC:looks#2/in")->luts), (std::vector<std::string>{"w"}));
}

// A small library: user folder, two linked trees, one built-in tree.
struct Library {
    // Holds five LUTs. "/lib/b/other.cube" and "/lib/s2.cube" are left out although the linked
    // trees contain them.
    std::vector<LUTValue> loaded;
    // Optional because tests reset it to get a library without a user folder.
    std::optional<VSModels::LUTFolder> user;
    std::vector<VSModels::LUTFolder> linked;
    // File names with their extension, in the order they were marked, oldest first.
    std::vector<std::string> favs;
    std::vector<VSModels::LUTFolder> defaults;

    // Some file names repeat on purpose: shared.cube is in the user folder and the built-in one,
    // same.cube in both "A" and "B". Tests count on both copies to show that LUTs are not merged
    // by name.
    Library() {
        VSModels::LUTFolder userFolder;
        userFolder.id = "userLuts";
        userFolder.name = "User LUTs";
        userFolder.luts = {lut("/lib/u1.cube"), lut("/lib/shared.cube")};
        user = userFolder;

        linked.push_back(buildLinkedFolderTree(
            source(), std::vector<LinkedLutEntry>{{lut("/lib/src_1.cube", "top"), "top.cube"},
                                                  {lut("/lib/a/same.cube"), "A/same.cube"},
                                                  {lut("/lib/b/same.cube"), "B/same.cube"},
                                                  {lut("/lib/b/other.cube"), "B/Deep/other.cube"}}));
        // A copy of the first source, so both share a path hint; the new id alone keeps the folder
        // ids apart, giving "SRC2:x" for "X".
        LinkedLutSource second = source();
        second.id = "SRC2";
        second.displayName = "Second";
        linked.push_back(
            buildLinkedFolderTree(second, std::vector<LinkedLutEntry>{{lut("/lib/s2.cube"), "X/s2.cube"}}));

        // The linked-source flag is not set on built-in folders, which lets the search test tell a
        // built-in hit from a linked one.
        VSModels::LUTFolder builtIn;
        builtIn.id = "BUILTIN";
        builtIn.name = "Creative";
        builtIn.luts = {lut("/bundle/shared.cube")};
        VSModels::LUTFolder sub;
        sub.id = "BUILTIN-SUB";
        sub.name = "Sub";
        sub.luts = {lut("/bundle/deep.cube")};
        builtIn.folders = {sub};
        defaults = {builtIn};

        loaded = {lut("/lib/u1.cube"), lut("/lib/shared.cube"), lut("/lib/src_1.cube", "top"),
                  lut("/lib/a/same.cube"), lut("/lib/b/same.cube")};
    }
    // Assembled from the current fields at each call, so change a field before asking for the view
    // that should show it.
    LutLibraryView view() const { return {loaded, user, linked, favs, defaults, "/app"}; }
};

TEST(LutLookups, FavouritesComeMarkedLastFirstAndKeepSameNamedFiles) {
    Library library;
    // Four marks still give four LUTs: gone.cube matches nothing and shared.cube matches twice,
    // with the library's copy ahead of the bundle's.
    library.favs = {"u1.cube", "shared.cube", "gone.cube", "deep.cube"};
    const auto favorites = favoritesFolder(library.view());
    EXPECT_EQ(favorites.id, "favLuts");
    EXPECT_EQ(favorites.path, std::filesystem::path("/app"));
    // deep (marked last) first; the library's and the bundle's shared.cube both; gone.cube is nowhere.
    std::vector<std::string> paths;
    for (const auto& value : favorites.luts)
        paths.push_back(value.path.string());
    EXPECT_EQ(paths, (std::vector<std::string>{"/bundle/deep.cube", "/lib/shared.cube", "/bundle/shared.cube",
                                               "/lib/u1.cube"}));
}

TEST(LutLookups, FolderSearchOrderPathAndLuts) {
    Library library;
    const auto view = library.view();
    EXPECT_EQ(folderWithID(view, "userLuts")->name, "User LUTs");
    library.user.reset();
    EXPECT_EQ(folderWithID(library.view(), "favLuts")->id, "favLuts") << "without a user folder too";
    // "X" sits one level down in the second linked tree and "Sub" one level down in a built-in
    // folder, so both searches must go past the first tree or the top level.
    EXPECT_EQ(folderWithID(view, "SRC2:x")->name, "X");
    EXPECT_EQ(folderWithID(view, "BUILTIN-SUB")->name, "Sub");
    EXPECT_FALSE(folderWithID(view, "nothing"));
    // Linked trees are searched before the built-in ones.
    Library clash;
    // Gives the built-in "Sub" the id of the linked "X"; the flag of the folder found then tells
    // which group was searched first.
    clash.defaults[0].folders[0].id = "SRC2:x";
    EXPECT_TRUE(folderWithID(clash.view(), "SRC2:x")->isLinkedSource);

    // The path joins folder names, not pieces of the id, so "SRC:b/deep" comes back with its
    // capitals.
    EXPECT_EQ(folderPath(view, "SRC:b/deep", " / "), "My Looks / B / Deep");
    EXPECT_EQ(folderPath(view, "SRC", "/"), "My Looks");
    EXPECT_FALSE(folderPath(view, "BUILTIN", "/")) << "built-in folders have no path";

    // A top linked folder gives its whole tree; same-named files of two
    // subfolders are different LUTs and both stay.
    std::vector<std::string> paths;
    // The order is depth first: the root's own LUT, then "A", then "B" followed by its child
    // "Deep".
    for (const auto& value : lutsInFolder(folderWithID(view, "SRC")))
        paths.push_back(value.path.string());
    EXPECT_EQ(paths, (std::vector<std::string>{"/lib/src_1.cube", "/lib/a/same.cube", "/lib/b/same.cube",
                                               "/lib/b/other.cube"}));
    // "B" holds same.cube itself and other.cube below it in "Deep"; a count of 1 means "Deep" was
    // left out.
    EXPECT_EQ(lutsInFolder(folderWithID(view, "SRC:b")).size(), 1u) << "a subfolder gives its own LUTs";
    EXPECT_TRUE(lutsInFolder(std::nullopt).empty());
}

// Writes a menu as one line so that a whole structure can be compared at once. An item is its
// text, a submenu is its text with its content in brackets, by recursion, and what is neither is
// "-". A folder "B" with LUTs of its own and a child "Deep" reads "B[B - Deep]".
std::string shape(const std::vector<MenuContent>& menu) {
    std::string text;
    for (const auto& entry : menu) {
        if (!text.empty())
            text += " ";
        if (const auto* item = entry.asItem())
            text += item->text;
        else if (const auto* submenu = entry.asSubmenu())
            text += submenu->text + "[" + shape(submenu->content) + "]";
        else
            text += "-";
    }
    return text;
}

TEST(LutMenus, Shapes) {
    Library library;
    const auto view = library.view();
    const auto favorites = favoritesFolder(view);
    // No favourites are marked here, yet their entry is present. "A" has no subfolders and is a
    // plain item, while "My Looks" and "B" become submenus.
    EXPECT_EQ(shape(lutFolderMenu(library.defaults, favorites, library.user, library.linked)),
              "Creative[Creative - Sub] Favorite LUTs User LUTs My Looks[My Looks - A B[B - Deep]] "
              "Second[Second - X]");
    library.user.reset();
    EXPECT_EQ(shape(lutFolderMenu(library.defaults, favorites, library.user, {})),
              "Creative[Creative - Sub] Favorite LUTs");

    // The folder-only entries: a folder with own LUTs and subfolders keeps an item of its own.
    EXPECT_EQ(shape({menuContent(library.linked[0])}), "My Looks[My Looks - A B[B - Deep]]");
    EXPECT_EQ(shape({menuContent(library.linked[0].folders[1])}), "B[B - Deep]");
    VSModels::LUTFolder onlyFolders = library.linked[0];
    // Without own LUTs the folder loses both its own item and the divider after it; "B" keeps its
    // pair because it still has a LUT.
    onlyFolders.luts.clear();
    EXPECT_EQ(shape({menuContent(onlyFolders)}), "My Looks[A B[B - Deep]]");
    EXPECT_EQ(shape(lutFolderMenuContents(library.defaults)), "Creative[Creative - Sub]");

    // A folder's LUT menu: its LUTs, then its subfolders' menus; an empty folder is an item.
    EXPECT_EQ(shape(flattenedLUTs(library.linked[0])), "top A[same] B[same Deep[other]]");
    VSModels::LUTFolder empty;
    empty.id = "E";
    empty.name = "Empty";
    EXPECT_EQ(shape({folderMenuContent(empty)}), "Empty");
    // The user folder was reset above, so the fallback "X" is what gets shown.
    EXPECT_EQ(shape({folderMenuContent(library.user.value_or(library.linked[1].folders[0]))}), "X[s2]");

    // Items carry ids: folders their id, LUTs their plain path; submenus the folder's id.
    const auto menu = flattenedLUTs(library.linked[0]);
    // The id is the file's path although the item's text is the given name "top".
    EXPECT_EQ(menu[0].asItem()->id, "/lib/src_1.cube");
    EXPECT_EQ(menu[1].id(), "SRC:a");
    EXPECT_FALSE(menu[0].asItem()->systemImage);
}

TEST(LutMenus, SameNamedFoldersAtOneLevelStayApart) {
    const auto tree =
        buildLinkedFolderTree(source(), std::vector<LinkedLutEntry>{{lut("/s/x.cube"), "Looks/Sub/x.cube"},
                                                                    {lut("/s/y.cube"), "looks/Sub/y.cube"}});
    const auto entry = menuContent(tree);
    // The submenu is dereferenced next, so the test has to stop here if the entry is a plain item.
    ASSERT_TRUE(entry.asSubmenu());
    const auto& content = entry.asSubmenu()->content;
    ASSERT_EQ(content.size(), 2u);
    EXPECT_NE(content[0].id(), content[1].id());
    // The random dividers of the folder menu differ between reads.
    std::vector<VSModels::LUTFolder> linked{tree};
    VSModels::LUTFolder favorites;
    // With no built-in and no user folder, the favourites are at index 0 and the linked tree at
    // index 1.
    const auto first = lutFolderMenu({}, favorites, std::nullopt, linked);
    const auto second = lutFolderMenu({}, favorites, std::nullopt, linked);
    EXPECT_NE(first[1].asSubmenu()->content[1].id(), second[1].asSubmenu()->content[1].id());
}

} // namespace
} // namespace velisto
