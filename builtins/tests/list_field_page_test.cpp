// List fields on a real canvas page beside a calc field: links made by the script built-in,
// and items dragged from "link" and "drag" lists onto the calc field's grid.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "calc/view/table_view.h"
#include "canvas/editing/hit_tests.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "fields/list_box.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>
#include <string>

namespace {

class ListFieldPages : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        // Drop calls (x 0) leave their values; the selection event after a drag only its x.
        define_procedure("lfp_drop", "begin\nlfp_x = x\nif (x eq 0) lfp_v = v\n"
                                     "if (x eq 0) lfp_a7 = a7\nif (x eq 0) lfp_a8 = a8\n"
                                     "if (x eq 0) lfp_c = c\nif (x eq 0) lfp_r = r\n"
                                     "return yes\nend");
        script(field("lfp_links", "list", 10, 10, 100, 100) +
               "remember lfp_links, \"subtype\", \"link\"\n" +
               "remember lfp_links, \"drag\", yes\n" +
               "remember lfp_links, \"drop_cursor\", \"cross\"\n" +
               field("lfp_drags", "list", 10, 150, 100, 100) +
               "remember lfp_drags, \"subtype\", \"drag\"\n" +
               field("lfp_target", "list", 130, 10, 60, 100) +
               field("lfp_sheet", "calc", 200, 20, 180, 150) +
               "remember lfp_sheet, \"num_cols\", 4\n" + "remember lfp_sheet, \"num_rows\", 6");
        page = open_page("lfp_page", "remember lfp_page, \"10000\", \"G_FIELD\", lfp_links\n"
                                     "remember lfp_page, \"10001\", \"G_FIELD\", lfp_drags\n"
                                     "remember lfp_page, \"10002\", \"G_FIELD\", lfp_target\n"
                                     "remember lfp_page, \"10003\", \"G_FIELD\", lfp_sheet\n"
                                     // Lines made later take the page's last colour.
                                     "remember lfp_page, \"10004\", \"G_COLOR\", \"#000000\"\n");
        ASSERT_NE(page, nullptr);
        for (const char *list : {"lfp_links", "lfp_drags", "lfp_target"}) {
            ASSERT_NE(ListBoxOf(of(list)), nullptr) << list;
            Symbol *items = make_text(
                (std::string(list + 4) + "0\r\n" + (list + 4) + "1\r\n" + (list + 4) + "2\r\n")
                    .c_str());
            ListBoxOf(of(list))->HandleMessage(items);
            free_value(items);
        }
        ASSERT_NE(of("lfp_sheet"), nullptr);
        ASSERT_NE(of("lfp_sheet")->control, nullptr);
        QApplication::processEvents();
    }

    // A pixel-placed field definition whose event procedure is lfp_drop.
    static std::string field(const std::string &name, const char *type, int x, int y, int width,
                             int depth) {
        const std::string r = "remember " + name + ", ";
        return name + " = \"" + name + "\"\n" + r + "\"type\", \"" + type + "\"\n" + r +
               "\"scale\", \"pixel\"\n" + r + "\"col\", " + std::to_string(x) + "\n" + r +
               "\"row\", " + std::to_string(y) + "\n" + r + "\"width\", " + std::to_string(width) +
               "\n" + r + "\"depth\", " + std::to_string(depth) + "\n" + r +
               "\"func\", \"lfp_drop\"\n";
    }
    static CPR_FIELD *of(const char *name) { return FindFieldOfObject(find_variable(name)); }
    static QWidget *viewport(CPR_FIELD *list) {
        return qobject_cast<QListWidget *>(list->control)->viewport();
    }
    static QPoint item_point(CPR_FIELD *list, int row) {
        auto *w = qobject_cast<QListWidget *>(list->control);
        return w->viewport()->mapToGlobal(w->visualItemRect(w->item(row)).center());
    }
    static void send_mouse(QWidget *port, QEvent::Type type, QPoint global, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
        QMouseEvent event(type, port->mapFromGlobal(global), global, button, buttons, {});
        QApplication::sendEvent(port, &event);
    }
    // The grid view of the calc field: the widget the pointer finds over its cells.
    QWidget *grid() const {
        QWidget *frame = of("lfp_sheet")->control;
        return QApplication::widgetAt(frame->mapToGlobal(frame->rect().center()));
    }
    std::string value(const char *variable) {
        Symbol *v = find_variable(variable);
        if (v == MUSYM || is_logical_word(v, "unknown")) return "<unknown>";
        if (value_type(v) == TYPE_INT) return "#" + std::to_string(value_int(v));
        return text_of(variable);
    }
    int live_link_lines() const {
        int n = 0;
        for (GpkObject *o = page->gpkList->first; o; o = o->z_next)
            n += o->subtype == SUBTYPE_LINK_LINE && o->state == OBJECT_LIVE;
        return n;
    }

    CPR_WIN *page = nullptr;
};

