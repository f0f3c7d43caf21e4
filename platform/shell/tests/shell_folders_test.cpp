/*
 * Exercises file system folders as the shell sees them: listing, attributes, names, parsing,
 * order, renaming, links and icons. SetUp builds the tree T on disk and binds it to folder through
 * the Desktop. Ids from child() are relative to folder, while those from parse() are absolute and
 * belong to the Desktop, so the two must not be mixed. Several tests change the disk between calls
 * to show when a folder looks again.
 */
#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_icons.h"
#include "platform/shell/shell_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// T holds sub/ (with a folder inside), a.jpg, a:b.jpg, the hidden .h, the link b.jpg.lnk to
// a.jpg, and the read-only folder ro/ with one file.
class ShellFolders : public ShellHome {
protected:
    // The base goes first: it resets the mount table and the Desktop that the parse and bind at
    // the end go through.
    void SetUp() override {
        ShellHome::SetUp();
        make_folder("T/sub/inner");
        write("T/a.jpg", "picture");
        write("T/a:b.jpg");
        write("T/.h");
        // x.txt has to be written before ro loses its write permission below.
        write("T/ro/x.txt");
        ::symlink("a.jpg", path("T/b.jpg.lnk").c_str());
        ::chmod(path("T/ro").c_str(), 0555);
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // folder.
        ASSERT_EQ(ShellDesktopFolder()->BindToObject(parse(path("T")), folder), S_OK);
    }

    // Maps each entry's stored name to its attributes. The key comes from the id, not the shown
    // name, so a link appears as "b.jpg.lnk". The map sorts, so enumeration order is lost.
    std::map<std::string, std::uint32_t> listing(std::uint32_t flags, ShellFolder &in) {
        std::vector<ItemIdList> ids;
        EXPECT_EQ(in.EnumObjects(flags, ids), S_OK);
        std::map<std::string, std::uint32_t> names;
        for (const ItemIdList &id : ids) {
            // GetAttributesOf clears bits that do not hold, so starting with all bits set asks for
            // every attribute.
            std::uint32_t attributes = 0xFFFFFFFF;
            EXPECT_EQ(in.GetAttributesOf(id, attributes), S_OK);
            names[std::string(id.name())] = attributes;
        }
        return names;
    }

    QString name_of(const ItemIdList &id, std::uint32_t flags) {
        QString name;
        EXPECT_EQ(folder->GetDisplayNameOf(id, flags, name), S_OK);
        return name;
    }

    // Parses relative to folder. A failed parse marks the test as failed but still returns id, so
    // the caller goes on.
    ItemIdList child(const std::string &name) {
        ItemIdList id;
        EXPECT_EQ(folder->ParseDisplayName(QString::fromStdString(name), id), S_OK) << name;
        return id;
    }

    std::shared_ptr<ShellFolder> folder;
};

std::set<std::string> keys(const std::map<std::string, std::uint32_t> &names) {
    std::set<std::string> out;
    for (const auto &[name, attributes] : names)
        out.insert(name);
    return out;
}

} // namespace

TEST_F(ShellFolders, ListingChoosesFoldersFilesAndHiddenOnes) {
    // The hidden .h is absent from both plain listings; it takes SHCONTF_INCLUDEHIDDEN to show it.
    EXPECT_EQ(keys(listing(SHCONTF_FOLDERS, *folder)), (std::set<std::string>{"ro", "sub"}));
    EXPECT_EQ(keys(listing(SHCONTF_NONFOLDERS, *folder)),
              (std::set<std::string>{"a.jpg", "a:b.jpg", "b.jpg.lnk"}));
    const auto all = listing(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, *folder);
    // Two folders, three visible files or links, and .h.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_TRUE(all.at(".h") & SFGAO_HIDDEN);
    EXPECT_FALSE(all.at("a.jpg") & SFGAO_HIDDEN);
}

