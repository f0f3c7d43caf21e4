// The protocol every native field control follows towards the field manager and the
// platform: a child id from the pool, the common field messages, taking over a dialog item,
// tooltips, canvas mouse dispatch, Esc as the parent's cancel command, all keys wanted inside
// dialogs, Tab and Enter moving through the form, and right presses offered to the context
// handler. Each control class derives from FieldControl and names the platform control it
// stands on; the object lives as a child of its control's widget.
#pragma once

#include "platform/gui/window.h"
#include "platform/gui/window_styles.h"

#include <QObject>
#include <QRect>
#include <QString>

struct CPR_FIELD;
struct Symbol;
class QWidget;

class FieldControl : public QObject {
public:
    // Takes a pool id unless the field already has a child id.
    explicit FieldControl(CPR_FIELD *field);
    // Gives the pool id back unless it is 0 or 1.
    ~FieldControl() override;
    FieldControl(const FieldControl &) = delete;
    FieldControl &operator=(const FieldControl &) = delete;

    // The control object of a control widget, or null.
    static FieldControl *Of(const QWidget *widget);

    // Makes the control's window at the rectangle in the parent; false when it failed.
    virtual bool Create(const char *label, const QRect &rect, QWidget *parent) = 0;
    // One field message; 1 when applied. Values other than char or text answer 0.
    virtual int HandleMessage(Symbol *value);
    // The control's state as a new temporary value; MUSYM when the class has none.
    virtual Symbol *ControlValue();
    // The item of that id in a dialog becomes this control's window; 0 when there is none.
    int AttachDlgItem(int id, QWidget *dialog);
    void AddToolTip();
    void RemoveToolTip();
    WindowProc *GetSuperWndProcAddr() { return &kept_; }

    CPR_FIELD *field() const { return field_; }
    int childId() const { return childId_; }
    QWidget *widget() const;
    WindowHandle handle() const { return window_; }
    // The field is going: the pool id goes back at once and the control answers nothing
    // more for the field. Classes that keep state beside the field release it first.
    virtual void Forget();

protected:
    // A dialog item was taken over: what Create sets up beyond making the window.
    virtual void OnDlgItemTaken() {}
    // The rule style: a visible child with clip-siblings and tab stop, not visible when the
    // field is hidden.
    WindowStyle ChildStyle(bool tab_stop) const;
    bool CreateWindow(const char *class_name, WindowStyle style, const QString &text,
                      const QRect &rect, QWidget *parent);
    // The default push button takes the dialog manager's OK id.
    void TakeDefaultId();
    // The verbs every control shares; -1 when the text is none of them.
    int HandleCommonVerb(const char *text);
    // Reports a user action as a field event; the procedure's answer reduced to 0, 1 or 2.
    int ReportFieldEvent(int x, int y);
    void SetLabel(const char *text);
    LResult CallBase(MessageId message, WParam wparam, LParam lparam);

    // The reflected notification of the control; non-zero when handled.
    virtual LResult OnChildNotify(int code);
    // Tab is swallowed and Enter runs the field's Enter key; the rest is the base's.
    virtual LResult OnChar(WParam character, LParam flags);
    // The shared handling, then a control on a dialog (not on a canvas) passes the character
    // on to the dialog for its own keys; the field may be gone after its Enter handling.
    LResult OnCharPassedToDialog(WParam character, LParam flags);
    void PostCharToParent(WParam character, LParam flags);
    // A key before the base sees it; true keeps it from the base. The check boxes and radio
    // buttons move within their group themselves, so that the toolkit's own arrow moves do
    // not follow.
    virtual bool OnKeyDown(int key) {
        (void)key;
        return false;
    }
    // Any message of the control's window before the shared handling; true when the class
    // handled it, with its answer in result.
    virtual bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) {
        (void)message, (void)wparam, (void)lparam, (void)result;
        return false;
    }
    // Whether Esc in the control posts Cancel to the parent.
    virtual bool CancelsOnEscape() const { return true; }
    // Focus changes of the control's window, after the base has seen them.
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}

private:
    static LResult ControlProcedure(WindowHandle window, MessageId message, WParam wparam,
                                    LParam lparam);
    static bool PreTranslate(WindowHandle window, const Msg &message);
    void TakeOver(WindowHandle window);

    CPR_FIELD *field_;
    int childId_ = 0;
    bool pooled_ = false;
    WindowHandle window_ = 0;
    QWidget *widget_ = nullptr;
    WindowProc kept_ = nullptr;
};
