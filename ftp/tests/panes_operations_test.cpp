// Row operations of a local pane: name checks, rename, delete, progress lines, transfers,
// links and viewing.
#include "panes_fixture.h"

#include "ftp_library.h"
#include "ftp_strings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

// Adds a local pane and a selection helper to the shared fixture. The tests put real files in the
// temporary folder, list it, run one command over a range of rows, then compare the disk with the
// message boxes and owner calls that the fixture recorded.
class PaneOperations : public PaneTest {
protected:
    CFtpFileList pane{&owner.window};

    // Rows are found by name, so the folder must be listed first. The old selection is cleared so
    // that rows from an earlier step do not join the next command.
    void select_only(CFtpFileList &list, const std::vector<QString> &chosen) {
        list.clearSelection();
        for (const QString &name : chosen)
            list.SelectRow(row_of(list, name), true);
    }
};

} // namespace

TEST_F(PaneOperations, NewNamesAreCheckedInOrder) {
    write_file(folder.file("readme.txt"), "x");
    list(pane, home);
    struct Case {
        const char *name;
        int platform;
        int string_id;   // 0 when accepted
        int explanation; // inside string 19, 0 for none
    };
    // With platform 8 a name that differs from a listed one just in case counts as taken. Codes 1
    // and 2 want short names: "longername" has ten characters before the dot, "html" has four
    // after it, and "my file" has seven but holds a blank. "INDEX.HTM", with five and three,
    // passes.
    const Case cases[] = {
        {"README.TXT", 8, 25, 0},
        {"", 8, 19, 20},
        {".", 8, 19, 51},
        {"..", 8, 19, 51},
        {"a:b", 8, 19, 22},
        {"a*b", 8, 19, 22},
        {"longername.txt", 1, 19, 21},
        {"my file.txt", 2, 19, 21},
        {"name.html", 1, 19, 21},
        {"INDEX.HTM", 1, 0, 0},
        {"longername.txt", 8, 0, 0},
        {"my file.txt", 8, 0, 0},
    };
    for (const Case &c : cases) {
        // Boxes pile up across cases, so without this the count of one below would fail from the
        // second refusal on.
        shown_boxes.clear();
        ftp_library().PlatformCode = c.platform;
        EXPECT_EQ(pane.ValidateName(c.name), c.string_id == 0) << c.name;
        if (c.string_id == 0) {
            EXPECT_TRUE(shown_boxes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(shown_boxes.size(), 1u) << c.name;
        // String 19 is a frame with the explanation set inside it; string 25 stands alone and gets
        // an empty insert.
        QString inside = c.explanation ? ftp_qstring(c.explanation) : QString();
        EXPECT_EQ(shown_boxes[0].text, box_text(c.string_id, inside)) << c.name;
    }
    // The rule of short names holds for local panes only.
    ftp_library().PlatformCode = 1;
    // The same name was refused above under code 1, so this flag alone changes the answer.
    pane.m_bRemote = 1;
    EXPECT_TRUE(pane.ValidateName("longername.txt"));
    // Just the part from the first line break on is compared, which leaves the wording before it
    // free to change.
    EXPECT_EQ(box_text(22, {}).substr(box_text(22).find('\n')), "\n  \\ / : * ? \\\" < > |");
}

TEST_F(PaneOperations, RenameAsksAgainAfterAnInvalidNameAndCancelStopsTheCommand) {
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        write_file(folder.file(name), name);
    list(pane, home);
    select_only(pane, {"a.txt", "b.txt", "c.txt"});
    // Answers are used up in order: the first two go to a.txt, the last two to b.txt. None is left
    // for c.txt, so exactly four prompts prove that Cancel ended the whole command and not just
    // one row.
    name_answers = {{true, "b.txt"}, {true, "a2.txt"}, {true, "bad:name"}, {false, {}}};
    pane.RenameSelected(0, pane.RowCount() - 1);
    // a.txt: refused (in use), asked again, renamed; b.txt: refused, then Cancel.
    EXPECT_EQ(name_prompts.size(), 4u);
    EXPECT_EQ(name_prompts[0], ftp_qstring(28));
    EXPECT_TRUE(file_exists(folder.file("a2.txt")));
    EXPECT_FALSE(file_exists(folder.file("a.txt")));
    EXPECT_TRUE(file_exists(folder.file("b.txt")));
    EXPECT_TRUE(file_exists(folder.file("c.txt")));
    EXPECT_NE(row_of(pane, "a2.txt"), -1);
    // One refresh covers the whole command, even though it was cancelled after a rename had
    // succeeded.
    EXPECT_EQ(owner.refreshes, 1);
    // The busy state must be switched off again on the cancelled path too.
    EXPECT_EQ(owner.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(owner.status_lines.front(), ftp_qstring(158));
}

// Going upwards keeps the numbers of the rows still to visit valid, because removing a row shifts
// just those below it.
TEST_F(PaneOperations, DeletingGoesBottomUpAndStopsAtTheFirstFailure) {
    for (const char *name : {"1-top", "2-middle", "3-bottom"})
        write_file(folder.file(name), "x");
    list(pane, home);
    select_only(pane, {"1-top", "2-middle", "3-bottom"});
    // The middle one goes away behind the pane's back, so deleting it fails.
    std::filesystem::remove(folder.file("2-middle"));
    pane.DeleteSelected(0, pane.RowCount() - 1);
    // The first box is the question, with the number of selected rows; the last one reports the
    // path that failed.
    EXPECT_EQ(shown_boxes.front().text, box_text(33, "3"));
    EXPECT_EQ(shown_boxes.back().text, box_text(34, home + "/2-middle"));
    EXPECT_FALSE(file_exists(folder.file("3-bottom")));
    EXPECT_TRUE(file_exists(folder.file("1-top")));
    // A failed delete leaves its row in place, so 2-middle is still listed although it is gone
    // from the disk.
    EXPECT_EQ(names(pane), (std::vector<QString>{"..", "1-top", "2-middle"}));
    // The progress line is written before the attempt, so the failing entry appears here; 1-top is
    // absent because it was never reached.
    EXPECT_EQ(owner.file_lines, (std::vector<QString>{"File: 3-bottom", "File: 2-middle"}));
    EXPECT_EQ(owner.refreshes, 1);
}

TEST_F(PaneOperations, DeleteQuestionCancelledDeletesNothing) {
    write_file(folder.file("kept"), "x");
    list(pane, home);
    select_only(pane, {"kept"});
    // Answer 2 is Cancel. The question comes before the owner is told of any work, hence no busy
    // calls at all.
    box_answer = 2;
    pane.DeleteSelected(0, pane.RowCount() - 1);
    EXPECT_TRUE(file_exists(folder.file("kept")));
    EXPECT_TRUE(owner.busy.empty());
}

TEST_F(PaneOperations, DeletingAFolderRemovesItsTreeButNotWhatALinkPointsAt) {
    TempFolder outside;
    write_file(outside.file("precious"), "keep me");
    std::filesystem::create_directories(folder.file("tree/deep"));
    write_file(folder.file("tree/deep/f"), "x");
    // One link lies inside the tree and one is a selected row itself, so both the recursive delete
    // and the delete of a single row are tried.
    std::filesystem::create_directory_symlink(outside.path(), folder.file("tree/link"));
    std::filesystem::create_directory_symlink(outside.path(), folder.file("toplink"));
    list(pane, home);
    EXPECT_EQ(pane.ItemAt(row_of(pane, "toplink"))->kind, KIND_LINK);
    EXPECT_EQ(pane.ItemAt(row_of(pane, "toplink"))->sizeText, "<link>");
    // The method adds to the value it is given, so it must start at zero. The file f holds 1 byte
    // and the link target 7; following one link would give 8, following both 15.
    std::int64_t total = 0;
    pane.AddFolderSize(home, total);
    EXPECT_EQ(total, 1); // the link's target is not counted
    select_only(pane, {"tree", "toplink"});
    pane.DeleteSelected(0, pane.RowCount() - 1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("tree")));
    // This looks at the link itself rather than at its target, which still exists after the
    // delete.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file("toplink")));
    EXPECT_EQ(read_file(outside.file("precious")), "keep me");
}

TEST_F(PaneOperations, ProgressLinesNameTheEntry) {
    struct Case {
        FtpItemKind kind;
        const char *name;
        const char *size;
        const char *file_line;
        const char *size_line;
    };
    // Sixteen characters fit; a name of seventeen is cut to its first twelve plus three dots.
    // Padding and nothing else is dropped from a size, and a folder shows a dash.
    const Case cases[] = {
        {KIND_FILE, "sixteen-chars.ab", "      1,234", "File: sixteen-chars.ab",
         "Size: 1,234 bytes"},
        {KIND_FILE, "seventeen-chars.a", "          7", "File: seventeen-ch...", "Size: 7 bytes"},
        {KIND_FOLDER, "folder", "<dir>", "File: folder", "Size: - bytes"},
    };
    for (const Case &c : cases) {
        FtpFileItem item;
        item.kind = c.kind;
        item.name = c.name;
        item.sizeText = c.size;
        // No folder is listed in this test, so the owner that receives the lines is set by hand.
        pane.m_pOwner = &owner;
        pane.ShowItemInfo(item);
        EXPECT_EQ(owner.file_lines.back(), c.file_line);
        EXPECT_EQ(owner.size_lines.back(), c.size_line);
        // The padded text belongs to the row, so the blanks must be trimmed in a copy.
        EXPECT_EQ(item.sizeText, c.size);
    }
}

TEST_F(PaneOperations, TransferButtonAsksFirstAndADropDoesNot) {
    TempFolder other_folder;
    QString other_home = QString::fromStdString(other_folder.path().string());
    CFtpFileList other{&owner.window};
    write_file(folder.file("one"), "1");
    write_file(folder.file("two"), "22");
    // A file two folders deep shows that the copy descends the whole way.
    std::filesystem::create_directories(folder.file("dir/sub"));
    write_file(folder.file("dir/sub/three"), "333");
    list(pane, home);
    list(other, other_home);
    select_only(pane, {"one", "two", "dir"});
    pane.TransferSelected(0, pane.RowCount() - 1, &other);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, box_text(47, "3", other_home));
    EXPECT_EQ(read_file(other_folder.file("two")), "22");
    EXPECT_EQ(read_file(other_folder.file("dir/sub/three")), "333");
    EXPECT_NE(row_of(other, "one"), -1);
    EXPECT_NE(row_of(other, "dir"), -1);

    shown_boxes.clear();
    write_file(folder.file("one"), "changed");
    select_only(pane, {"one"});
    // Marks the transfer as a drop. The file "one" already exists in the target by now, so the
    // empty box list also shows that a drop replaces it without asking.
    pane.m_bDragging = 1;
    pane.TransferSelected(0, pane.RowCount() - 1, &other);
    EXPECT_TRUE(shown_boxes.empty());
    EXPECT_EQ(read_file(other_folder.file("one")), "changed");
}

TEST_F(PaneOperations, ViewingOpensThroughTheDesktopAndRefusesPrograms) {
    write_file(folder.file("page.htm"), "<html></html>");
    write_file(folder.file("notes.pkg"), "text");
    write_file(folder.file("run.sh"), "#!/bin/sh\necho hi\n");
    // A desktop entry can name a command to run, so it is refused like a script although it is
    // plain text.
    write_file(folder.file("app.desktop"), "[Desktop Entry]\nExec=true\n");
    list(pane, home);
    EXPECT_EQ(pane.ViewFile("page.htm"), 1);
    EXPECT_EQ(pane.ViewFile("notes.pkg"), 1);
    ASSERT_EQ(opened_urls.size(), 2u);
    EXPECT_EQ(opened_urls[0].url.toLocalFile(), home + "/page.htm");
    EXPECT_FALSE(opened_urls[0].as_text);
    EXPECT_TRUE(opened_urls[1].as_text);
    select_only(pane, {"run.sh"});
    pane.OpenSelected(0, pane.RowCount() - 1);
    // The count is still two, so the refused script never reached the desktop.
    EXPECT_EQ(opened_urls.size(), 2u);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, box_text(142, "run.sh"));
    EXPECT_EQ(pane.ViewFile("app.desktop"), 0);
    EXPECT_EQ(opened_urls.size(), 2u);
}

