/*
 * Checks the queue of windows whose marked charts wait to be redrawn. In place of real drawing, a
 * recording function set with SetChartRedrawer notes each field and its bound symbol. Tests link
 * fields into two windows, queue the windows, and flush through FlushPendingChartRefresh or by
 * queueing a null window. Queue, redrawer and record are global, so the fixture resets them around
 * each test.
 */
#include "calc/chart/chart_refresh_queue.h"

#include "fields/field_types.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "window_test_support.h"

#include <memory>
#include <vector>

namespace {

struct Redraw {
    CPR_FIELD *field;
    Symbol *bound;
};
std::vector<Redraw> redraws;
// When set, the recorder tries to queue this window and clear the queue in the middle of a flush.
CPR_WIN *queue_during_flush = nullptr;

void record_redraw(CPR_FIELD *field, Symbol *bound) {
    redraws.push_back({field, bound});
    // A chart's redraw may change values and notify again; a flush ignores that.
    if (queue_during_flush) {
        QueueWindowRefresh(queue_during_flush);
        ClearRefreshQueue();
    }
}

// The underscore keeps the class name apart from the function ChartQueue(), which the test bodies
// call and the class name would otherwise hide.
class ChartQueue_ : public ::testing::Test {
protected:
    void SetUp() override {
        redraws.clear();
        queue_during_flush = nullptr;
        ClearRefreshQueue();
        SetChartRedrawer(record_redraw);
    }
    void TearDown() override {
        ClearRefreshQueue();
        SetChartRedrawer(nullptr);
        // The fields are destroyed before the windows, being declared after them, so the lists are
        // cut first and no window is left pointing at freed fields.
        for (CPR_WIN *w : {&first, &second})
            w->firstField = nullptr;
    }
    // A field of the window, listed after the ones it has.
    CPR_FIELD &add(CPR_WIN &w, int type, bool marked, std::uint32_t bound = 0) {
        fields.push_back(std::make_unique<CPR_FIELD>());
        CPR_FIELD &f = *fields.back();
        f.type = type;
        f.chartRedrawWanted = marked;
        f.boundNumber = bound;
        f.window = &w;
        // Following the address of each link makes an empty list and a filled one the same case.
        CPR_FIELD **tail = &w.firstField;
        while (*tail)
            tail = &(*tail)->next;
        *tail = &f;
        return f;
    }
    CPR_WIN first, second;
    // Held by pointer, so the references handed out by add stay valid when the vector grows.
    std::vector<std::unique_ptr<CPR_FIELD>> fields;
};

TEST_F(ChartQueue_, AWindowQueuedTwiceIsOneEntry) {
    QueueWindowRefresh(&first);
    QueueWindowRefresh(&first);
    QueueWindowRefresh(&second);
    EXPECT_EQ(ChartQueue().windows, (std::vector<CPR_WIN *>{&first, &second}));
    EXPECT_TRUE(ChartQueue().refresh_pending);
}

// The second window is queued first, so its chart comes first. An unmarked chart and a marked text
// field are passed over, and a bound number of 0 reaches the redrawer as the nil symbol.
TEST_F(ChartQueue_, FlushRedrawsMarkedChartsInQueueAndFieldOrder) {
    Symbol *variable = script_object("chart_bound_value");
    CPR_FIELD &a = add(second, FIELD_CHART, true, variable->number);
    add(second, FIELD_CHART, false);
    add(second, FIELD_TEXT, true);
    CPR_FIELD &b = add(first, FIELD_CHART, true);
    QueueWindowRefresh(&second);
    QueueWindowRefresh(&first);
    FlushPendingChartRefresh();
    ASSERT_EQ(redraws.size(), 2u);
    EXPECT_EQ(redraws[0].field, &a);
    EXPECT_EQ(redraws[0].bound, variable);
    EXPECT_EQ(redraws[1].field, &b);
    EXPECT_EQ(redraws[1].bound, nil_symbol());
    EXPECT_FALSE(a.chartRedrawWanted || b.chartRedrawWanted);
    EXPECT_TRUE(fields[2]->chartRedrawWanted) << "only chart fields are redrawn";
    EXPECT_TRUE(ChartQueue().windows.empty());
    EXPECT_FALSE(ChartQueue().refresh_pending || ChartQueue().refresh_flushing);
}

TEST_F(ChartQueue_, QueueingAndClearingDuringAFlushAreIgnored) {
    add(first, FIELD_CHART, true);
    queue_during_flush = &second;
    QueueWindowRefresh(&first);
    // A null window adds nothing but starts the flush.
    QueueWindowRefresh(nullptr);
    EXPECT_EQ(redraws.size(), 1u);
    EXPECT_TRUE(ChartQueue().windows.empty());
    EXPECT_FALSE(ChartQueue().refresh_pending);
}

TEST_F(ChartQueue_, FlushingAnEmptyQueueClearsBothFlagsAndRedrawsNothing) {
    // The flag is raised by hand with no window queued; the flush still has to lower it.
    ChartQueue().refresh_pending = true;
    QueueWindowRefresh(nullptr);
    EXPECT_TRUE(redraws.empty());
    EXPECT_FALSE(ChartQueue().refresh_pending || ChartQueue().refresh_flushing);
    // Idle time with nothing queued does nothing at all.
    FlushPendingChartRefresh();
    EXPECT_TRUE(redraws.empty());
}

TEST_F(ChartQueue_, ClearEmptiesTheQueue) {
    QueueWindowRefresh(&first);
    ClearRefreshQueue();
    EXPECT_TRUE(ChartQueue().windows.empty());
    EXPECT_FALSE(ChartQueue().refresh_pending);
}

} // namespace
