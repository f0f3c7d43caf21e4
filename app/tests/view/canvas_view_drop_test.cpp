// Drag and drop onto the canvas view: the drop text of each kind of data, the rescue of files
// from the temporary folder, and the events the script gets.
#include "canvas_view_fixture.h"

#include "browser/transfer/drag_source.h"
#include "browser/transfer/drop_effects.h"
#include "engine/script_values.h"
#include "platform/gui/cursors.h"
#include "platform/gui/drag_storage.h"

#include "engine/kelgen.h"
#include "platform/base/program_folder.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window.h"
#include "testing/cursor_file.h"
#include "testing/temp_folder.h"

#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The caller owns the result. The paths need not exist, because only their URLs are stored.
QMimeData *files(const std::vector<std::string> &paths) {
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string &p : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data->setUrls(urls);
    return data;
}

// Files become quoted paths, each followed by a space, and other data its text with |HTML or |TEXT
// behind it. A browser catalog adds | and its entry at the end.
TEST(DropText, EachKindOfDataGivesItsForm) {
    struct Case {
        const char *what;
        std::unique_ptr<QMimeData> data;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({"two files", std::unique_ptr<QMimeData>(files({"/d/p1", "/d/p2"})),
                     "\"/d/p1\" \"/d/p2\" "});
    // Browsers usually offer both forms of a selection. With both present the HTML is taken and
    // the plain text is left out.
    auto html = std::make_unique<QMimeData>();
    html->setHtml("<b>bold</b>");
    html->setText("bold");
    cases.push_back({"HTML before text", std::move(html), "<b>bold</b>|HTML"});
    auto text = std::make_unique<QMimeData>();
    text->setText("plain words");
    cases.push_back({"text", std::move(text), "plain words|TEXT"});
    // Just the part between the brackets counts: "catalog <picture.png> more" gives
    // "|picture.png".
    auto browser = std::make_unique<QMimeData>();
    browser->setData(BROWSER_DRAG_MIME, "catalog <picture.png> more");
    cases.push_back({"browser entry", std::move(browser), "|picture.png"});
    // Text and a catalog together show the order, text form first and entry after it. Without a
    // closing bracket the entry runs to the end of the data.
    auto unclosed = std::make_unique<QMimeData>();
    unclosed->setText("t");
    unclosed->setData(BROWSER_DRAG_MIME, "x<open to the end");
    cases.push_back({"entry without >", std::move(unclosed), "t|TEXT|open to the end"});
    auto no_entry = std::make_unique<QMimeData>();
    no_entry->setData(BROWSER_DRAG_MIME, "no brackets");
    cases.push_back({"catalog without <", std::move(no_entry), ""});
    cases.push_back({"nothing readable", std::make_unique<QMimeData>(), ""});
    for (const Case &c : cases)
        EXPECT_EQ(BuildDropText(*c.data), c.text) << c.what;
}

TEST(DropText, ClipboardHtmlGivesTheFragmentBetweenItsOffsets) {
    const std::string body = "<html><body><!--StartFragment--><i>it</i><!--EndFragment--></body>";
    char header[80];
    const char *format = "Version:0.9\r\nStartFragment:%010zu\r\nEndFragment:%010zu\r\n";
    // The offsets count from the start of the whole text, header included, so the header's length
    // is needed before they can be written. Padding each number to ten digits keeps that length at
    // 63 whatever the values, and the second print fits where the first one measured. Here <i> is
    // at 32 in the body, so the fragment runs from 63 + 32 = 95 to 104.
    const std::size_t length = std::size_t(std::snprintf(header, sizeof header, format, 0ul, 0ul));
    std::snprintf(header, sizeof header, format, length + body.find("<i>"),
                  length + body.find("<!--EndFragment"));
    EXPECT_EQ(ParseCfHtmlFragment(header + body), "<i>it</i>");
    // Text without the header is passed through whole, while the bad offsets below give an empty
    // result.
    EXPECT_EQ(ParseCfHtmlFragment("<p>no header</p>"), "<p>no header</p>");
    EXPECT_EQ(ParseCfHtmlFragment("Version:1.0\r\nStartFragment:90\r\nEndFragment:5000\r\n<p>"), "")
        << "offsets beyond the text";
    EXPECT_EQ(ParseCfHtmlFragment("Version:1.0\r\nStartFragment:9\r\nEndFragment:3\r\n<p>"), "")
        << "an end before the start";
}

// The temporary and pictures folders of the user, in a folder of the test's own.
class DropRescue : public ::testing::Test {
protected:
    // Creates the temporary folder but not the pictures folder, so a test can tell from its
    // absence that nothing was copied.
    DropRescue() {
        temporary = root.file("tmp");
        pictures = root.file("pics");
        QDir().mkpath(QString::fromStdString(temporary));
        QDir().mkpath(root.file("config").c_str());
        // Names the pictures folder the way a desktop does, in the user-dirs.dirs file under
        // XDG_CONFIG_HOME. The stream is a temporary, so the file is closed and complete at the
        // end of the statement.
        std::ofstream(root.file("config/user-dirs.dirs"))
            << "XDG_PICTURES_DIR=\"" << pictures << "\"\n";
        keep("TMPDIR", temporary);
        keep("XDG_CONFIG_HOME", root.file("config"));
    }
    // The environment belongs to the whole process, so each variable goes back to its old value or
    // is unset if it had none. The list is walked forwards, so keep a name once per test: a second
    // entry would hold the test's own value and be restored last.
    ~DropRescue() override {
        for (auto &[name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void keep(const std::string &name, const std::string &value) {
        // The old value is copied into the list before setenv, which may invalidate the pointer
        // that getenv returned.
        const char *old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    static void write(const std::string &path, const char *content) {
        std::ofstream(path) << content;
    }
    static std::string read(const std::string &path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing_support::TempFolder root{"view_drop"};
    std::string temporary, pictures;
    // An empty optional stands for a variable that was not set, which is different from one set to
    // an empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DropRescue, FilesFromTheTemporaryFolderAreCopiedWithoutOverwriting) {
    QDir().mkpath(QString::fromStdString(pictures));
    write(temporary + "/mail.png", "attached");
    write(pictures + "/mail.png", "mine");
    // Compared as bare strings, this path begins with that of the temporary folder, so a test
    // without regard to the separator would copy kept.png too.
    const std::string elsewhere = root.file("tmpx"); // shares the prefix only
    QDir().mkpath(QString::fromStdString(elsewhere));
    write(elsewhere + "/kept.png", "kept");
    std::unique_ptr<QMimeData> data(files({temporary + "/mail.png", elsewhere + "/kept.png"}));
    const std::string text = RescueTemporaryFiles(BuildDropText(*data), *data);
    // The name mail.png is already taken in the pictures folder, so the copy gets a number before
    // its extension.
    const std::string copy = pictures + "/mail (1).png";
    // The rescued path is replaced in its own place. The order, the quotes and the trailing space
    // stay as BuildDropText made them.
    EXPECT_EQ(text, "\"" + copy + "\" \"" + elsewhere + "/kept.png\" ");
    EXPECT_EQ(read(copy), "attached");
    EXPECT_EQ(read(pictures + "/mail.png"), "mine") << "an existing file is never overwritten";
    EXPECT_TRUE(QFile::permissions(QString::fromStdString(copy)) & QFileDevice::WriteOwner);
}

TEST_F(DropRescue, FilesFromElsewhereAreLeftAsTheyAre) {
    write(root.file("own.png"), "own");
    std::unique_ptr<QMimeData> data(files({root.file("own.png")}));
    const std::string text = BuildDropText(*data);
    EXPECT_EQ(RescueTemporaryFiles(text, *data), text);
    // The constructor did not make this folder, so its absence shows that the rescue prepares
    // nothing when there is nothing to copy.
    EXPECT_FALSE(QDir(QString::fromStdString(pictures)).exists());
}

// One call of the script's event hook, with its texts copied because the pointers are only known
// to hold during the call. The tool is the one set at that moment, which lets a test see a change
// that is undone later.
struct ScriptEvent {
    std::uint32_t message;
    std::string text;
    std::string value;
    bool from_view;
    std::int32_t tool;
    qint64 at;
};
// The hook is a plain function without a context argument, so its log has to be shared. The
// fixture's constructor empties it before each test.
std::vector<ScriptEvent> &script_events() {
    static std::vector<ScriptEvent> log;
    return log;
}
std::string program_folder_cursor(const char *name) {
    return program_folder() + "/" + name;
}
// Events and drops are stamped from this one timer, so their times can be subtracted.
QElapsedTimer &clock() {
    static QElapsedTimer timer;
    return timer;
}

int record_event(QWidget *area, CPR_WIN *window, QWidget *source, std::uint32_t message,
                 const QPoint *, const char *text, Symbol *value) {
    // MUSYM stands for no value here and is logged as an empty text, without being read.
    const char *v = value == MUSYM ? nullptr : char_or_text_of(value);
    script_events().push_back(
        {message, text ? text : "", v ? v : "", source == area, window->tool, clock().elapsed()});
    return 1;
}

class CanvasViewDrop : public CanvasViewTest {
protected:
    CanvasViewDrop() {
        script_events().clear();
        clock().start();
        // Replaces the entry after the base class has installed the real services. The base's
        // HookSwap puts the old table back.
        ViewServices().dispatchWindowEvent = record_event;
        // The page size has to be set before open, which works out the scroll sizes from it, and
        // the origin is read for in_page only after that.
        fixed_page(400, 300);
        open(500, 400);
        SendMessage(handle_of(view.get()), WM_INITIALUPDATE, 0, 0); // registers the drop target
        // Differs from the 17 seen during a drag, so a test can tell that the tool was switched
        // and put back.
        window.tool = 5;
        in_page = QPoint(window.pageOriginX + 30, window.pageOriginY + 40);
    }
    // Enter, one move and the drop at the point; what the drop answered.
    bool drag_and_drop(QMimeData &data, QPoint at) {
        // sendEvent calls the view directly, without a turn of the event loop, so what the view
        // leaves to a timer comes after this function has returned.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &drop);
        dropped_at = clock().elapsed();
        return drop.isAccepted();
    }
    // Gives the first event with this text, or null. The pointer goes into the log's vector and is
    // good only until another event is recorded, so look again after waiting.
    const ScriptEvent *find(const char *text) const {
        for (const ScriptEvent &e : script_events())
            if (e.text == text) return &e;
        return nullptr;
    }

    QPoint in_page;
    qint64 dropped_at = 0;
};

TEST_F(CanvasViewDrop, TheDropEventComesHalfASecondAfterTheDrop) {
    std::unique_ptr<QMimeData> data(files({"/d/p1", "/d/p2"}));
    EXPECT_TRUE(drag_and_drop(*data, in_page));
    ASSERT_NE(find("drag"), nullptr);
    EXPECT_EQ(find("drag")->value, "\"/d/p1\" \"/d/p2\" ");
    EXPECT_EQ(find("drag")->message, WM_MOUSEMOVE);
    EXPECT_EQ(find("drag")->tool, 17) << "select while the script hears of the drag";
    EXPECT_EQ(find("drop"), nullptr) << "never inside the drop call";
    QElapsedTimer wait;
    wait.start();
    while (!find("drop") && wait.elapsed() < 3000)
        QTest::qWait(10);
    const ScriptEvent *drop = find("drop");
    ASSERT_NE(drop, nullptr);
    // dropped_at is taken when the drop call has returned, a little after the delay began, so the
    // gap may come out just under 500 ms. The upper limit leaves room for a loaded machine.
    EXPECT_GE(drop->at - dropped_at, 450);
    EXPECT_LE(drop->at - dropped_at, 1500);
    EXPECT_EQ(drop->message, WM_LBUTTONUP);
    EXPECT_EQ(drop->value, "\"/d/p1\" \"/d/p2\" ");
    EXPECT_EQ(drop->tool, 17);
    EXPECT_EQ(window.tool, 5) << "the tool is put back";
    // The drop is not the last thing the script hears: an event with message 0 follows it.
    const ScriptEvent &last = script_events().back();
    EXPECT_EQ(last.message, 0u);
    EXPECT_TRUE(last.from_view);
    EXPECT_TRUE(script_events().front().from_view) << "drag enter";
}

TEST_F(CanvasViewDrop, DropsOutsideDesignModeOrBesideThePageGiveNoEvent) {
    std::unique_ptr<QMimeData> data(files({"/d/p1"}));
    window.mode = MODE_INPUT;
    // Outside design mode the drag is refused from the start, so not even the enter event reaches
    // the script.
    EXPECT_FALSE(drag_and_drop(*data, in_page));
    EXPECT_TRUE(script_events().empty());
    window.mode = MODE_DESIGN;
    EXPECT_TRUE(drag_and_drop(*data, QPoint(5, 5))) << "consumed beside the page";
    // Longer than the half second a drop event is delayed, so a wrong one would be in the log by
    // now.
    QTest::qWait(700);
    EXPECT_EQ(find("drop"), nullptr);
}

TEST_F(CanvasViewDrop, ABrowserDragIsToldWhichCursorToShow) {
    QMimeData data;
    data.setData(BROWSER_DRAG_MIME, "<logo.png>");
    DragStorage storage;
    // The view finds the source's storage through this setting and writes its effect and cursor
    // there for the source to read.
    SetRunningDragStorage(&storage);
    window.cursor = IDC_HAND;
    window.cursorName = "copy.cur";
    EXPECT_EQ(view->OnDragEnter(data, 0, in_page), DROP_ANSWER_BROWSER);
    ASSERT_NE(view->m_browserShare, nullptr);
    EXPECT_EQ(view->m_dropText, "|logo.png");
    EXPECT_EQ(storage.targetEffect, std::uint32_t(DROP_ANSWER_BROWSER));
    EXPECT_EQ(view->OnDragOver(data, 0, in_page), DROP_ANSWER_BROWSER);
    // The script gives a bare file name, and the view hands the source the full path in the
    // program folder.
    EXPECT_EQ(storage.streams["Cursor"], program_folder_cursor("copy.cur"));
    EXPECT_EQ(view->m_dragOverPage, 1);
    EXPECT_EQ(view->OnDragOver(data, 0, QPoint(2, 2)), DROP_ANSWER_BROWSER);
    EXPECT_EQ(storage.streams["Cursor"], "default") << "beside the page";
    view->OnDragLeave();
    EXPECT_EQ(view->m_browserShare, nullptr);
    EXPECT_EQ(storage.targetEffect, 0u) << "left";
    EXPECT_EQ(window.cursorName, "");
    // The storage is a local object, so the setting must be cleared before it goes out of scope.
    SetRunningDragStorage(nullptr);
}

// The modal drag played over the view: enter, one move with the source's feedback, the drop.
class DragOverView : public DragControllerOLE {
public:
    DragOverView(CBrowserDrag *feedback, QWidget *view, QPoint at)
        : DragControllerOLE(view, feedback), feedback_(feedback), view_(view), at_(at) {}
    // Takes the place of the modal loop, which would wait for a real mouse. The feedback needs the
    // drag set first, since GiveFeedback puts the cursor on it.
    std::uint32_t RunDrag(QDrag &drag, std::uint32_t) override {
        feedback_->SetDrag(&drag);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at_, actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_, &enter);
        QDragMoveEvent move(at_, actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_, &move);
        // The source is told the accepted action together with the effect the view left in the
        // storage, as neither alone carries the whole answer.
        sourceSetCursor =
            feedback_->GiveFeedback(EffectOfAction(move.dropAction()) | feedback_->TargetEffect());
        shown = drag.dragCursor(Qt::CopyAction);
        QDropEvent drop(at_, actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_, &drop);
        // The feedback lets go of the drag before its deletion is scheduled. deleteLater waits for
        // the event loop, so the drag and its data can still be read in the return below.
        feedback_->SetDrag(nullptr);
        drag.deleteLater();
        return drop.isAccepted() ? EffectOfAction(drop.dropAction()) : 0;
    }
    bool sourceSetCursor = false;
    QPixmap shown;

private:
    CBrowserDrag *feedback_;
    QWidget *view_;
    QPoint at_;
};

TEST_F(CanvasViewDrop, ABrowserItemDraggedOverThePageShowsTheScriptsCursor) {
    // The file goes into the program folder, which other test processes may share, so the process
    // number keeps their names apart.
    const std::string name = "browser_drag." + std::to_string(::getpid()) + ".cur";
    const QByteArray bytes = testing_support::cursor_file_bytes(Qt::magenta);
    std::ofstream(program_folder_cursor(name.c_str()), std::ios::binary)
        .write(bytes.constData(), bytes.size());
    testing_support::TempFolder folder;
    const std::string photo = folder.file("photo.jpg");
    std::ofstream(photo) << "photo";
    window.cursor = IDC_HAND;
    window.cursorName = name;

    // The container is given a pointer to the item, so the item is declared first and outlives it.
    FolderSystemWindowItem item(photo);
    DragContainerWE container({&item});
    // 19 is the length of the text without its closing zero: 12 for the path and 7 for <PHOTO>.
    CBrowserObjectShare(container.Storage()).WriteCatalog("/p/photo.jpg<PHOTO>", 19);
    CBrowserDrag feedback(container.Storage());
    DragOverView controller(&feedback, view.get(), in_page);
    const std::uint32_t effect = DragSource(container, controller)
                                     .DoDrag(DROPEFFECT_MOVE | DROPEFFECT_COPY | DROPEFFECT_LINK);

    EXPECT_TRUE(controller.sourceSetCursor);
    ASSERT_FALSE(controller.shown.isNull());
    // The same file is loaded again to get the expected picture, and the two are compared pixel by
    // pixel.
    const int loaded = load_cursor_file(program_folder_cursor(name.c_str()));
    ASSERT_NE(loaded, 0);
    EXPECT_EQ(controller.shown.toImage(), cursor_of_id(loaded)->pixmap().toImage());
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        controller.shown.save(QString("%1/canvas_cursor.png").arg(dir));
    ASSERT_NE(find("drag"), nullptr);
    // Searched for inside the value, as the item may bring other data whose text stands before the
    // entry.
    EXPECT_NE(find("drag")->value.find("|PHOTO"), std::string::npos) << find("drag")->value;
    // Move was offered as well, and a source may delete its file after a move, so the answer has
    // to be copy.
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_TRUE(std::filesystem::exists(photo)) << "a drop on the canvas deletes nothing";
    std::filesystem::remove(program_folder_cursor(name.c_str()));
}

} // namespace
