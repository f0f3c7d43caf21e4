// Window creation: the record's definition is read, then the frame, dialog or docked panel
// its kind asks for is made, with its status bar, and the open procedure is asked.
#include "app/windows/window_create.h"

#include "app/canvas_view.h"
#include "app/id_pools.h"
#include "app/mdi_child_frame.h"
#include "app/mdi_frame.h"
#include "app/mero_dialog.h"
#include "app/mero_modeless_dialog.h"
#include "app/merownd_app.h"
#include "app/merownd_doc.h"
#include "app/merownd_template.h"
#include "app/sdi_frame.h"
#include "app/windows/cpr_win.h"
#include "app/windows/dialog_items.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "app/windows/window_definition.h"
#include "app/windows/window_frames.h"
#include "app/windows/window_list.h"
#include "app/windows/window_menu.h"
#include "engine/script_values.h"
#include "platform/base/hook_defaults.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include "engine/abort.h"
#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/fonts.h"
#include "platform/gui/frames.h"

#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QPointer>
#include <QRect>

#include <algorithm>
#include <cstring>
#include <string>

CPR_WIN *WindowBeingCreated = nullptr;

namespace {

// The main window while no application object exists (tests of the window layer).
QPointer<QWidget> shell_main_window;
WindowCreationHooks creation_hooks = Completed(WindowCreationHooks{}, CompleteWindowCreationHooks);
WindowCanvasHooks canvas_hooks = Completed(WindowCanvasHooks{}, CompleteWindowCanvasHooks);
WindowContentsTeardown contents_teardown =
    WithDefault<"WindowContentsTeardown">(WindowContentsTeardown{});
WindowRecordRelease record_release = WithDefault<"WindowRecordRelease">(WindowRecordRelease{});
// Whether the parent frame's active child was maximised when a child frame was made.
bool parent_child_maximized = false;
// The caption a dialog with a caption font draws itself, until its initialisation takes it.
std::string dialog_caption_text;

constexpr std::int32_t RELATION_OWN = 0, RELATION_MDI = 1, RELATION_CHILD = 2, RELATION_APP = 0x400,
                       RELATION_MAIN_MDI = 0x401;
constexpr WindowStyle DIALOG_BASE_STYLE = 0x84000040;
constexpr WindowStyle DOCKED_PANEL_TEMPLATE_STYLE = 0x04000040;
constexpr WindowStyle CAPTION_AND_SYSTEM_MENU = 0xC80000;
constexpr const char *DEFAULT_DIALOG_FACE = "MS Sans Serif";
// Fields of these types never take the first focus.
constexpr std::int32_t UNFOCUSABLE_TYPES[] = {0, 8, 11, 13, 16, 17, 18, 23, 24};

QString window_text(const char *text) {
    return ansi_to_qstring(text ? text : "");
}

void take_label(CPR_WIN &w, QWidget *into) {
    into->setWindowTitle(window_text(w.label));
    into->setWindowIcon(WindowIcon(w.largeIcon));
    engine_free(w.label);
    w.label = nullptr;
}

void place(QWidget *widget, const std::int32_t *rect) {
    widget->move(held_to_coordinate(std::int64_t(rect[0])),
                 held_to_coordinate(std::int64_t(rect[1])));
    const std::int64_t width = std::int64_t(rect[2]) - rect[0];
    widget->resize(std::max(1, held_to_extent(width)),
                   std::max(1, held_window_height(width, std::int64_t(rect[3]) - rect[1])));
}

QWidget *make_view(CPR_WIN &w, QWidget *frame) {
    return creation_hooks.make_view(&w, frame);
}

void bind_view(CPR_WIN &w, QWidget *view) {
    w.view = w.activeView = w.panelView = w.inputView = view;
}

void apply_title_font(const CPR_WIN &w, QWidget *widget) {
    if (const Font *font = w.layoutBox->titleBarFont) widget->setFont(font->qfont);
}

// An own frame of the window; it keeps the window's kind, and a canvas window's view is
// made here as its client.
FrameWindow *make_own_frame(CPR_WIN &w, const std::int32_t *rect, QWidget *owner) {
    WindowBeingCreated = &w;
    auto *frame = new CMeroSDIFrame(w.kind, &w, owner);
    apply_title_font(w, frame);
    take_label(w, frame);
    place(frame, rect);
    QWidget *view = frame->centralWidget();
    if (!view && SplitsForPanel(w)) {
        w.CreatePanelSplitter(frame);
        return frame;
    }
    if (!view) {
        view = make_view(w, frame);
        frame->setCentralWidget(view);
    }
    bind_view(w, view);
    return frame;
}

MdiFrame *make_mdi_frame(CPR_WIN &w, const std::int32_t *rect, QWidget *owner) {
    auto *frame = new CMeroMDIFrame(&w, owner);
    frame->setWindowTitle(window_text(w.label));
    frame->setWindowIcon(WindowIcon(w.largeIcon));
    place(frame, rect);
    return frame;
}

QWidget *own_frame_owner(const CPR_WIN &w) {
    if (!w.parentWindow) return ApplicationMainWindow();
    return w.parentWindow->kind == WINDOW_DIALOG ? w.parentWindow->dialog : w.parentWindow->frame;
}

// A child frame in the parent's frame window, made by the document template of the
// window's kind; it enters the parent's client area when the window is activated.
QWidget *make_child_frame(CPR_WIN &w) {
    auto *parent = w.parentWindow ? dynamic_cast<CMeroMDIFrame *>(w.parentWindow->frame) : nullptr;
    if (!parent) return nullptr;
    auto *document = new CMerowndDoc;
    document->record = &w;
    document->title = window_text(w.label);
    w.document = document;
    WindowBeingCreated = &w;
    parent->active_child(&parent_child_maximized);
    const CMeroTemplate &kind_template =
        w.kind == WINDOW_CANVAS ? CanvasTemplate() : TextTemplate();
    CMeroMDIChildFrame *child = kind_template.CreateNewFrame(document, parent);
    if (child) child->setWindowIcon(WindowIcon(w.largeIcon));
    if (child && !SplitsForPanel(w)) {
        bind_view(w, child->View());
        if (w.panel) w.panelView = w.panel;
    }
    return child;
}

// What the template needs of a field: its settings and its place in the field's box.
TemplateField template_field(const CPR_FIELD &field) {
    TemplateField item;
    item.type = field.type;
    item.hidden = field.hidden != 0;
    item.multiLine = field.multiLine != 0;
    item.horizontalScrolling = field.horizontalScrolling != 0;
    item.readOnly = field.readOnly != 0;
    item.password = field.password != 0;
    item.sortedList = field.listStyle == 2;
    item.comboStyle = field.style & FIELD_STYLE_COMBO_MASK;
    // A field that shows no value yet shows its label.
    if (const char *text = char_or_text_of(field.value.get()))
        item.valueText = text;
    else if (field.caption)
        item.valueText = field.caption.get();
    std::int32_t rect[4];
    field.box->GetRect(rect);
    item.x = rect[0];
    item.y = rect[1];
    item.width = rect[2] - rect[0];
    item.height = rect[3] - rect[1];
    item.charWidth = field.box->charWidth;
    return item;
}

// The template of the window's fields; a layout in pixels gets no items.
std::vector<std::uint8_t> build_template(CPR_WIN &w, const std::int32_t *rect, WindowStyle style,
                                         const std::string &title, const std::string &face) {
    std::vector<CPR_FIELD *> described;
    std::vector<TemplateField> items;
    if (w.layoutBox->scale != SCALE_PIXEL) {
        LayoutDialogFields(&w);
        // Tab fields first, as they were laid out: the fields of their pages stand over them.
        for (bool tabs : {true, false})
            for (CPR_FIELD *field = w.firstField; field; field = field->next)
                if (field->box && (field->type == FIELD_TABS) == tabs) {
                    items.push_back(template_field(*field));
                    described.push_back(field);
                }
    }
    TemplateHeader header{{rect[0], rect[1], rect[2], rect[3]}, title, style, 0, face, 8};
    std::vector<std::uint8_t> block = BuildDialogTemplate(items, header);
    for (std::size_t i = 0; i < items.size(); ++i) {
        described[i]->childId = items[i].childId;
        described[i]->captionId = items[i].captionId;
    }
    return block;
}

bool dialog_procedure(WindowHandle dialog, MessageId message, WParam wparam, LParam lparam) {
    if (message != WM_INITDIALOG)
        return CMeroDialog::Procedure(dialog, message, wparam, lparam) ||
               CMeroModelessDialog::ContentProcedure(dialog, message, wparam, lparam);
    CPR_WIN *w = WindowBeingCreated;
    if (!w) return false;
    QWidget *widget = widget_of(dialog);
    w->dialog = widget;
    bind_view(*w, widget);
    if (w->subtype == SUBTYPE_MODAL_DIALOG && !ApplicationMainWindow())
        SetApplicationMainWindow(widget);
    if (w->subtype == SUBTYPE_DOCKED_PANEL) return false;
    auto *form = new CMeroDialog(widget, w);
    if (!dialog_caption_text.empty()) {
        form->m_captionFont = w->layoutBox->titleBarFont;
        form->m_captionText = window_text(dialog_caption_text.c_str());
        widget->setWindowTitle(form->m_captionText);
    }
    canvas_hooks.apply_definition(w, w->scriptObject);
    w->AttachDialogControls();
    form->OnInitDialog();
    // The focus is the window's own choice.
    return false;
}

bool is_modal_dialog_widget(const QWidget *widget) {
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (node->record->dialog == widget && node->record->subtype == SUBTYPE_MODAL_DIALOG)
            return true;
    return false;
}

CPR_FIELD *field_named(const CPR_WIN &w, Symbol *name) {
    const char *text = char_or_text_of(name);
    if (!text) return nullptr;
    for (CPR_FIELD *field = w.firstField; field; field = field->next)
        if (field->object && std::strcmp(get_symbol_name(field->object), text) == 0) return field;
    return nullptr;
}

bool takes_focus(const CPR_FIELD *field) {
    return field->control && std::find(std::begin(UNFOCUSABLE_TYPES), std::end(UNFOCUSABLE_TYPES),
                                       field->type) == std::end(UNFOCUSABLE_TYPES);
}

void post_focus(CPR_FIELD *field) {
    WindowHandle control = handle_of(field->control);
    PostMessage(control, WM_ACTIVATE, 1, 0);
    PostMessage(control, WM_SETFOCUS, 0, 0);
}

void activate_in_parent(CPR_WIN &w) {
    auto *child = dynamic_cast<CMeroMDIChildFrame *>(w.frame);
    auto *parent = w.parentWindow ? dynamic_cast<MdiFrame *>(w.parentWindow->frame) : nullptr;
    if (!child || !parent) return;
    // The views of a splitter had their initial update when it was made.
    if (QWidget *view = child->View(); view && !SplitsForPanel(w))
        SendMessage(handle_of(view), WM_INITIALUPDATE, 0, 0);
    // Showing the child reports its first size into the layout box, so the place the
    // definition asks for is taken before.
    const LayoutBox &box = *w.layoutBox;
    const QRect asked(box.x, box.y, held_to_extent(std::int64_t(box.width)),
                      held_window_height(box.width, box.height));
    bool sized = asked.width() > 1 && asked.height() > 1;
    parent->add_child(child, SW_SHOWNORMAL);
    if (sized) {
        child->setGeometry(asked);
    } else {
        // Without a size of its own a child takes most of the client area, as a cascade would.
        QSize area = parent->client()->size();
        child->resize(area.width() * 3 / 4, area.height() * 3 / 4);
    }
    if (parent_child_maximized) ShowWindow(child->handle(), SW_SHOWMAXIMIZED);
    parent->activate(child);
}
} // namespace

