#include "builtins/panel_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include <QWidget>

#include <algorithm>

namespace {

// While it lives the panel's view is the window's current one; the view before comes back.
class PanelViewCurrent {
public:
    PanelViewCurrent(CPR_WIN &w) : w_(w), previous_(w.view) { w.view = w.panelView; }
    ~PanelViewCurrent() { w_.view = previous_; }
    PanelViewCurrent(const PanelViewCurrent &) = delete;
    PanelViewCurrent &operator=(const PanelViewCurrent &) = delete;

private:
    CPR_WIN &w_;
    QWidget *previous_;
};

// Fields that follow the panel get the panel's room less their place: across the panel its
// size, along it the panel view's own extent.
void fit_panel_fields(CPR_WIN &w) {
    const bool across = w.panelSide == PANEL_SIDE_RIGHT || w.panelSide == PANEL_SIDE_LEFT;
    const int width = across ? w.panelSize : w.panelView->width();
    const int height = across ? w.panelView->height() : w.panelSize;
    for (CPR_FIELD *f = w.firstField; f; f = f->next) {
        if (!f->control || !f->box || !(f->style & FIELD_STYLE_AUTO_FIT)) continue;
        f->control->resize(std::max(0, width - f->box->x), std::max(0, height - f->box->y));
    }
}

// Without a panel the record's panel view is its main view.
bool has_panel_view(const CPR_WIN *w) {
    return w && w->panelView && w->panelView != w->activeView && w->panelView != w->inputView;
}

} // namespace

Symbol *bi_w_to_panel(Symbol *value, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!has_panel_view(w)) return NOSYM;
    int written = 0;
    {
        PanelViewCurrent current(*w);
        w->panelWriting = 1;
        written = w->WriteTo(value);
        // The write may have closed the window and taken its panel away.
        if (has_panel_view(w)) fit_panel_fields(*w);
        w->panelWriting = 0;
    }
    return logical_answer(written != 0);
}

Symbol *bi_w_from_panel(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!has_panel_view(w)) return NOSYM;
    PanelViewCurrent current(*w);
    return w->ReadFrom();
}

Symbol *bi_w_panel_resize(Symbol *size, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || value_type(size) != TYPE_INT) return MUSYM;
    w->ResizePanel(value_int(size));
    return YESSYM;
}

Symbol *bi_w_panel_show(Symbol *flag, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->kind == WINDOW_DIALOG) return NOSYM;
    w->ShowPanelPane(flag == YESSYM || is_logical_word(flag, "yes"));
    return YESSYM;
}
