#include "builtins/printing/print_job_builtins.h"

#include "app/canvas_view.h"
#include "app/merownd_app.h"
#include "app/printing/mero_preview_view.h"
#include "app/printing/mero_print.h"
#include "app/sdi_frame.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "fields/field_attributes.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"

#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

// The one print job of the program and how far it has come.
enum : int { JOB_NONE = 0, JOB_MADE = 1, JOB_STATUS_OPEN = 2, JOB_PRINTING = 3 };
struct PrintJobState {
    CMeroPrint *job = nullptr;
    int state = JOB_NONE;
};
PrintJobState print_job;

void drop_print_job() {
    delete print_job.job;
    print_job.job = nullptr;
    print_job.state = JOB_NONE;
}

bool is_open_window(const CPR_WIN *w) {
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (node->record == w) return !w->closed;
    return false;
}

constexpr int KIND_UNKNOWN = 0;
constexpr int KIND_NOT_SET = -1;

// The kind the style's "db_type" and "db_mode" ask for; KIND_NOT_SET without a "db_type",
// KIND_UNKNOWN for a pair outside the table.
int print_kind_of_style(Symbol *style) {
    Symbol *type = is_no_value(style) ? nullptr : GetSlotOrAttribute(style, "db_type", 1);
    if (!type || is_no_value(type)) return KIND_NOT_SET;
    Symbol *mode = GetSlotOrAttribute(style, "db_mode", 1);
    const char *modes[] = {"Design", "Data", "Form", "Index"};
    int column = -1;
    for (int i = 0; i < 4; ++i)
        if (mode && !is_no_value(mode) && text_is(mode, modes[i])) column = i;
    if (column < 0) return KIND_UNKNOWN;
    static constexpr int table_kinds[] = {PRINT_TABLE, PRINT_TABLE, PRINT_CANVAS, PRINT_INDEX};
    static constexpr int other_kinds[] = {PRINT_CANVAS, PRINT_TABLE, PRINT_CANVAS, KIND_UNKNOWN};
    if (text_is(type, "table")) return table_kinds[column];
    if (text_is(type, "query") || text_is(type, "view")) return other_kinds[column];
    return KIND_UNKNOWN;
}

// The first window sitting in its parent's frame with an active view: the window a text is
// printed or previewed in.
CPR_WIN *first_child_frame_window() {
    for (WindowListNode *node = WindowListHead; node; node = node->next) {
        CPR_WIN *w = node->record;
        if (!w->closed && w->frameRelation == FRAME_RELATION_IN_PARENT && w->activeView) return w;
    }
    return nullptr;
}

CPR_WIN *sdi_frame_window() {
    CMerowndApp *app = CMerowndApp::instance();
    CPR_WIN *w = app && app->sdi_frame ? app->sdi_frame->Record() : nullptr;
    return w && !w->closed ? w : nullptr;
}

CMeroCanvasView *canvas_view_of(CPR_WIN *w) {
    return w ? dynamic_cast<CMeroCanvasView *>(w->activeView) : nullptr;
}

// What a third argument of "w_print" asks: a command, a page, or neither.
struct PrintRequestArgument {
    const char *command = nullptr;
    int page = -1;
    bool valid = true;
};
PrintRequestArgument read_print_request(Symbol *v) {
    PrintRequestArgument request;
    if (const char *text = text_argument(v)) {
        request.command = text;
    } else if (value_type(v) == TYPE_INT) {
        if (value_int(v) >= 0)
            request.page = value_int(v);
        else
            request.command = "";
    } else {
        request.valid = false;
    }
    return request;
}

Symbol *run_print_command(CPR_WIN *w, Symbol *style, const char *command) {
    CMeroPrint *job = print_job.job;
    if (std::strcmp(command, "start_dialog") == 0) {
        if (print_job.state != JOB_MADE) return MUSYM;
        if (!job->m_frame) job->m_frame = w->frame;
        Symbol *answer = job->SetupPages();
        if (answer == NOSYM) drop_print_job();
        return answer;
    }
    if (std::strcmp(command, "start") == 0) {
        if (print_job.state == JOB_NONE || print_job.state == JOB_STATUS_OPEN) return MUSYM;
        // Between pages the status dialog and the document are open already: starting again
        // would throw away the pages printed.
        if (job->m_docStarted && job->StatusDialog()) {
            print_job.state = JOB_STATUS_OPEN;
            return YESSYM;
        }
        Symbol *answer = job->StartJob(w, style);
        if (answer == YESSYM) print_job.state = JOB_STATUS_OPEN;
        return answer;
    }
    if (std::strcmp(command, "end") == 0) {
        if (print_job.state == JOB_NONE) return MUSYM;
        // Pages the script was told failed do not hold back the ones that printed.
        job->m_failed = 0;
        if (print_job.state != JOB_MADE) job->EndJob(w);
        drop_print_job();
        return YESSYM;
    }
    return NOSYM;
}