bool SplitsForPanel(const CPR_WIN &window) {
    return window.kind == WINDOW_CANVAS && window.mode == MODE_DESIGN && window.panelSize != 0;
}

QWidget *ApplicationMainWindow() {
    if (CMerowndApp *app = CMerowndApp::instance()) return app->main_window;
    return shell_main_window;
}

void SetApplicationMainWindow(QWidget *window) {
    if (CMerowndApp *app = CMerowndApp::instance())
        app->main_window = window;
    else
        shell_main_window = window;
}

// Until another view layer installs its own, a frame shows the canvas view: a real view,
// so nothing is reported.
QWidget *plain_canvas_view(CPR_WIN *w, QWidget *frame) {
    return new CMeroCanvasView(static_cast<CMerowndDoc *>(w->document), frame);
}

void CompleteWindowCreationHooks(WindowCreationHooks &hooks) {
    if (!hooks.make_view) hooks.make_view = plain_canvas_view;
    FillMissingHook<"WindowCreationHooks.attach_control">(hooks.attach_control);
}

void CompleteWindowCanvasHooks(WindowCanvasHooks &hooks) {
    FillMissingHook<"WindowCanvasHooks.init_objects">(hooks.init_objects);
    FillMissingHook<"WindowCanvasHooks.apply_definition">(hooks.apply_definition);
}

