// The local pane on fixture folders: listing, sorting, history, old times, Smart Select.
#include "panes_fixture.h"

#include "ftp_strings.h"
#include "listing_text.h"
#include "time_offset.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <random>

namespace {

// Widened before multiplying: a day of 100 ns units is 864,000,000,000, far beyond 32 bits.
constexpr std::int64_t units_per_day = std::int64_t(86400) * filetime_units_per_second;

// Sets access and modification time to a whole second, so two files given the same time compare as
// equal. Call it after write_file, as writing sets the time to the present. A failed ASSERT leaves
// this helper, not the calling test.
void set_written(const std::string &path, std::time_t when) {
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class LocalPane : public PaneTest {
protected:
    CFtpFileList pane{&owner.window};
};

} // namespace

TEST_F(LocalPane, ListsVisibleEntriesWithTheParentFirstInEveryOrder) {
    write_file(folder.file("b.txt"), "bb");
    write_file(folder.file(".hidden"), "h");
    std::filesystem::create_directory(folder.file("sub"));
    std::filesystem::create_directory(folder.file(".cache"));
    list(pane, home);
    EXPECT_TRUE(pane.m_bListed);
    EXPECT_EQ(names(pane), (std::vector<QString>{"..", "sub", "b.txt"}));
    // Two clicks on each of the three columns cover both directions, six orders in all.
    for (int column = 0; column < 3; ++column)
        for (int click = 0; click < 2; ++click) {
            pane.SortByColumn(column);
            EXPECT_EQ(pane.ItemAt(0)->name, "..") << column << click;
        }
    // The parent row is never edited in place.
    QModelIndex parent = pane.model()->index(0, 0);
    EXPECT_FALSE(pane.model()->flags(parent) & Qt::ItemIsEditable);
    EXPECT_TRUE(pane.model()->flags(pane.model()->index(1, 0)) & Qt::ItemIsEditable);
    // The root has no parent row.
    CFtpFileList root{&owner.window};
    list(root, "/");
    EXPECT_EQ(row_of(root, ".."), -1);
}

TEST_F(LocalPane, EmptyOrRelativeFolderListsTheCurrentDirectory) {
    write_file(folder.file("here.txt"), "x");
    std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    std::filesystem::current_path(folder.path());
    // The relative path is not resolved against the current directory; like the empty one it is
    // replaced by that directory, and m_strFolder then holds the full path.
    for (QString given : {QString(), QString("relative/folder")}) {
        list(pane, given);
        EXPECT_EQ(pane.m_strFolder, home) << given.toStdString();
        EXPECT_NE(row_of(pane, "here.txt"), -1);
    }
    std::filesystem::current_path(before);
}

TEST_F(LocalPane, MissingFolderKeepsTheRowsAndTheFolder) {
    write_file(folder.file("kept.txt"), "x");
    list(pane, home);
    // Rows and folder have to stay a pair: after the failure both still describe the old folder,
    // and the user gets one message.
    pane.ChangeFolder(home + "/missing");
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, box_text(89));
    EXPECT_EQ(pane.m_strFolder, home);
    EXPECT_EQ(names(pane), (std::vector<QString>{"..", "kept.txt"}));
}

TEST_F(LocalPane, SizeSortsFoldersAboveFilesAndValuesInOrder) {
    write_file(folder.file("small"), std::string(999, 's'));
    write_file(folder.file("big"), std::string(1000000, 'b'));
    std::filesystem::create_directory(folder.file("dir"));
    list(pane, home);
    // Short numbers are padded on the left: two spaces and nine characters make eleven.
    EXPECT_EQ(pane.ItemAt(row_of(pane, "big"))->sizeText, "  1,000,000");
    EXPECT_EQ(pane.ItemAt(row_of(pane, "dir"))->sizeText, "<dir>");
    pane.SortByColumn(1); // the first click sorts descending
    // The folder leads in both directions; the direction affects just the files below it.
    EXPECT_EQ(names(pane), (std::vector<QString>{"..", "dir", "big", "small"}));
    pane.SortByColumn(1);
    EXPECT_EQ(names(pane), (std::vector<QString>{"..", "dir", "small", "big"}));
    pane.SortByColumn(0); // another column starts descending again
    // The same order as by ascending size, but for another reason: by name descending, "small"
    // comes before "big". The next click tells the two apart.
    EXPECT_EQ(names(pane), (std::vector<QString>{"..", "dir", "small", "big"}));
    pane.SortByColumn(0);
    EXPECT_EQ(names(pane), (std::vector<QString>{"..", "dir", "big", "small"}));
}