Symbol *print_page(CPR_WIN *w, int kind, int page) {
    if (print_job.state == JOB_NONE || print_job.state == JOB_MADE) return MUSYM;
    CMeroPrint *job = print_job.job;
    PrintInfo &info = *job->m_printInfo;
    const int previous_page = info.currentPage;
    print_job.state = JOB_PRINTING;
    info.currentPage = page;
    info.continuePrinting = true;
    Symbol *answer = job->PrintPage(w, kind);
    if (answer == NOSYM) {
        info.currentPage = previous_page;
        job->UpdatePageNumber(previous_page);
        return NOSYM;
    }
    if (answer == KILLEXP_SYM) {
        // The windows the status dialog disabled come back before the job goes.
        job->EndJob(w);
        drop_print_job();
        return NOSYM;
    }
    return page == job->m_lastPage ? NOSYM : answer;
}

Symbol *run_print_job(CPR_WIN *w, int kind, Symbol *style, Symbol *request_value,
                      const char *text) {
    const PrintRequestArgument request = read_print_request(request_value);
    if (!request.valid) return NOSYM;
    // A job whose window closed cannot go on: its frame and views are gone, its document is
    // dropped.
    if (print_job.job && !is_open_window(print_job.job->m_window)) drop_print_job();
    const bool is_end = request.command && std::strcmp(request.command, "end") == 0;
    if (print_job.state == JOB_NONE && !print_job.job && !is_end && request.page < 0) {
        print_job.job = new CMeroPrint(w, style);
        print_job.job->m_kind = kind;
        if (kind == PRINT_TEXT && text) print_job.job->m_text = engine_text_copy(text);
        print_job.state = JOB_MADE;
    }
    CMeroPrint *job = print_job.job;
    if (job && job->m_window != w && job->m_kind != kind) return NOSYM;
    if (request.page >= 0) return print_page(w, kind, request.page);
    return run_print_command(w, style, request.command);
}

// The preview in the main application window's frame, or null when none shows there.
CMeroPreviewView *main_window_preview() {
    CPR_WIN *main = FindMainAppWindow();
    if (!main || !main->frame) return nullptr;
    const QList<QWidget *> children = main->frame->findChildren<QWidget *>();
    for (QWidget *child : children)
        if (auto *preview = dynamic_cast<CMeroPreviewView *>(child)) return preview;
    return nullptr;
}

// The preview draws the page as the job's current page, its bar and buttons following; a
// canvas page past the job's last page (or past the unknown count) shows that last page.
void show_preview_page(CMeroPrint *job, int page) {
    page = std::clamp(page, 1, job->m_lastPage > 0 ? job->m_lastPage : UNKNOWN_PAGE_COUNT);
    job->m_printInfo->currentPage = page;
    job->m_curPage = page;
    if (CMeroPreviewView *preview = main_window_preview()) {
        preview->SetCurrentPage(page, true);
        preview->repaint();
    }
}

// Sets the previewed page when it lies in the preview's range.
Symbol *turn_bounded_preview(CMeroPrint *job, int page) {
    if (page < 1 || page > job->m_lastPage) return NOSYM;
    show_preview_page(job, page);
    return YESSYM;
}

} // namespace

Symbol *bi_w_print(Symbol *command, Symbol *style, Symbol *target) {
    CPR_WIN *w = FindWindowRecord(target);
    int kind = PRINT_TEXT;
    const char *text = nullptr;
    if (w) {
        kind = print_kind_of_style(style);
        if (kind == KIND_UNKNOWN) return MUSYM;
        if (kind == KIND_NOT_SET) kind = w->activeView ? PRINT_CANVAS : w->printKind;
    } else {
        text = text_argument(target);
        if (!text) return MUSYM;
        w = first_child_frame_window();
        if (!w) w = sdi_frame_window();
        if (!w) return MUSYM;
        const char *name = get_symbol_name(target);
        w->printTargetName = name ? name : text;
    }
    w->printKind = kind;
    return run_print_job(w, kind, style, command, text);
}

Symbol *bi_w_print_preview(Symbol *style, Symbol *target) {
    CPR_WIN *w = FindWindowRecord(target);
    int kind = PRINT_TEXT;
    const char *text = nullptr;
    if (w) {
        if (!w->activeView) return NOSYM;
        kind = print_kind_of_style(style);
        if (kind == KIND_UNKNOWN) return MUSYM;
        if (kind == KIND_NOT_SET) kind = PRINT_CANVAS;
    } else {
        text = text_argument(target);
        if (!text) return NOSYM;
        w = first_child_frame_window();
        if (!w) return NOSYM;
    }
    CMeroCanvasView *view = canvas_view_of(w);
    if (!view) return NOSYM;
    w->printKind = kind;
    view->PrintPreview(text, style, kind);
    return YESSYM;
}

Symbol *bi_w_change_preview_page(Symbol *page_value, Symbol *target) {
    if (value_type(page_value) != TYPE_INT) return MUSYM;
    const int page = value_int(page_value);
    if (page == 0) return NOSYM;
    CPR_WIN *w = FindWindowRecord(target);
    if (!w) {
        if (!is_text_argument(target)) return NOSYM;
        CMeroCanvasView *view = canvas_view_of(first_child_frame_window());
        return view && view->m_printJob ? turn_bounded_preview(view->m_printJob, page) : NOSYM;
    }
    CMeroCanvasView *view = canvas_view_of(w);
    CMeroPrint *job = view ? view->m_printJob : nullptr;
    if (!job) return NOSYM;
    if (w->printKind == PRINT_CANVAS) {
        show_preview_page(job, page);
        return YESSYM;
    }
    if (w->printKind == PRINT_TABLE) return turn_bounded_preview(job, page);
    return NOSYM;
}