void SetWindowCreationHooks(WindowCreationHooks hooks) {
    creation_hooks = Completed(hooks, CompleteWindowCreationHooks);
}

void SetWindowCanvasHooks(WindowCanvasHooks hooks) {
    canvas_hooks = Completed(hooks, CompleteWindowCanvasHooks);
}

void SetWindowContentsTeardown(WindowContentsTeardown teardown) {
    contents_teardown = WithDefault<"WindowContentsTeardown">(teardown);
}

void TearDownWindowContents(CPR_WIN *window) {
    contents_teardown(window);
}

void SetWindowRecordRelease(WindowRecordRelease release) {
    record_release = WithDefault<"WindowRecordRelease">(release);
}

void ReleaseWindowRecord(CPR_WIN *window) {
    record_release(window);
}

int CPR_WIN::Create(Symbol *definition) {
    if (closed) return 0;
    std::fill(std::begin(reserved207), std::end(reserved207), 0);
    reserved207[0] = 1;
    // A definition the engine refuses ends the script; the record it was filling goes with
    // it, since a listed record would answer the next open as if the window stood.
    try {
        ReadWindowDefinition(definition, this);
    } catch (const ScriptAbort &) {
        closed = 1;
        throw;
    }
    std::int32_t rect[4];
    layoutBox->GetRect(rect);
    int created;
    if (kind == WINDOW_DIALOG && subtype == SUBTYPE_DOCKED_PANEL) {
        created = CreateDockedPanel(rect);
        if (created) AttachDialogControls();
        if (created && view) RegisterDialogTooltips(this, view);
    } else if (kind == WINDOW_DIALOG) {
        CalcFrameSize(rect, 1);
        created = CreateDialogWindow(rect);
    } else {
        created = CreateFrameWindow(rect, definition);
    }
    WindowBeingCreated = nullptr;
    // No window came of it: the record is closed, so opening it answers no.
    if (!created) {
        closed = 1;
        return 0;
    }
    statusBar = nullptr;
    Symbol *bar = KelGetAttr(definition, "status_bar");
    if (!is_no_value(bar)) CreateStatusBar(bar);
    if (kind != WINDOW_DIALOG && Notify(openProc) && frameRelation == RELATION_CHILD)
        activate_in_parent(*this);
    if (kind == WINDOW_CANVAS && mode == MODE_INPUT) activeView = inputView;
    return 1;
}