TEST_F(LocalPane, LargeFileSizesAreShownWhole) {
    std::string path = folder.file("sparse.bin");
    write_file(path, "");
    // Extends the file without writing data, so on most file systems the 5 GB take up almost no
    // disk space.
    ASSERT_EQ(::truncate(path.c_str(), std::int64_t(5) << 30), 0);
    list(pane, home);
    // The size is past the 32-bit limit of 4,294,967,296; cut to 32 bits it would show as
    // 1,073,741,824.
    EXPECT_EQ(pane.ItemAt(row_of(pane, "sparse.bin"))->sizeText, "5,368,709,120");
    std::int64_t total = 0;
    pane.AddFolderSize(home, total);
    EXPECT_EQ(total, std::int64_t(5) << 30);
}

TEST_F(LocalPane, FullHistoryLosesItsLastItemAtTheNextListing) {
    write_file(folder.file("a.txt"), "x");
    // Takes the first of the 25 places with the folder's own path in capitals, so the listing
    // below finds it held only if case is ignored.
    combo.addItem(home.toUpper());
    for (int i = 0; i < 24; ++i)
        combo.addItem(QString("/elsewhere/%1").arg(i));
    ASSERT_EQ(combo.count(), 25);
    list(pane, home); // held already, ignoring case
    // Nothing was added, yet the full list still lost its last item. The home path has index 0 and
    // "/elsewhere/n" index n + 1, so index 23 now holds 22.
    EXPECT_EQ(combo.count(), 24);
    EXPECT_EQ(combo.itemText(23), "/elsewhere/22");
    // A folder not yet held enters first.
    std::filesystem::create_directory(folder.file("sub"));
    write_file(folder.file("sub/x"), "x");
    pane.ChangeFolder(home + "/sub");
    // The 24 items left room for one more, so the new folder goes in at the top and nothing drops
    // out.
    EXPECT_EQ(combo.count(), 25);
    EXPECT_EQ(combo.itemText(0), home + "/sub");
}

TEST_F(LocalPane, OldTimesKeepOnlyTheirDateWhenAsked) {
    std::time_t now = std::time(nullptr);
    // One file is 200 days old and one 10 days, on either side of the age at which times are cut.
    std::time_t old_time = now - 200 * 86400 + 3600, recent = now - 10 * 86400 + 3600;
    write_file(folder.file("old"), "o");
    write_file(folder.file("recent"), "r");
    set_written(folder.file("old"), old_time);
    set_written(folder.file("recent"), recent);
    pane.m_bTruncateOldTimes = 1;
    list(pane, home);
    const FtpFileItem *old_item = pane.ItemAt(row_of(pane, "old"));
    const FtpFileItem *recent_item = pane.ItemAt(row_of(pane, "recent"));
    std::int64_t old_local = local_wall_filetime(old_time);
    // The remainder of a division by one day is the time of day, so subtracting it leaves
    // midnight: 14:30 becomes 00:00 of the same date. This works on local wall time; on UTC the
    // cut would fall at another hour.
    EXPECT_EQ(old_item->time, old_local - old_local % units_per_day);
    EXPECT_EQ(old_item->timeText.toStdString(), FormatFileTimeText(old_item->time));
    // Midnight reads 00:00 on a 24-hour clock and 12:00 on a 12-hour clock, and either form will
    // do.
    EXPECT_TRUE(old_item->timeText.endsWith("00:00") || old_item->timeText.contains("12:00"))
        << old_item->timeText.toStdString();
    EXPECT_EQ(recent_item->time, local_wall_filetime(recent));
    // Without the setting old files keep their time too.
    pane.m_bTruncateOldTimes = 0;
    // Lists the folder again under the new setting. Rows are rebuilt by this, so the item is
    // looked up afresh below instead of through old_item.
    pane.ChangeFolder(home);
    EXPECT_EQ(pane.ItemAt(row_of(pane, "old"))->time, old_local);
}

namespace {

class SmartSelection : public PaneTest {
protected:
    TempFolder other_folder;
    QString other_home = QString::fromStdString(other_folder.path().string());
    CFtpFileList pane{&owner.window};
    CFtpFileList other{&owner.window};

    // Sorted by name, so the expected lists do not depend on how the pane happens to be ordered.
    std::vector<QString> selected() const {
        std::vector<QString> chosen;
        for (int row = 0; row < pane.RowCount(); ++row)
            if (pane.IsRowSelected(row)) chosen.push_back(pane.ItemAt(row)->name);
        std::sort(chosen.begin(), chosen.end());
        return chosen;
    }
};

} // namespace

