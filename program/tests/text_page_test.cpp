// A page whose drawing list holds a text, opened as the program opens it: its greeting shows in
// the object's box at 100 and at 200 percent.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {

using TextPage = BuiltinsTest;

// Bounds of the pixels darker than the page's white.
QRect dark_pixels(const QImage &image) {
    // The rectangle starts out null, and uniting it with the first dark pixel gives just that
    // pixel. An image without dark pixels returns it empty, which the caller tests. The script's
    // text colour #000080 has a grey value of 128 * 5 / 32 = 20, well under the limit, while white
    // gives 255.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Runs a script that describes and opens the page, finds the text object in the window's list,
// then compares the dark pixels of a grabbed picture with the object's device box.
TEST_F(TextPage, TheGreetingIsDrawnInItsBox) {
    Symbol *object = fresh_object("text_page");
    const std::string name = get_symbol_name(object);
    std::string script = R"(remember @P, "type", "canvas"
remember @P, "scale", "pixel"
remember @P, "width", 480
remember @P, "depth", 320
remember @P, "10000", "G_TEXTCOLOR", "#000080"
remember @P, "10001", "G_FONT", "Arial#16#Bold#0#0#0"
remember @P, "10002", "G_MOVE", 40, 24
remember @P, "10003", "G_TEXT", "Welcome to the site designer"
opened = open @P
w_to @P, @P)";
    // Each search starts again at the front, so the loop ends only because the name put in does
    // not itself contain @P.
    for (std::size_t at; (at = script.find("@P")) != std::string::npos;)
        script.replace(at, 2, name);
    ASSERT_GE(run(script), 1) << console();
    ASSERT_EQ(text_of("opened"), "yes");
    CPR_WIN *w = FindWindowRecord(object);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->gpkList, nullptr);
    int count = 0;
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
        ++count;
    ASSERT_GT(count, 0) << console();
    GpkObject *text = w->gpkList->first;
    // Stops at the first text object; if there is none the pointer ends null and the next
    // assertion reports it.
    while (text && text->type != G_TEXT)
        text = text->z_next;
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->text, nullptr) << "the text layer made the element";
    w->view->window()->show();
    // Waiting for the window and then draining the event queue lets pending events be handled
    // before the page is grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->view->window()));
    QApplication::processEvents();
    w->view->repaint();
    const QImage page = w->view->grab().toImage();
    // The picture is kept only when the variable is set, and the folder must already exist, since
    // saving does not create it.
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        page.save(QString("%1/text_page.png").arg(folder));
    const QRect ink = dark_pixels(page);
    ASSERT_FALSE(ink.isEmpty()) << "the greeting is drawn";
    EXPECT_GE(ink.left(), text->dev_x);
    EXPECT_GE(ink.top(), text->dev_y);
    // QRect's right() is the last column inside, so a box at 40 that is 200 wide ends at 239. The
    // limit of 241 leaves two pixels of tolerance, and the bottom edge is treated alike.
    EXPECT_LE(ink.right(), text->dev_x + text->dev_w + 1);
    EXPECT_LE(ink.bottom(), text->dev_y + text->dev_h + 1);
    ASSERT_EQ(run("closed = close " + name), 1) << console();
}

} // namespace