int CPR_WIN::CreateFrameWindow(const std::int32_t *rect, Symbol *definition) {
    if (menuBar) menuBar->Build(1);
    bool first_main = !ApplicationMainWindow();
    switch (frameRelation) {
    case RELATION_CHILD:
        frame = make_child_frame(*this);
        break;
    case RELATION_OWN:
        frame = make_own_frame(*this, rect, own_frame_owner(*this));
        break;
    case RELATION_APP:
        frame = make_own_frame(*this, rect, first_main ? nullptr : own_frame_owner(*this));
        break;
    case RELATION_MDI:
        frame = make_mdi_frame(*this, rect, ApplicationMainWindow());
        break;
    case RELATION_MAIN_MDI:
        frame = make_mdi_frame(*this, rect, ApplicationMainWindow());
        break;
    default:
        break;
    }
    if (first_main && frame && (frameRelation & RELATION_APP)) {
        SetApplicationMainWindow(frame);
        CreateSDIFrame(0);
    }
    if (!frame) return 0;
    if (kind == WINDOW_CANVAS && !panelHasFields) canvas_hooks.init_objects(this);
    canvas_hooks.apply_definition(this, definition);
    return 1;
}

int CPR_WIN::CreateDialogWindow(const std::int32_t *rect) {
    bool modal = subtype == SUBTYPE_MODAL_DIALOG;
    WindowStyle style = DIALOG_BASE_STYLE | DS_MODALFRAME;
    layoutBox->width = rect[2] - rect[0];
    layoutBox->height = rect[3] - rect[1];
    if (label) style |= CAPTION_AND_SYSTEM_MENU;

    const char *spec = layoutBox->titleBarFontSpec;
    const char *hash = spec ? std::strchr(spec, '#') : nullptr;
    std::string face = hash ? std::string(spec, hash) : DEFAULT_DIALOG_FACE;
    std::string title = label ? label : "";
    dialog_caption_text = hash ? title : std::string();
    if (hash) {
        title.clear();
        engine_free(label);
        label = nullptr;
    }
    std::vector<std::uint8_t> block = build_template(*this, rect, style, title, face);

    QWidget *owner = ApplicationMainWindow();
    if (parentWindow) {
        QWidget *first = modal ? parentWindow->dialog : parentWindow->frame;
        QWidget *second = modal ? parentWindow->frame : parentWindow->dialog;
        owner = first ? first : second ? second : ApplicationMainWindow();
    }
    WindowHandle owner_handle = owner ? nearest_handle(owner) : 0;
    WindowBeingCreated = this;
    if (!modal) {
        CreateDialogIndirect(block.data(), block.size(), owner_handle, dialog_procedure);
        return dialog ? 1 : 0;
    }
    QPointer<QWidget> was_active = QApplication::activeWindow();
    bool became_main = false;
    // The owner chain is disabled once the dialog exists, inside the run.
    struct ChainGuard {
        QWidget *owner;
        ~ChainGuard() { EnableOwnerChain(owner, 1); }
    } guard{owner};
    if (owner) EnableOwnerChain(owner, 0);
    if (!ApplicationMainWindow()) became_main = true;
    DialogBoxIndirect(block.data(), block.size(), owner_handle, dialog_procedure);
    // A dialog that stood in as the main window is gone now.
    if (became_main) SetApplicationMainWindow(nullptr);
    // The dialog is gone once the run ended.
    for (QWidget **widget : {&dialog, &view, &activeView, &panelView, &inputView})
        *widget = nullptr;
    if (was_active) was_active->setFocus();
    return 1;
}