TEST_F(SmartSelection, ModesCompareFilesByNameAndTime) {
    std::time_t now = std::time(nullptr);
    for (const char *name : {"same", "newer", "older", "only-here"})
        write_file(folder.file(name), "x");
    std::filesystem::create_directory(folder.file("dir"));
    // "SAME" has to pair with "same" despite its case, or the file would count as missing from the
    // other pane.
    for (const char *name : {"SAME", "newer", "older"})
        write_file(other_folder.file(name), "x");
    // Times are seconds before now, so the smaller number is the newer file: "newer" is 10 seconds
    // old here and 1000 there, "older" the reverse, and "same" is equal on both sides.
    set_written(folder.file("same"), now - 100);
    set_written(other_folder.file("SAME"), now - 100);
    set_written(folder.file("newer"), now - 10);
    set_written(other_folder.file("newer"), now - 1000);
    set_written(folder.file("older"), now - 1000);
    set_written(other_folder.file("older"), now - 10);
    list(pane, home);
    list(other, other_home);

    struct Case {
        int mode;
        std::vector<QString> chosen;
        bool result;
    };
    // The folder "dir" has no partner in the other pane, yet it is chosen by SELECT_ALL alone; the
    // comparing modes pass over folders. The cases run on one pane in turn, so each mode must also
    // drop what the one before it selected. Clearing counts as success, an unknown mode such as 99
    // does not.
    const Case cases[] = {
        {SELECT_ALL, {"dir", "newer", "older", "only-here", "same"}, true},
        {SELECT_NEW_OR_NEWER, {"newer", "only-here"}, true},
        {SELECT_NEWER, {"newer"}, true},
        {SELECT_MISSING, {"only-here"}, true},
        {SELECT_CLEAR, {}, true},
        {99, {}, false},
    };
    for (const Case &c : cases) {
        // Counted from before the call, since beeps add up over the cases; a failed call must add
        // exactly one.
        int beeps = owner.beeps;
        EXPECT_EQ(pane.SmartSelect(c.mode, &other), c.result) << c.mode;
        EXPECT_EQ(selected(), c.chosen) << c.mode;
        EXPECT_EQ(owner.beeps, beeps + (c.result ? 0 : 1)) << c.mode;
    }
    // Without a pane to compare with, even SELECT_ALL is refused, though it needs no comparison.
    EXPECT_FALSE(pane.SmartSelect(SELECT_ALL, nullptr));
}

TEST_F(SmartSelection, NewerAmongMissingFilesSelectsNothingAndBeeps) {
    for (const char *name : {"a", "b", "c"})
        write_file(folder.file(name), "x");
    write_file(other_folder.file("z"), "x");
    list(pane, home);
    list(other, other_home);
    // None of the three files has a partner, and a file without one is missing, not newer; with
    // nothing to select the call fails.
    EXPECT_FALSE(pane.SmartSelect(SELECT_NEWER, &other));
    EXPECT_EQ(owner.beeps, 1);
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(pane.SmartSelect(SELECT_MISSING, &other));
    EXPECT_EQ(selected(), (std::vector<QString>{"a", "b", "c"}));
}

TEST_F(SmartSelection, EveryModeMatchesALinearComparisonOnRandomNames) {
    // The fixed seed gives the same names and times on every run, so a failure can be repeated.
    std::mt19937 random(80);
    std::time_t now = std::time(nullptr);
    for (int i = 0; i < 2000; ++i) {
        // 2000 draws from 3000 names repeat some of them, so a file may be rewritten with another
        // time, or reach the second folder in a later draw.
        std::string name = "f" + std::to_string(random() % 3000);
        int where = static_cast<int>(random() % 3); // here, there, both
        if (where != 1) {
            write_file(folder.file(name), "x");
            // Just five times, a minute apart, make equal times frequent; a tie must not count as
            // newer.
            set_written(folder.file(name), now - static_cast<std::time_t>(random() % 5) * 60);
        }
        if (where != 0) {
            write_file(other_folder.file(name), "x");
            set_written(other_folder.file(name), now - static_cast<std::time_t>(random() % 5) * 60);
        }
    }
    list(pane, home);
    list(other, other_home);
    for (int mode : {SELECT_ALL, SELECT_NEW_OR_NEWER, SELECT_NEWER, SELECT_MISSING}) {
        pane.SmartSelect(mode, &other);
        std::vector<QString> expected;
        // Works out the expected rows the slow way, comparing every item with every item of the
        // other pane. Names are compared exactly, which is enough because the generated ones
        // differ only in their digits.
        for (const auto &item : pane.Items()) {
            if (item->kind == KIND_PARENT) continue;
            const FtpFileItem *match = nullptr;
            for (const auto &candidate : other.Items())
                if (candidate->kind != KIND_PARENT && candidate->name == item->name)
                    match = candidate.get();
            // A file of the same age or older on this side is chosen by SELECT_ALL alone. The test
            // of match comes before its time is read, because match is null for a missing file.
            bool chosen = mode == SELECT_ALL || (mode == SELECT_MISSING && !match) ||
                          (mode == SELECT_NEWER && match && item->time > match->time) ||
                          (mode == SELECT_NEW_OR_NEWER && (!match || item->time > match->time));
            if (chosen) expected.push_back(item->name);
        }
        // Put into the same order as selected() returns, so that only the choice of rows is
        // compared.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected(), expected) << mode;
    }
}
