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
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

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

int pixels_differing(const QImage &a, const QImage &b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

std::string quoted(const std::string &text) {
    return "\"" + text + "\"";
}

bool names(Symbol *value, const char *name) {
    const char *symbol = value ? get_symbol_name(value) : nullptr;
    const char *text = symbol && *symbol ? symbol : value ? value_text(value) : nullptr;
    return text && std::string(text) == name;
}

// The example page in a page of its own, the box given by a definition that holds the slots
// the messages wrote; the drawing list's entry names the box's shape.
CPR_WIN *open_reference_page(const std::string &page, const std::string &shape) {
    const std::string box = page + "_box", frame = page + "_frame";
    const std::string lines[] = {
        box + " = " + quoted(box),
        "remember " + box + ", \"type\", " + quoted(shape),
        "remember " + box + ", \"POINT00001\", 40, 30",
        "remember " + box + ", \"POINT00002\", 200, 150",
        "remember " + box + ", \"bgc\", \"#c02020\"",
        "remember " + box + ", \"line width\", 3",
        "remember " + box + ", \"border\", \"sunk\"",
        "remember " + box + ", \"gradient\", \"red blue 0\"",
        frame + " = " + quoted(frame),
        "remember " + frame + ", \"type\", \"frame\"",
        "remember " + frame + ", \"scale\", \"pixel\"",
        "remember " + frame + ", \"width\", 900",
        "remember " + frame + ", \"depth\", 640",
        page + " = " + quoted(page),
    };
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    EXPECT_EQ(RunScriptText(text.c_str(), 0), int(std::size(lines))) << text;
    Symbol *welcome = find_variable("welcome_page");
    Symbol *reference = find_variable(page.c_str());
    for (long i = 1, n = count_slots(welcome, "*"); i <= n; ++i) {
        const std::string slot = get_nth_slot_name(welcome, "*", i);
        Symbol *value = get_nth_slot_value(welcome, "*", i);
        Symbol *certification = get_nth_slot_certification(welcome, "*", i);
        Symbol *justification = get_nth_slot_justification(welcome, "*", i);
        if (slot == "parent") continue;
        if (names(certification, "welcome_box")) {
            value = make_constant(TYPE_CHAR, 0, 0, shape.c_str());
            certification = find_variable(box.c_str());
        }
        def_slot(reference, slot.c_str(), value, certification, justification);
    }
    const std::string open = "remember " + page + ", \"parent\", " + frame + "\nopen " + frame +
                             "\nopen " + page + "\nw_to " + page + ", " + page;
    EXPECT_EQ(RunScriptText(open.c_str(), 0), 4) << open;
    return FindWindowRecord(reference);
}

TEST_F(ObjectMessagePage, AMovedAndRestyledBoxLooksAsItsDefinitionSays) {
    ASSERT_EQ(run("started = startup"), 1) << console();
    CPR_WIN *page = FindWindowRecord(find_variable("welcome_page"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->view, nullptr);
    GpkObject *box = nullptr;
    for (GpkObject *o = page->gpkList->first; o; o = o->z_next)
        if (o->type == G_BOX) box = o;
    ASSERT_NE(box, nullptr);
    const QImage before = page_image(page, "object_messages_before");
    // The example's box is outlined, where neither fill nor bevel shows; filled, the gradient
    // the messages gave it shows.
    const struct {
        std::vector<const char *> messages;
        const char *type;
        const char *picture;
    } steps[] = {
        {{"border sunk", "gradient red blue 0", "move 40 30"}, "G_BOX", "object_messages_example"},
        {{"fill"}, "G_BOXFILL", "object_messages_filled"},
    };
    std::vector<QImage> messaged;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.picture);
        for (const char *message : step.messages)
            EXPECT_EQ(SendGpkMess(page, box, message, 1), 1) << message;
        messaged.push_back(page_image(page, step.picture));
        CPR_WIN *drawn = open_reference_page(std::string(step.picture) + "_page", step.type);
        ASSERT_NE(drawn, nullptr) << console();
        ASSERT_NE(drawn->view, nullptr);
        const QImage expected =
            page_image(drawn, (std::string(step.picture) + "_reference").c_str());
        ASSERT_EQ(messaged.back().size(), expected.size());
        EXPECT_EQ(pixels_differing(messaged.back(), expected), 0);
    }
    EXPECT_EQ(std::tie(box->x, box->y), std::make_tuple(40, 30));
    // The box left its old place for the new one: its red outline gone from its old bottom
    // edge and standing at its new top-left.
    EXPECT_EQ(before.pixel(100, 199), 0xFFC02020u);
    EXPECT_NE(messaged[0].pixel(100, 199), 0xFFC02020u);
    EXPECT_EQ(messaged[0].pixel(41, 31), 0xFFC02020u);
    // Inside the filled box the gradient runs from red at the top to blue at the bottom.
    const QRgb top = messaged[1].pixel(100, 40), bottom = messaged[1].pixel(100, 140);
    EXPECT_GT(qRed(top), qBlue(top));
    EXPECT_GT(qBlue(bottom), qRed(bottom));
}

} // namespace