void CPR_WIN::EnableOwnerChain(QWidget *window, int enable) {
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (is_modal_dialog_widget(w)) break;
        WindowHandle handle = nearest_handle(w);
        SendMessage(handle, WM_NCACTIVATE, 1, 0);
        EnableWindow(handle, enable != 0);
    }
}

int CPR_WIN::CreateDockedPanel(const std::int32_t *rect) {
    QWidget *owner = ApplicationMainWindow();
    if (parentWindow) owner = parentWindow->frame ? parentWindow->frame : parentWindow->dialog;
    auto *frame_owner = qobject_cast<QMainWindow *>(owner);
    if (!frame_owner) return 0;
    std::vector<std::uint8_t> block = build_template(
        *this, rect, DOCKED_PANEL_TEMPLATE_STYLE | WS_CHILD, "", DEFAULT_DIALOG_FACE);
    Symbol *definition = scriptObject;
    BarStyle style = DockedPanelStyle(KelGetAttr(definition, "dock_location"));
    if (PaneStatusBar *status =
            dynamic_cast<PaneStatusBar *>(parentWindow ? parentWindow->statusBar : nullptr))
        status->updateGeometry();
    WindowBeingCreated = this;
    WindowHandle content = CreateDialogIndirect(block.data(), block.size(),
                                                nearest_handle(frame_owner), dialog_procedure);
    QWidget *content_widget = widget_of(content);
    if (!content_widget) return 0;
    auto *bar = new CMeroModelessDialog(this, frame_owner, content_widget, style);
    if (is_logical_word(KelGetAttr(definition, "fixed"), "yes")) {
        bar->m_fixed = 1;
        bar->set_fixed(true);
    }
    Qt::DockWidgetArea side = AutoDockArea(char_or_text_of(KelGetAttr(definition, "auto_dock")));
    if (!bar->dockable() || side == Qt::NoDockWidgetArea || !bar->dock_at(side))
        bar->float_at(QPoint(layoutBox->x, layoutBox->y));
    if (layoutBox->scale == SCALE_PIXEL)
        content_widget->resize(held_to_extent(std::int64_t(layoutBox->width)),
                               held_window_height(layoutBox->width, layoutBox->height));
    // A docked bar keeps the breadth of its dialog.
    if (!bar->isFloating()) {
        Qt::DockWidgetArea at = frame_owner->dockWidgetArea(bar);
        bool across = at == Qt::LeftDockWidgetArea || at == Qt::RightDockWidgetArea;
        frame_owner->resizeDocks({bar},
                                 {across ? content_widget->width() : content_widget->height()},
                                 across ? Qt::Horizontal : Qt::Vertical);
    }
    if (label) {
        apply_title_font(*this, bar);
        bar->setWindowTitle(window_text(label));
    }
    dialog = bar;
    bind_view(*this, content_widget);
    canvas_hooks.apply_definition(this, definition);
    bar->OnCreate();
    return 1;
}

