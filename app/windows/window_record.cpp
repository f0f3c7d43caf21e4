// Construction and destruction of a window record, and the operations on its widgets that
// the list and the message delivery need: move and destroy.
#include "app/windows/cpr_win.h"

#include "app/mdi_frame.h"
#include "app/sdi_frame.h"
#include "app/windows/image_object.h"
#include "app/windows/int_range.h"
#include "app/windows/popup_menu.h"
#include "app/windows/window_create.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/frames.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {
void free_text(char *&text) {
    engine_free(text);
    text = nullptr;
}

// The widget that stands for the whole window: the dialog of dialog-kind windows, else the
// frame, else the view.
QWidget *outer_widget(const CPR_WIN &w) {
    if (w.kind == WINDOW_DIALOG && w.dialog) return w.dialog;
    return w.frame ? w.frame : w.view;
}
} // namespace

CPR_WIN::CPR_WIN() {
    layoutBox.reset(new LayoutBox(this));
    for (int i = 0; i < 3; ++i)
        mouseBindings[i].owner = this;
}

CPR_WIN::~CPR_WIN() {
    DeleteMenus();
    ForgetPopupMenuOf(this);
    free_text(pageBackgroundName);
    delete pageBackgroundImage;
    for (char **text :
         {&name, &label, &openProc, &mapProc, &unmapProc, &closeProc, &messageProc,
          &postMessageProc, &postEventProc, &editProc, &activateProc, &printProc, &mouseProc})
        free_text(*text);
    for (MouseBinding &binding : mouseBindings)
        for (char **text : {&binding.function, &binding.preFunction, &binding.helpText})
            free_text(*text);
    ReleaseEventArgs(this);
    ReleaseWindowRecord(this);
}

int CPR_WIN::Move(int x, int y) {
    if (closed) return 0;
    if (QWidget *outer = outer_widget(*this))
        outer->move(held_to_coordinate(std::int64_t(x)), held_to_coordinate(std::int64_t(y)));
    return 1;
}

int CPR_WIN::Notify(const char *procedure) {
    if (!procedure || !*procedure) return 1;
    return SendWindowMessage(this, 0, 0, procedure, 0, nullptr, nullptr) != 0;
}

void CPR_WIN::DestroyWindows() {
    TearDownWindowContents(this);
    for (DrawDCSlot &slot : dcSlots) {
        delete slot.context;
        slot = DrawDCSlot{};
    }
    drawSlotsInUse_.clear();
    // The application's main window outlives the record that made it; it only lets go of
    // the record. A floating docked panel's floating frame is its bar, which goes with it.
    bool keep_frame = !dialog && frame && (frameRelation & FRAME_RELATION_MAIN_WINDOW_BIT) &&
                      frame == ApplicationMainWindow();
    if (keep_frame) {
        if (auto *sdi = dynamic_cast<CMeroSDIFrame *>(frame)) sdi->DetachRecord(this);
        if (auto *mdi = dynamic_cast<CMeroMDIFrame *>(frame)) mdi->DetachRecord(this);
    }
    QWidget **widgets[] = {&dialog,    &frame, &view,      &activeView,
                           &panelView, &panel, &inputView, &statusBar};
    // A widget deleted with its parent drops out of the later deletes.
    std::vector<QPointer<QWidget>> alive;
    for (QWidget **widget : widgets)
        if (!(keep_frame && widget == &frame)) alive.emplace_back(*widget);
    for (QPointer<QWidget> &widget : alive)
        delete widget.data();
    for (QWidget **widget : widgets)
        *widget = nullptr;
    // The document of a child frame is made by window creation and goes with its frame.
    delete static_cast<Document *>(document);
    document = nullptr;
    DeleteMenus();
}

void CPR_WIN::DeleteMenus() {
    WindowMenu::Delete(menuBar);
    WindowMenu::Delete(spareMenu);
    menuBar = spareMenu = nullptr;
    for (MouseBinding &binding : mouseBindings) {
        WindowMenu::Delete(binding.menu);
        binding.menu = nullptr;
    }
}
