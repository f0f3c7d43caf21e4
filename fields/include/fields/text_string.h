// The in-place editor of canvas texts: a borderless multi-line edit over the spot being typed
// on, with the edited object's justification, that grows with its text and keeps the edit
// rectangle or the edited object's height in step. Tab, Esc and the focus leaving end the
// editing; selection and undo-state changes are reported to the window's edit procedure.
// It belongs to no field and lives as a child of its edit window.
#pragma once

#include "platform/gui/draw_types.h"
#include "platform/gui/window.h"

#include <QObject>
#include <QRect>

#include <vector>

struct CPR_WIN;
struct GpkObject;
class QFontMetrics;
class QWidget;

class CTextString : public QObject {
public:
    // The object under text edit is hidden while the editor lives.
    explicit CTextString(CPR_WIN *owner);
    ~CTextString() override;
    CTextString(const CTextString &) = delete;
    CTextString &operator=(const CTextString &) = delete;

    // The edit window at the rectangle of the view's logical coordinates; false when it
    // could not be made.
    bool Create(const QRect &rect, QWidget *view);
    QWidget *widget() const { return widget_; }
    WindowHandle handle() const { return window_; }
    int childId() const { return childId_; }
    // The colour of the edited object's "fgc" style, 0 for none.
    ColorRef textColor() const { return textColor_; }

private:
    static LResult Procedure(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
    LResult OnChar(WParam character, LParam flags);
    void GrowForNewLine();
    void FitToText();
    // The extent of each line of the text, kept from one character to the next.
    const std::vector<int> &LineWidths(const QFontMetrics &metrics);
    // Reports a change of the selection's emptiness or of the undo state.
    void OnChange();
    void Resize(int width, int height);
    LResult CallBase(MessageId message, WParam wparam, LParam lparam);

    CPR_WIN *owner_;
    int childId_ = 0;
    GpkObject *hidden_; // the object under text edit at the start, not owned
    ColorRef textColor_ = 0;
    bool hadSelection_ = false;
    bool couldUndo_ = false;
    // A typed character reaches the edit after its message; the change that follows fits.
    bool fitPending_ = false;
    std::vector<int> lineWidths_;
    WindowHandle window_ = 0;
    QWidget *widget_ = nullptr;
    WindowProc kept_ = nullptr;
};

// Canvas editing's in-place editor is this one.
void InstallInPlaceTextEditor();