int CPR_WIN::AttachDialogControls() {
    QWidget *target = subtype == SUBTYPE_DOCKED_PANEL && view ? view : dialog;
    if (!target) return 1;
    if (label) {
        target->setWindowTitle(window_text(label));
        if (dialog != target) dialog->setWindowTitle(window_text(label));
    }
    if (layoutBox->scale != SCALE_PIXEL)
        for (CPR_FIELD *field = firstField; field; field = field->next)
            creation_hooks.attach_control(field, target);
    if (subtype != SUBTYPE_DOCKED_PANEL) {
        FocusDefaultControls();
        Show();
    }
    return 1;
}

int CPR_WIN::FocusDefaultControls() {
    if (CPR_FIELD *button = field_named(*this, defaultButton); button && button->control) {
        WindowHandle control = handle_of(button->control);
        SendMessage(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
        if (kind == WINDOW_DIALOG) {
            int id = GetDlgCtrlID(control);
            if (id != 0 && id != 1) FreeControlId(std::uint16_t(id));
            SetDlgCtrlID(control, 1);
        }
    }
    if (defaultFocus) {
        CPR_FIELD *focus = field_named(*this, defaultFocus);
        defaultFocus = nullptr;
        if (focus && takes_focus(focus)) post_focus(focus);
        return 1;
    }
    for (CPR_FIELD *field = firstField; field; field = field->next)
        if (takes_focus(field)) {
            post_focus(field);
            break;
        }
    return 1;
}
