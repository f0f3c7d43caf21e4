// The browser's file types: the built-in table, lookups by name, the setting text, and the
// options page's tree of groups and types.
#include "browser/views/file_types.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Keeps the setting in memory. The write counter tells a save that wrote nothing from one that
// wrote an empty text, which the text alone could not show.
class MemorySetting : public FileTypeSetting {
public:
    std::string text;
    int writes = 0;
    std::string ReadFileTypes() override { return text; }
    void WriteFileTypes(const std::string &t) override { text = t, ++writes; }
};

// Searches the whole tree, nested entries included, for an item whose text matches exactly, and
// gives nullptr when there is none. Several callers use the result unchecked, so the texts they
// pass must match the tree's entries to the letter.
QTreeWidgetItem *find_item(QTreeWidget &tree, const QString &text) {
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(BrowserFileTypes, BuiltInTableAndLookups) {
    CFileTypeList all, defaults;
    all.LoadAllTypes();
    defaults.LoadDefaultTypes();
    // The defaults lack three of the 78 types. The options tree test below gets the same 75 by
    // unticking the group that holds alb, web and tpl.
    EXPECT_EQ(all.GetCount(), 78);
    EXPECT_EQ(defaults.GetCount(), 75);
    const CFileType *raw = all.FindByFileName("shot.NEF");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->m_strName, "Camera Raw");
    EXPECT_EQ(raw->m_nThumbnailMethod, CFileType::METHOD_HANDLER);
    EXPECT_EQ(raw->m_nHandler, CFileType::HANDLER_CAMERA_RAW);
    const CFileType *font = all.FindByFileName("a.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->m_nCategory, CFileType::CATEGORY_FONT);
    EXPECT_EQ(font->m_nHandler, CFileType::HANDLER_FONT);
    ASSERT_TRUE(all.FindByFileName("photo.JPG"));
    EXPECT_EQ(all.FindByFileName("photo.JPG")->m_strName, "JPEG");
    EXPECT_EQ(all.FindByFileName("archive.tar.gz"), nullptr); // looks up "gz"
    EXPECT_EQ(all.FindByFileName("README"), nullptr);
    EXPECT_EQ(all.FindByFileName("/a.dir/README"), nullptr);
    EXPECT_EQ(CFileTypeList::FindBuiltInType("jpg"), 25);
    EXPECT_EQ(CFileTypeList::FindBuiltInType("JPG"), -1); // exact, case included
    // A lookup in a loaded list ignores case, so TPL finds tpl, unlike the exact lookup in the
    // built-in table just above.
    EXPECT_EQ(all.FindByExtension("TPL")->m_nCategory, CFileType::CATEGORY_OWN_DOCUMENT);
    EXPECT_EQ(defaults.FindByExtension("tpl"), nullptr);
}

TEST(BrowserFileTypes, SettingTextRoundTrips) {
    MemorySetting setting;
    setting.text = "JPEG (*.JPG)|";
    CFileTypeList list;
    list.LoadFromSetting(setting);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0).m_strExtension, "JPG");
    EXPECT_EQ(list.GetAt(0).m_nCategory, 0); // the built-in lookup is exact
    EXPECT_TRUE(list.FindByFileName("photo.jpg"));

    setting.text = "Windows Bitmap (*.bmp; *.dib; *.rle)|JPEG (*.jpg; *.jpeg; *.jpe; *.j6i)|"
                   "no parenthesis|Odd (*.x; *.y|tail (*.z)";
    list.RemoveAllTypes();
    list.LoadFromSetting(setting);
    // The count is 3 extensions of the bitmap group, 4 of the JPEG group and the x of "Odd". Index
    // 3 is therefore the first JPEG extension.
    EXPECT_EQ(list.GetCount(), 8); // "Odd" keeps x; "y|" has no ")"; the tail has no "|"
    EXPECT_EQ(list.GetAt(3).m_nCategory, CFileType::CATEGORY_IMAGE);
    CFileTypeList two_groups;
    // Copies entries 0 to 6 and so leaves out the x of "Odd". Saving has to join neighbouring
    // types of one name back into a single group text.
    for (int i = 0; i < 7; ++i)
        two_groups.Add(std::make_unique<CFileType>(list.GetAt(i)));
    MemorySetting saved;
    two_groups.SaveToSetting(saved);
    EXPECT_EQ(saved.text,
              "Windows Bitmap (*.bmp; *.dib; *.rle)|JPEG (*.jpg; *.jpeg; *.jpe; *.j6i)|");
    // Saving an empty list must leave the setting alone, so the counter has to stay at 0.
    CFileTypeList empty;
    MemorySetting untouched;
    empty.SaveToSetting(untouched);
    EXPECT_EQ(untouched.writes, 0);
    setting.text = "no bar at all";
    list.RemoveAllTypes();
    list.LoadFromSetting(setting);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(BrowserFileTypes, OptionsTreeKeepsGroupsInStep) {
    QTreeWidget tree;
    CFileTypeList all;
    all.LoadAllTypes();
    all.FillTypeTree(&tree);
    QStringList groups;
    for (int g = 0; g < tree.topLevelItemCount(); ++g)
        groups << tree.topLevelItem(g)->text(0);
    EXPECT_EQ(groups, QStringList({"Audio Files", "Document Files", "Font Files", "Image Files",
                                   "Video Files", "Web Files", "Tessary Files"}));
    QTreeWidgetItem *fonts = find_item(tree, "Font Files");
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->childCount(), 2);
    EXPECT_TRUE(find_item(tree, "Windows Bitmap (*.bmp; *.dib; *.rle)"));

    CFileTypeList current;
    current.LoadDefaultTypes();
    current.CheckTypesInTree(&tree);
    CFileTypeList::SortTypeTree(&tree);
    QTreeWidgetItem *own = find_item(tree, "Tessary Files");
    QTreeWidgetItem *images = find_item(tree, "Image Files");
    EXPECT_EQ(own->checkState(0), Qt::Unchecked);
    EXPECT_EQ(images->checkState(0), Qt::Checked);

    // A click on a fully ticked group clears it and its entries.
    CFileTypeList::SyncGroupChecks(&tree, images);
    // SyncGroupChecks has to see the group while its box still shows the old, ticked state,
    // because it clears the entries on the strength of that. The box itself changes afterwards.
    images->setCheckState(0, Qt::Unchecked); // the tree's own change of the clicked box
    EXPECT_EQ(find_item(tree, "JPEG (*.jpg; *.jpeg; *.jpe; *.j6i)")->checkState(0), Qt::Unchecked);
    // Ticking the last unticked entry of a group ticks the group.
    QTreeWidgetItem *tpl = find_item(tree, "Tessary Template (*.tpl)");
    CFileTypeList::CheckTypeEntry(&tree, "TESSARY DOCUMENT (*.alb; *.web)", true);
    // The template entry is passed while still unticked and counts as the one being ticked. With
    // the document entry ticked just before, by a text in other case, the group is then complete.
    CFileTypeList::SyncGroupChecks(&tree, tpl);
    EXPECT_EQ(own->checkState(0), Qt::Checked);

    CFileTypeList::CheckAllTypes(&tree, false);
    EXPECT_EQ(CFileTypeList::GetCheckedText(&tree), "");
    CFileTypeList::CheckAllTypes(&tree, true);
    CFileTypeList::CheckGroup(&tree, "tessary files", false); // the default choice
    const std::string text = CFileTypeList::GetCheckedText(&tree);
    MemorySetting setting;
    setting.text = text;
    CFileTypeList reread;
    reread.LoadFromSetting(setting);
    EXPECT_EQ(reread.GetCount(), 75);
    // The checked text follows the order of the sorted tree, so the audio group comes first. The
    // 29 characters reach just past the bar into the second entry.
    EXPECT_EQ(text.substr(0, 29), "MIDI (*.mid; *.rmi)|MP3 Audio");
}