// With several rows selected, entering a folder would be ambiguous, so folders are skipped, files
// are viewed and the pane stays where it is.
TEST_F(PaneOperations, OpeningOneFolderListsItAndSeveralOnlyViewTheFiles) {
    std::filesystem::create_directory(folder.file("d1"));
    std::filesystem::create_directory(folder.file("d2"));
    write_file(folder.file("d1/inner"), "x");
    write_file(folder.file("f.txt"), "x");
    list(pane, home);
    select_only(pane, {"d1", "d2", "f.txt"});
    pane.OpenSelected(0, pane.RowCount() - 1);
    EXPECT_EQ(pane.m_strFolder, home);
    ASSERT_EQ(opened_urls.size(), 1u);
    EXPECT_EQ(opened_urls[0].url.toLocalFile(), home + "/f.txt");
    select_only(pane, {"d1"});
    pane.OpenSelected(0, pane.RowCount() - 1);
    EXPECT_EQ(pane.m_strFolder, home + "/d1");
    pane.GoToParent();
    EXPECT_EQ(pane.m_strFolder, home);
}

TEST_F(PaneOperations, NewFolderIsCheckedAndShown) {
    list(pane, home);
    // The first name is refused with one box and the second is accepted, so the prompt comes back
    // after a refusal.
    name_answers = {{true, ".."}, {true, "made"}};
    pane.NewFolder();
    EXPECT_EQ(shown_boxes.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("made")));
    int row = row_of(pane, "made");
    ASSERT_NE(row, -1);
    EXPECT_EQ(pane.ItemAt(row)->kind, KIND_FOLDER);
    EXPECT_EQ(owner.refreshes, 1);
}

TEST_F(PaneOperations, LocalCopiesReplaceTheTargetWholeOrNotAtAll) {
    TempFolder target;
    write_file(folder.file("one"), "new");
    write_file(target.file("one"), "old");
    // This file already has a likely name for a temporary copy. It must survive, so the copy may
    // not write over it or remove it.
    write_file(target.file("one.part"), "someone else's");
    QString source = home + "/one", destination = QString::fromStdString(target.file("one"));
    EXPECT_EQ(pane.PutFile(home + "/missing", destination), pane_failed);
    EXPECT_EQ(read_file(target.file("one")), "old");
    EXPECT_EQ(pane.PutFile(source, destination), pane_ok);
    EXPECT_EQ(read_file(target.file("one")), "new");
    EXPECT_EQ(read_file(target.file("one.part")), "someone else's");
    // Just the two files from the start remain, so neither the failed nor the successful copy left
    // a temporary file behind.
    EXPECT_EQ(folder_names(target.path().string()).size(), 2u);
}