TEST_F(ListFieldPages, AddingALinkTwiceBetweenLiveListsAnswersYesWithOneSlotAndLine) {
    // The gap between the two lists, where only the link's line draws.
    auto inked_in_gap = [this](const char *name) {
        QApplication::processEvents();
        const QImage shown = page->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            shown.save(QString("%1/%2.png").arg(dir, name));
        int n = 0;
        for (int y = page->pageOriginY + 10; y < page->pageOriginY + 110; ++y)
            for (int x = page->pageOriginX + 112; x < page->pageOriginX + 128; ++x)
                n += shown.pixel(x, y) !=
                     shown.pixel(page->pageOriginX + 300, page->pageOriginY + 250);
        return n;
    };
    EXPECT_EQ(inked_in_gap("list_link_before"), 0);
    for (int i = 0; i < 2; ++i) {
        script("lfp_r = w_add_link lfp_links, \"links1\", lfp_target, \"target2\"");
        EXPECT_EQ(text_of("lfp_r"), "yes") << i;
    }
    Symbol *source = find_variable("lfp_links");
    EXPECT_EQ(count_slots(source, "link*"), 1);
    SlotPacket *slot = get_nth_slot_packet(source, "link*", 1);
    ASSERT_NE(slot, nil_slot_packet());
    EXPECT_STREQ(slot->name, "link001");
    EXPECT_EQ(live_link_lines(), 1);
    EXPECT_GT(inked_in_gap("list_link_after"), 10) << "the line crosses the gap";
    script("lfp_r = w_add_link lfp_links, \"links1\", lfp_sheet, \"target2\"");
    EXPECT_EQ(text_of("lfp_r"), "no") << "a calc field is no list";
}

// The link list names the cell under the release; the drag list only the point in the grid.
TEST_F(ListFieldPages, ListsDroppedOnTheCalcGrid) {
    QWidget *view = grid();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(FindFieldByControl(view), of("lfp_sheet")) << "the grid stands for the field";
    const std::string sheet = get_symbol_name(find_variable("lfp_sheet"));
    // The middle of cell 2,3 as the grid lays it out.
    auto *table = dynamic_cast<CTableView *>(view);
    ASSERT_NE(table, nullptr);
    EdgeRect rect;
    ASSERT_TRUE(table->GetCellRect(CellPosition{2, 3}, &rect)) << "cell 2,3 is shown";
    const QPoint cell_2_3 =
        view->mapToGlobal(QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    const QPoint in_grid = view->mapFromGlobal(cell_2_3);
    Symbol *links = find_variable("lfp_links");
    const long slots = count_slots(links, "link*");
    struct Case {
        const char *list;
        std::string a8, c, r;
    } cases[] = {
        {"lfp_links", sheet, "#2", "#3"},
        {"lfp_drags", "<unknown>", "#" + std::to_string(in_grid.x()),
         "#" + std::to_string(in_grid.y())},
    };
    for (const Case &c : cases) {
        CPR_FIELD *list = of(c.list);
        QWidget *port = viewport(list);
        set_variable("lfp_v", TYPE_INT, 9, 0, nullptr);
        QTest::mousePress(port, Qt::LeftButton, {}, port->mapFromGlobal(item_point(list, 1)));
        send_mouse(port, QEvent::MouseMove, page->view->mapToGlobal(QPoint(300, 250)), Qt::NoButton,
                   Qt::LeftButton);
        if (list->subtype == LIST_LINK) {
            EXPECT_NE(port->cursor().shape(), Qt::CrossCursor) << "the page takes no link";
        }
        send_mouse(port, QEvent::MouseMove, cell_2_3, Qt::NoButton, Qt::LeftButton);
        if (list->subtype == LIST_LINK) {
            EXPECT_EQ(port->cursor().shape(), Qt::CrossCursor) << "the grid takes the link";
        }
        send_mouse(port, QEvent::MouseButtonRelease, cell_2_3, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        EXPECT_EQ(value("lfp_v"), std::string(c.list + 4) + "1") << c.list;
        EXPECT_EQ(value("lfp_a7"), "<unknown>") << c.list;
        EXPECT_EQ(value("lfp_a8"), c.a8) << c.list;
        EXPECT_EQ(value("lfp_c"), c.c) << c.list;
        EXPECT_EQ(value("lfp_r"), c.r) << c.list;
    }
    EXPECT_EQ(count_slots(links, "link*"), slots) << "no link to a calc field";
}

} // namespace