TEST_F(ShellFolders, AttributesTellLinksFoldersAndWhatMayChange) {
    const auto all = listing(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, *folder);
    EXPECT_TRUE(all.at("b.jpg.lnk") & SFGAO_LINK);
    // A link counts as a file here, which is why the listing above has it among the non-folders.
    EXPECT_FALSE(all.at("b.jpg.lnk") & SFGAO_FOLDER);
    EXPECT_FALSE(all.at("a.jpg") & SFGAO_LINK);
    EXPECT_TRUE(all.at("sub") & SFGAO_FOLDER);
    EXPECT_TRUE(all.at("sub") & SFGAO_HASSUBFOLDER); // it holds inner/
    EXPECT_FALSE(all.at("ro") & SFGAO_HASSUBFOLDER); // it holds a file only
    EXPECT_FALSE(all.at("a.jpg") & SFGAO_HASSUBFOLDER);
    for (const char *name : {"a.jpg", "sub", "b.jpg.lnk"})
        EXPECT_EQ(all.at(name) & (SFGAO_CANRENAME | SFGAO_CANDELETE),
                  SFGAO_CANRENAME | SFGAO_CANDELETE)
            << name;
    std::shared_ptr<ShellFolder> read_only;
    ASSERT_EQ(folder->BindToObject(child("ro"), read_only), S_OK);
    const auto inside = listing(SHCONTF_NONFOLDERS, *read_only);
    ASSERT_EQ(inside.size(), 1u);
    // Renaming and deleting need write permission on the containing folder: ro is 0555, so x.txt
    // offers neither, though its own mode was left alone.
    EXPECT_EQ(inside.at("x.txt") & (SFGAO_CANRENAME | SFGAO_CANDELETE), 0u);
    EXPECT_TRUE(inside.at("x.txt") & SFGAO_FILESYSTEM);
    // Only the bits asked for come back.
    std::uint32_t asked = SFGAO_LINK;
    ASSERT_EQ(folder->GetAttributesOf(child("sub"), asked), S_OK);
    // sub is no link, so the one bit asked for is cleared; that it is a folder is not volunteered.
    EXPECT_EQ(asked, 0u);
}

