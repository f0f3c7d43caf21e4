/*
 * Checks how a folder finds the tsDir.ini that describes it and what is read from that file. The
 * fixture gives every test a temporary drive with its own entry in the mount table, and describe()
 * writes the files that FolderInfo then reads. A folder without a file takes the nearest one above
 * it, but not the one in the drive's root. The mount table and the browser's ready flag are shared
 * by the whole process, so TearDown puts both back.
 */
#include "browser/document/browser_settings.h"
#include "browser/tree/folder_info.h"
#include "browser/tree/system_icons.h"
#include "platform/shell/shell_drives.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A drive of its own whose folders the test describes.
class FolderInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root() + "/Photos/2004/May");
        // Making root() a mount point of its own gives the search upwards a drive root to stop at
        // inside the temporary folder. The path is captured by value, so the table does not depend
        // on the fixture object.
        SetMountTable([root = root()] {
            return std::vector<MountEntry>{{"/", "ext4", "", false}, {root, "ext4", "", false}};
        });
    }
    void TearDown() override {
        SetMountTable({});
        // One test clears this flag, and with it cleared the tests that follow would read no
        // description at all.
        theBrowserApp().m_ready = true;
    }

    std::string root() const { return folder_.path().string() + "/drive"; }
    // Replaces the whole file, so a second call for the same folder leaves nothing of the first
    // text. An empty folder name means the drive's root, and the folder itself must exist.
    void describe(const std::string &folder, const std::string &text) const {
        std::ofstream(root() + folder + "/tsDir.ini") << text;
    }

    testing_support::TempFolder folder_{"tessary-folder-info"};
};

} // namespace

TEST_F(FolderInfoTest, AFolderTakesTheNearestDescriptionUpToButNotFromTheRoot) {
    describe("", "[Icon]\nResource=1\n");
    describe("/Photos", "[Icon]\nResource=7\n");
    // Neither May nor 2004 has a file yet, so the search passes both and stops at Photos with 7,
    // before it could reach the root's 1.
    EXPECT_EQ(FolderInfo(root() + "/Photos/2004/May").GetIconPosition(), 7);
    EXPECT_EQ(FolderInfo(root() + "/Photos/2004").GetDescriptionFile(),
              root() + "/Photos/tsDir.ini");
    describe("/Photos/2004", "[Icon]\nResource=9\n");
    EXPECT_EQ(FolderInfo(root() + "/Photos/2004/May").GetIconPosition(), 9);
    // The root's own file describes the root alone.
    EXPECT_EQ(FolderInfo(root()).GetIconPosition(), 1);
    std::filesystem::remove(root() + "/Photos/tsDir.ini");
    std::filesystem::remove(root() + "/Photos/2004/tsDir.ini");
    // The root's file is now the last one left. Photos still gets -1 and an empty path, which
    // shows that the search does not fall back on the root.
    const FolderInfo photos(root() + "/Photos");
    EXPECT_EQ(photos.GetIconPosition(), -1);
    EXPECT_EQ(photos.GetDescriptionFile(), "");
    // With or without the final slash, the same file.
    describe("/Photos", "[Icon]\nResource=4\n");
    EXPECT_EQ(FolderInfo(root() + "/Photos/").GetDescriptionFile(),
              FolderInfo(root() + "/Photos").GetDescriptionFile());
}

TEST_F(FolderInfoTest, ValuesAreReadWithoutCaseAndBadOnesCountAsAbsent) {
    struct Case {
        const char *text;
        // Absent values read as -1 for the icon, 0 for both name settings and 3 for the tool tip.
        // For the views, full gives 0, none 1 and simple 2, so an absent tool tip differs from all
        // three.
        int icon, nameView, nameCase, toolTip;
        bool substitute;
    };
    // Position 60 is taken while 61 counts as absent. So do -1, "abc" and 99999999999, which does
    // not fit a 32-bit int. Only "true" is seen to switch the substitute on; "yes" leaves it off.
    for (const Case &c : {
             Case{"", -1, 0, 0, 3, false},
             Case{"[Icon]\nResource=5\n[Name]\nView=Simple\n[ToolTip]\nView=FULL\n", 5, 2, 0, 0,
                  false},
             Case{"[icon]\nresource=60\n[NAME]\nview=NONE\ncase=Upper\nSubstitute=true\n", 60, 1, 1,
                  3, true},
             Case{"[Icon]\nResource=61\n[Name]\nCase=lower\nSubstitute=yes\n[ToolTip]\nView=x\n",
                  -1, 0, 2, 3, false},
             Case{"[Icon]\nResource=-1\n[ToolTip]\nView=simple\n", -1, 0, 0, 2, false},
             Case{"[Icon]\nResource=abc\n[ToolTip]\nView=none\n", -1, 0, 0, 1, false},
             Case{"[Icon]\nResource=99999999999\n", -1, 0, 0, 3, false},
             // The first section of a name wins.
             Case{"[Icon]\nResource=2\n[Icon]\nResource=3\n", 2, 0, 0, 3, false},
         }) {
        describe("/Photos", c.text);
        const FolderInfo info(root() + "/Photos");
        EXPECT_EQ(info.GetIconPosition(), c.icon) << c.text;
        EXPECT_EQ(info.GetNameView(), c.nameView) << c.text;
        EXPECT_EQ(info.GetNameCase(), c.nameCase) << c.text;
        EXPECT_EQ(info.GetToolTipView(), c.toolTip) << c.text;
        EXPECT_EQ(info.GetSubstituteName(), c.substitute) << c.text;
    }
}

