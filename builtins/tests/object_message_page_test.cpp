// Object messages as a user sees them: the example page's box, restyled and moved by
// messages, looks as a page drawn from a box definition that holds those slots.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

class ObjectMessagePage : public BuiltinsTest {
protected:
    static void SetUpTestSuite() {
        BuiltinsTest::SetUpTestSuite();
        ASSERT_EQ(open_suite_knowledge_base(EXAMPLE_KB), 1) << EXAMPLE_KB;
    }
    static QImage page_image(CPR_WIN *page, const char *name) {
        QApplication::processEvents();
        const QImage shown = page->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            shown.save(QString("%1/%2.png").arg(dir, name));
        return shown.copy(page->pageOriginX, page->pageOriginY, 440, 290);
    }
};

TEST_F(ObjectMessagePage, AMovedAndRestyledBoxLooksAsItsDefinitionSays) {
    ASSERT_EQ(run("started = startup"), 1) << console();
    CPR_WIN *page = FindWindowRecord(find_variable("welcome_page"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->view, nullptr);
    GpkObject *box = nullptr;
    for (GpkObject *o = page->gpkList->first; o; o = o->z_next)
        if (o->type == G_BOX) box = o;
    ASSERT_NE(box, nullptr);
    for (const char *message : {"border sunk", "gradient red blue 0", "move 40 30"})
        EXPECT_EQ(SendGpkMess(page, box, message, 1), 1) << message;
    EXPECT_EQ(std::tie(box->x, box->y), std::make_tuple(40, 30));
    const QImage messaged = page_image(page, "object_messages_example");

    // The same drawing list, with the box given by a definition of its own.
    ASSERT_EQ(run("omp_box = \"omp_box\"\n"
                  "remember omp_box, \"type\", \"G_BOX\"\n"
                  "remember omp_box, \"POINT00001\", 40, 30\n"
                  "remember omp_box, \"POINT00002\", 200, 150\n"
                  "remember omp_box, \"bgc\", \"#c02020\"\n"
                  "remember omp_box, \"line width\", 3\n"
                  "remember omp_box, \"border\", \"sunk\"\n"
                  "remember omp_box, \"gradient\", \"red blue 0\"\n"
                  "omp_frame = \"omp_frame\"\n"
                  "remember omp_frame, \"type\", \"frame\"\n"
                  "remember omp_frame, \"scale\", \"pixel\"\n"
                  "remember omp_frame, \"width\", 640\n"
                  "remember omp_frame, \"depth\", 480\n"
                  "omp_page = \"omp_page\""),
              14)
        << console();
    Symbol *welcome = find_variable("welcome_page");
    Symbol *reference = find_variable("omp_page");
    Symbol *box_definition = find_variable("omp_box");
    for (long i = 1, n = count_slots(welcome, "*"); i <= n; ++i) {
        const std::string slot = get_nth_slot_name(welcome, "*", i);
        Symbol *value = get_nth_slot_value(welcome, "*", i);
        Symbol *certification = get_nth_slot_certification(welcome, "*", i);
        Symbol *justification = get_nth_slot_justification(welcome, "*", i);
        if (slot == "parent" || slot == "10006") continue;
        if (slot == "10007") certification = box_definition, justification = MUSYM;
        def_slot(reference, slot.c_str(), value, certification, justification);
    }
    ASSERT_EQ(run("remember omp_page, \"parent\", omp_frame\n"
                  "open omp_frame\n"
                  "open omp_page\n"
                  "w_to omp_page, omp_page"),
              4)
        << console();
    CPR_WIN *drawn = FindWindowRecord(reference);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->view, nullptr);
    const QImage expected = page_image(drawn, "object_messages_reference");
    ASSERT_EQ(messaged.size(), expected.size());
    int different = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            different += messaged.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(different, 0);
    // The box is where the move put it: its red outline at the new top-left.
    EXPECT_EQ(expected.pixel(41, 31), 0xFFC02020u);
}

} // namespace