// A bind right after the attribute read of the same folder takes that read's look; any other
// bind, or one after a listing or a rename, looks again: a folder gone since fails.
TEST_F(ShellFolders, BindAfterAttributesLooksAgainWhenItMust) {
    make_folder("T/gone");
    make_folder("T/other");
    // The ids are taken while all three folders exist. An id holds the name, so it can still be
    // passed after its folder is removed.
    const ItemIdList sub = child("sub"), gone = child("gone"), other = child("other");
    // A failed ASSERT in here leaves only the lambda; the test itself runs on.
    const auto read = [&](const ItemIdList &id) {
        std::uint32_t asked = SFGAO_HASSUBFOLDER;
        ASSERT_EQ(folder->GetAttributesOf(id, asked), S_OK);
    };
    const auto path_of = [](const std::shared_ptr<ShellFolder> &bound) {
        QString name;
        EXPECT_EQ(bound->GetDisplayNameOf(ItemIdList(), SHGDN_FORPARSING, name), S_OK);
        // An empty id names the bound folder itself, which shows which path the bind really took.
        return name.toStdString();
    };
    std::shared_ptr<ShellFolder> bound;
    read(sub);
    ASSERT_EQ(folder->BindToObject(sub, bound), S_OK);
    EXPECT_EQ(path_of(bound), path("T/sub"));
    // Read, then gone: the attribute read saw no folder.
    ::rmdir(path("T/gone").c_str());
    // The attribute read still answers S_OK for a missing folder, so a caller learns of the loss
    // only from the bind.
    read(gone);
    EXPECT_EQ(folder->BindToObject(gone, bound), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    make_folder("T/gone");
    // Read, then a bind of another folder, then gone: the second bind looks again.
    read(gone);
    // This bind comes between the read of gone and its removal, so what was seen of gone may no
    // longer be used.
    ASSERT_EQ(folder->BindToObject(other, bound), S_OK);
    ::rmdir(path("T/gone").c_str());
    EXPECT_EQ(folder->BindToObject(gone, bound), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    // Read, then renamed away through the folder: the old name binds no more.
    read(other);
    ItemIdList renamed;
    ASSERT_EQ(folder->SetNameOf(other, QStringLiteral("moved"), 0, &renamed), S_OK);
    // moved/ exists on disk, but other still carries the old name, so it must not bind from the
    // look taken before the rename.
    EXPECT_EQ(folder->BindToObject(other, bound), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    // Read, then a listing: the bind after it looks again.
    make_folder("T/gone");
    read(gone);
    std::vector<ItemIdList> ids;
    // The listing drops the look that read(gone) took; without that the bind below would succeed
    // on a folder already removed.
    ASSERT_EQ(folder->EnumObjects(SHCONTF_FOLDERS, ids), S_OK);
    ::rmdir(path("T/gone").c_str());
    EXPECT_EQ(folder->BindToObject(gone, bound), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
}

// The link count answers where the file system keeps it, the folder's reading elsewhere: both
// tell the same for every shape of folder.
TEST_F(ShellFolders, SubFoldersCountedOrReadAgree) {
    make_folder("S/empty");
    write("S/files/x.txt");
    make_folder("S/one/inner");
    // A hidden sub folder counts like any other, whatever a listing's flags would show.
    make_folder("S/hidden/.inner");
    // A link to a folder is not a sub folder: it adds nothing to the link count, so the reading
    // must skip it as well.
    make_folder("S/linked");
    ::symlink("../one", path("S/linked/to-one").c_str());
    // One folder among forty files: a reading may have to pass many entries before it meets inner.
    make_folder("S/among/inner");
    for (int i = 0; i < 40; ++i)
        write("S/among/file" + std::to_string(i));
    // Mode 0300 lets one enter and write but not list, so inner exists yet an ordinary user cannot
    // read that it does.
    make_folder("S/closed/inner");
    ::chmod(path("S/closed").c_str(), 0300);
    DIR *opened = ::opendir(path("S/closed").c_str());
    const bool closed_reads = opened != nullptr; // the superuser reads it anyway
    if (opened) ::closedir(opened);
    // closed expects true only where opendir worked; otherwise both ways must say false, even if
    // the link count would give inner away.
    const std::map<std::string, bool> expected = {
        {"empty", false},  {"files", false}, {"one", true},           {"hidden", true},
        {"linked", false}, {"among", true},  {"closed", closed_reads}};
    const LinkCounting counted = link_counting_of(path("S"));
    // The same device with counting switched off, which forces the reading even where link counts
    // would do.
    const LinkCounting read{counted.device, false};
    std::shared_ptr<ShellFolder> top;
    ASSERT_EQ(ShellDesktopFolder()->BindToObject(parse(path("S")), top), S_OK);
    const auto listed = listing(SHCONTF_FOLDERS, *top);
    ASSERT_EQ(listed.size(), expected.size());
    for (const auto &[name, has] : expected) {
        const std::string folder_path = path("S/" + name);
        // Each shape is asked four ways: with no hint, with the counting found for S, with reading
        // forced, and through the listing's attribute. All must agree.
        EXPECT_EQ(has_sub_folder(folder_path), has) << name;
        EXPECT_EQ(has_sub_folder(folder_path, &counted), has) << name;
        EXPECT_EQ(has_sub_folder(folder_path, &read), has) << name;
        EXPECT_EQ(bool(listed.at(name) & SFGAO_HASSUBFOLDER), has) << name;
    }
    // A file or a missing path gives a plain false, not an error.
    EXPECT_FALSE(has_sub_folder(path("S/files/x.txt")));
    EXPECT_FALSE(has_sub_folder(path("S/missing")));
    ::chmod(path("S/closed").c_str(), 0700);
}

TEST_F(ShellFolders, NamesInTheirThreeForms) {
    const ItemIdList picture = child("a.jpg");
    // SHGDN_FORPARSING alone gives the full path; joined with SHGDN_INFOLDER it gives just the
    // last name.
    EXPECT_EQ(name_of(picture, SHGDN_FORPARSING).toStdString(), path("T/a.jpg"));
    EXPECT_EQ(name_of(picture, SHGDN_NORMAL), "a.jpg");
    EXPECT_EQ(name_of(picture, SHGDN_INFOLDER), "a.jpg");
    EXPECT_EQ(name_of(picture, SHGDN_FORPARSING | SHGDN_INFOLDER), "a.jpg");
    const ItemIdList link = child("b.jpg.lnk");
    // Shown names lose ".lnk", but the parsing name keeps it, since that must name the real entry
    // on disk.
    EXPECT_EQ(name_of(link, SHGDN_NORMAL), "b.jpg");
    EXPECT_EQ(name_of(link, SHGDN_INFOLDER), "b.jpg");
    EXPECT_EQ(name_of(link, SHGDN_FORPARSING).toStdString(), path("T/b.jpg.lnk"));
    // From the Desktop, the absolute id names the same path.
    QString from_desktop;
    ASSERT_EQ(ShellDesktopFolder()->GetDisplayNameOf(parse(path("T/a.jpg")), SHGDN_FORPARSING,
                                                     from_desktop),
              S_OK);
    EXPECT_EQ(from_desktop.toStdString(), path("T/a.jpg"));
    ASSERT_EQ(
        ShellDesktopFolder()->GetDisplayNameOf(parse(path("T/a.jpg")), SHGDN_NORMAL, from_desktop),
        S_OK);
    // A normal name covers the last level only, even when the id starts at the Desktop.
    EXPECT_EQ(from_desktop, "a.jpg");
}

TEST_F(ShellFolders, PathsParseExactlyAndThroughTheLongestMount) {
    // A colon inside the path is part of the name.
    const ItemIdList colon = parse(path("T/a:b.jpg"));
    EXPECT_EQ(colon.last().name(), "a:b.jpg");
    // Names compare exactly: A.JPG is not a.jpg.
    ItemIdList id;
    EXPECT_EQ(ShellDesktopFolder()->ParseDisplayName(QString::fromStdString(path("T/A.JPG")), id),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    // The code tells what failed: a missing last component is "file not found", while going on
    // below a.jpg, which is no folder, is "path not found".
    EXPECT_EQ(folder->ParseDisplayName("missing.jpg", id),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    // Refused although it would resolve to an existing file: a ".." cannot be a level of an id.
    EXPECT_EQ(folder->ParseDisplayName("sub/../a.jpg", id), E_INVALIDARG);
    EXPECT_EQ(folder->ParseDisplayName("a.jpg/x", id), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    // A file system folder takes relative names only; absolute paths go through the Desktop.
    EXPECT_EQ(folder->ParseDisplayName("/etc", id), E_INVALIDARG);
    // The trailing slash adds no level: the id is sub, then inner.
    EXPECT_EQ(folder->ParseDisplayName("sub/inner/", id), S_OK);
    EXPECT_EQ(id.depth(), 2u);
    // Computer, the root drive, then each level.
    const ItemIdList picture = parse(path("T/a.jpg"));
    EXPECT_EQ(picture.first().name(), COMPUTER_PARSING_NAME);
    EXPECT_EQ(picture.rest().first(), ItemIdList::Single(ItemKind::Drive, "/"));
    EXPECT_EQ(picture.last(), ItemIdList::Single(ItemKind::File, "a.jpg"));
    // With the home mounted on its own, the home is the drive.
    SetMountTable([this] {
        return std::vector<MountEntry>{{"/", "ext4", "", false}, {home(), "ext4", "", false}};
    });
    const ItemIdList on_home = parse(path("T/a.jpg"));
    // Computer, the home as drive, T, a.jpg. With "/" alone mounted, each folder down to the home
    // would be a level of its own.
    EXPECT_EQ(on_home.depth(), 4u);
    EXPECT_EQ(on_home.rest().first(), ItemIdList::Single(ItemKind::Drive, home()));
}

TEST_F(ShellFolders, CompareOrdersFoldersFirstThenNamesWithoutCase) {
    write("T/B.txt");
    write("T/A.jpg");
    const ItemIdList sub = child("sub"), lower = child("a.jpg"), upper = child("A.jpg"),
                     b = child("B.txt");
    // By name "a.jpg" comes before "sub", so this holds only because folders go first.
    EXPECT_LT(CompareIdsOrder(folder->CompareIDs(0, sub, lower)), 0);
    // Compared by bytes, 'B' would come before 'a'; this order needs case set aside.
    EXPECT_LT(CompareIdsOrder(folder->CompareIDs(0, lower, b)), 0);
    EXPECT_GT(CompareIdsOrder(folder->CompareIDs(0, b, lower)), 0);
    // Names that differ only in case sit side by side but are never equal, since the file system
    // keeps them as two files.
    EXPECT_NE(CompareIdsOrder(folder->CompareIDs(0, lower, upper)), 0);
    EXPECT_EQ(folder->CompareIDs(0, lower, child("a.jpg")), S_OK);
    // Absolute ids compare level by level.
    auto desktop = ShellDesktopFolder();
    EXPECT_EQ(desktop->CompareIDs(0, parse(path("T/sub/inner")), parse(path("T/sub/inner"))), S_OK);
    // The levels down to T are equal, so the last one decides, and there the folder goes first.
    EXPECT_LT(CompareIdsOrder(desktop->CompareIDs(0, parse(path("T/sub")), parse(path("T/a.jpg")))),
              0);
}

TEST_F(ShellFolders, SortKeysOrderAsCompareDoes) {
    write("T/B.txt");
    write("T/A.jpg");
    const std::vector<ItemIdList> ids = {child("sub"), child("a.jpg"), child("A.jpg"),
                                         child("B.txt")};
    // Runs all 16 ordered pairs, an id against itself and both directions included, so a key order
    // that is not symmetric shows up.
    for (const ItemIdList &a : ids)
        for (const ItemIdList &b : ids) {
            ShellSortKey a_key, b_key;
            ASSERT_TRUE(folder->SortKeyOf(a, a_key));
            ASSERT_TRUE(folder->SortKeyOf(b, b_key));
            const int by_keys = CompareSortKeys(a_key, b_key);
            const int by_compare = CompareIdsOrder(folder->CompareIDs(0, a, b));
            // Only the signs have to agree; the two comparisons may return different magnitudes.
            EXPECT_EQ(by_keys < 0, by_compare < 0) << a.name() << " " << b.name();
            EXPECT_EQ(by_keys == 0, by_compare == 0) << a.name() << " " << b.name();
        }
    // A deeper id has no key of one level; the Desktop orders its own folders otherwise.
    ShellSortKey key;
    ItemIdList deeper;
    ASSERT_EQ(folder->ParseDisplayName("sub/inner", deeper), S_OK);
    // False tells the caller to fall back on CompareIDs.
    EXPECT_FALSE(folder->SortKeyOf(deeper, key));
    EXPECT_FALSE(ShellDesktopFolder()->SortKeyOf(parse(path("T")), key));
}

TEST_F(ShellFolders, RenamingRefusesATakenName) {
    ItemIdList renamed;
    EXPECT_EQ(folder->SetNameOf(child("a.jpg"), "c.jpg", SHGDN_INFOLDER, &renamed), S_OK);
    // The new id has one level, relative to folder like the one passed in.
    EXPECT_EQ(renamed, ItemIdList::Single(ItemKind::File, "c.jpg"));
    EXPECT_TRUE(std::filesystem::exists(path("T/c.jpg")));
    EXPECT_EQ(folder->SetNameOf(child("c.jpg"), "sub", SHGDN_INFOLDER, &renamed),
              HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    // The refused rename must leave the source where it was.
    EXPECT_TRUE(std::filesystem::exists(path("T/c.jpg")));
    // The new name may not hold a slash, so a rename cannot move an entry to another folder.
    EXPECT_EQ(folder->SetNameOf(child("c.jpg"), "../c.jpg", SHGDN_INFOLDER, &renamed),
              HRESULT_FROM_WIN32(ERROR_INVALID_NAME));
    // A link's shown name hides ".lnk"; the new name keeps it.
    EXPECT_EQ(folder->SetNameOf(child("b.jpg.lnk"), "d.jpg", SHGDN_INFOLDER, &renamed), S_OK);
    // Tested as a link, not with exists(), which follows it: its target a.jpg became c.jpg above,
    // so the link now points at nothing.
    EXPECT_TRUE(std::filesystem::is_symlink(path("T/d.jpg.lnk")));
}

TEST_F(ShellFolders, ShortcutsResolveToAbsoluteTargets) {
    std::string target;
    ASSERT_TRUE(ResolveShortcut(path("T/b.jpg.lnk"), target));
    // The link stores just "a.jpg"; the target is worked out from the folder holding the link, not
    // from the current directory.
    EXPECT_EQ(target, path("T/a.jpg"));
    EXPECT_FALSE(ResolveShortcut(path("T/a.jpg"), target));
    // The link's own path must be absolute.
    EXPECT_FALSE(ResolveShortcut("T/b.jpg.lnk", target));
}

TEST_F(ShellFolders, TheDesktopHoldsTheNamespaceFolders) {
    auto desktop = ShellDesktopFolder();
    std::vector<ItemIdList> ids;
    ASSERT_EQ(desktop->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids), S_OK);
    std::vector<QString> names;
    for (const ItemIdList &id : ids) {
        QString name;
        desktop->GetDisplayNameOf(id, SHGDN_NORMAL, name);
        names.push_back(name);
    }
    // The four namespace folders and T; stopping here also keeps begin() + 4 below within the
    // vector.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<QString>(names.begin(), names.begin() + 4),
              (std::vector<QString>{"Documents", "Computer", "Network", "Trash"}));
    // No desktop folder: the home's own entries stand on the Desktop.
    EXPECT_NE(std::find(names.begin(), names.end(), "T"), names.end());
    ItemIdList computer;
    ASSERT_EQ(desktop->ParseDisplayName("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", computer),
              S_OK);
    QString parsing;
    desktop->GetDisplayNameOf(computer, SHGDN_FORPARSING, parsing);
    // Computer has no place on disk, so its parsing name is again a "::{" name and can be parsed
    // back.
    EXPECT_TRUE(parsing.startsWith("::{"));
    std::shared_ptr<ShellFolder> drives;
    ASSERT_EQ(desktop->BindToObject(computer, drives), S_OK);
    // The fixture's mount table holds the root file system alone, hence one drive.
    EXPECT_EQ(keys(listing(SHCONTF_FOLDERS, *drives)), (std::set<std::string>{"/"}));
    EXPECT_EQ(desktop->ParseDisplayName("::{00000000-0000-0000-0000-000000000000}", computer),
              E_INVALIDARG);
}

TEST_F(ShellFolders, IconNamesByKind) {
    auto desktop = ShellDesktopFolder();
    EXPECT_EQ(shell_icon_name(*folder, child("a.jpg")), "image-jpeg");
    EXPECT_EQ(shell_icon_name(*folder, child("sub")), "folder");
    // The link gets the picture's icon, not one of its own; its shown name and its target both end
    // in ".jpg".
    EXPECT_EQ(shell_icon_name(*folder, child("b.jpg.lnk")), "image-jpeg");
    write("T/unknown.zzq");
    EXPECT_EQ(shell_icon_name(*folder, child("unknown.zzq")), "text-x-generic");
    ItemIdList trash;
    ASSERT_EQ(desktop->ParseDisplayName(TRASH_PARSING_NAME, trash), S_OK);
    EXPECT_EQ(shell_icon_name(*desktop, trash), "user-trash");
}

// The current directory belongs to the whole process, so changing it even briefly would disturb
// relative paths elsewhere.
TEST_F(ShellFolders, NothingChangesTheCurrentDirectory) {
    char before[PATH_MAX], after[PATH_MAX];
    ASSERT_TRUE(::getcwd(before, sizeof before));
    // The calls up to the second getcwd list, bind, parse and rename; their results are checked in
    // other tests and matter here only for what they might leave behind.
    listing(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, *folder);
    std::shared_ptr<ShellFolder> sub;
    folder->BindToObject(child("sub"), sub);
    parse(path("T/sub/inner"));
    ItemIdList renamed;
    folder->SetNameOf(child("a.jpg"), "e.jpg", SHGDN_INFOLDER, &renamed);
    ASSERT_TRUE(::getcwd(after, sizeof after));
    EXPECT_STREQ(before, after);
}