TEST_F(FolderInfoTest, TheOwnIconIsDrawnPastTheSpareSlotsOfTheListsAsTheyAre) {
    describe("/Photos", "[Icon]\nResource=5\n[Drop]\nKey=k1\n");
    ASSERT_TRUE(InitSystemImageLists());
    const FolderInfo info(root() + "/Photos");
    EXPECT_EQ(info.GetIconIndex(), SystemIconSpareEnd() + 5);
    EXPECT_EQ(info.GetDropKey(), "k1");
    // Lists made again after the shell grew move the strip; the folder follows.
    const int first_spare_end = SystemIconSpareEnd();
    FreeSystemImageLists();
    // Asking for an icon name not used before makes the shell's list longer. It has to happen
    // between freeing and making the lists, or the strip would start where it did before.
    ShellIconIndex(QStringLiteral("folder-new-kind-for-this-test"));
    ASSERT_TRUE(InitSystemImageLists());
    EXPECT_NE(SystemIconSpareEnd(), first_spare_end);
    // The object is the one made before the lists were rebuilt, so its index must be worked out on
    // request and not kept from construction.
    EXPECT_EQ(info.GetIconIndex(), SystemIconSpareEnd() + 5);
    FreeSystemImageLists();
    EXPECT_EQ(FolderInfo(root() + "/Photos/2004").GetIconIndex(),
              FolderInfo(root() + "/Photos").GetIconIndex());
}

TEST_F(FolderInfoTest, ACropIsUsedOnlyWhenItLiesInsideThePicture) {
    struct Case {
        const char *text;
        bool used;
    };
    // The picture is 100 by 50. A right edge of 100 still fits and 101 does not, while equal or
    // swapped edges leave no area. Left=-10 does not rule the crop out, but the left edge handed
    // back must be at least 0.
    for (const Case &c : {Case{"Left=10\nRight=90\nTop=5\nBottom=45\n", true},
                          Case{"Left=0\nRight=100\nTop=0\nBottom=50\n", true},
                          Case{"Left=10\nRight=101\nTop=5\nBottom=45\n", false},
                          Case{"Left=50\nRight=50\nTop=5\nBottom=45\n", false},
                          Case{"Left=10\nRight=90\nTop=45\nBottom=5\n", false},
                          Case{"Left=-10\nRight=90\nTop=5\nBottom=45\n", true}, Case{"", false}}) {
        describe("/Photos", std::string("[Crop]\n") + c.text);
        const FolderInfo info(root() + "/Photos");
        int left = -1, top = -1, right = -1, bottom = -1;
        EXPECT_EQ(info.CropFor(100, 50, left, top, right, bottom), c.used) << c.text;
        if (c.used) {
            EXPECT_GE(left, 0) << c.text;
            EXPECT_LT(left, right) << c.text;
            EXPECT_LE(right, 100) << c.text;
            EXPECT_LT(top, bottom) << c.text;
        }
    }
}

TEST_F(FolderInfoTest, NothingIsReadBeforeTheSettingsAreReady) {
    describe("/Photos", "[Icon]\nResource=5\n");
    theBrowserApp().m_ready = false;
    const FolderInfo early(root() + "/Photos");
    EXPECT_EQ(early.GetIconPosition(), -1);
    // Before the settings are ready the description file is the folder's own path, not the empty
    // string that a search without result gives.
    EXPECT_EQ(early.GetDescriptionFile(), root() + "/Photos");
    theBrowserApp().LoadSettings(true);
    EXPECT_TRUE(theBrowserApp().m_ready);
    EXPECT_EQ(FolderInfo(root() + "/Photos").GetIconPosition(), 5);
}

TEST(IconInfo, StartsWithoutCommandImageOrPath) {
    CIconInfo info;
    EXPECT_EQ(info.GetCommandId(), -1);
    EXPECT_EQ(info.GetImageIndex(), -1);
    EXPECT_TRUE(info.GetPath().isEmpty());
    info.SetCommandId(7);
    info.SetImageIndex(3);
    info.SetPath(QStringLiteral("/p"));
    EXPECT_EQ(info.GetCommandId(), 7);
    EXPECT_EQ(info.GetImageIndex(), 3);
    EXPECT_EQ(info.GetPath(), "/p");
}

TEST_F(FolderInfoTest, TheParentsFileFoundOnceGivesWhatTheSearchUpwardsGives) {
    describe("", "[Icon]\nResource=1\n");
    describe("/Photos", "[Icon]\nResource=7\n");
    std::filesystem::create_directories(root() + "/Photos/2004/June");
    describe("/Photos/2004/June", "[Icon]\nResource=3\n");
    const std::vector<std::string> parents = {root(), root() + "/Photos", root() + "/Photos/2004"};
    for (const std::string &parent : parents) {
        // Looks up once what all children of this parent would inherit, which saves a search
        // upwards for each child. Both ways must agree, also for June, whose own file comes before
        // the inherited one.
        const FolderInfo::ParentFile above = FolderInfo::FileForChildren(parent, root());
        for (const auto &entry : std::filesystem::directory_iterator(parent)) {
            // The parent folders also hold the tsDir.ini files themselves, which are not folders
            // to describe.
            if (!entry.is_directory()) continue;
            const std::string child = entry.path().string();
            const FolderInfo searched(child, root()), given(child, above);
            EXPECT_EQ(given.GetDescriptionFile(), searched.GetDescriptionFile()) << child;
            EXPECT_EQ(given.GetIconPosition(), searched.GetIconPosition()) << child;
        }
    }
    // The root's own file is none of its children's.
    EXPECT_EQ(FolderInfo::FileForChildren(root(), root()).path, "");
    // 2004 has no file of its own, so what it passes on to May is the file of Photos, with 7.
    EXPECT_EQ(FolderInfo(root() + "/Photos/2004/May",
                         FolderInfo::FileForChildren(root() + "/Photos/2004", root()))
                  .GetIconPosition(),
              7);
}
