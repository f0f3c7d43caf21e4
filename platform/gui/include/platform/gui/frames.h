// Frames: a single-document frame and a multiple-document frame whose client area holds child
// frames. Frames are windows of the class they are made with. Their procedure sees WM_SIZE
// with the kind of the state (SIZE_RESTORED with the client size, SIZE_MINIMIZED,
// SIZE_MAXIMIZED) once per change, WM_CLOSE from the close box, and at child frames
// WM_MDIACTIVATE with wParam the child losing and lParam the child gaining activation (0 for
// none), sent first to the one losing it.
#pragma once

#include "platform/gui/window.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QWindowStateChangeEvent>

#include <functional>
#include <vector>

class QMdiArea;

// The show commands of ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// The view of a frame's client area has this child id.
constexpr int FIRST_PANE_ID = 0xE900;

// Answers whether the window was visible before; false for a stale handle.
bool ShowWindow(WindowHandle window, int show_command);
bool IsIconic(WindowHandle window);
bool IsZoomed(WindowHandle window);

// Delivers WM_SIZE for state changes that bring no resize, and no second one for those
// that do.
class SizeReporter {
public:
    void resized(const QWidget *widget);
    void state_changed(QWidget *widget, Qt::WindowStates old_state);

private:
    int reported_kind = -1;
};

// A window of the class it is attached with whose state changes reach its procedure.
template <typename Base> class ReportingWindow : public Base {
public:
    WindowHandle handle() const { return window; }

protected:
    template <typename... Args>
    explicit ReportingWindow(const char *window_class, Args... args) : Base(args...) {
        window = attach_window(this, window_class);
    }
    void resizeEvent(QResizeEvent *e) override {
        Base::resizeEvent(e);
        sizes.resized(this);
    }
    void changeEvent(QEvent *e) override {
        Base::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange)
            sizes.state_changed(this, static_cast<QWindowStateChangeEvent *>(e)->oldState());
    }

private:
    WindowHandle window = 0;
    SizeReporter sizes;
};

class FrameWindow : public ReportingWindow<QMainWindow> {
public:
    // A frame with an owner stays above it.
    explicit FrameWindow(const char *window_class, QWidget *owner = nullptr);
};

class ChildFrame : public ReportingWindow<QMdiSubWindow> {
public:
    explicit ChildFrame(const char *window_class);
};

class MdiFrame : public FrameWindow {
public:
    explicit MdiFrame(const char *window_class, QWidget *owner = nullptr);
    ~MdiFrame() override;
    QMdiArea *client() const { return area; }

    // The child is shown in the client area with the show command and activated.
    void add_child(ChildFrame *child, int show_command = SW_SHOWNORMAL);
    ChildFrame *active_child(bool *maximized = nullptr) const;
    std::vector<ChildFrame *> children() const;
    void activate(ChildFrame *child);
    void tile();
    void cascade();

private:
    void on_activated(QMdiSubWindow *now);

    QMdiArea *area;
    WindowHandle active = 0;
};

// A document: the data that one or more views show. Views made by a template join it.
class Document {
public:
    virtual ~Document() = default;
    QString title;
    // The first of its views that is still a window; 0 when none is.
    WindowHandle first_view() const;
    void add_view(WindowHandle view) { views.push_back(view); }

private:
    std::vector<WindowHandle> views;
};

// Stands for a document template: it makes the child frame of a document with its view.
struct DocumentTemplate {
    int resource_id = 0;
    const char *frame_class = WINDOW_CLASS;
    // Makes the view widget inside the frame; the template attaches it with view_class.
    std::function<QWidget *(Document &document, QWidget *frame)> make_view;
    const char *view_class = WINDOW_CLASS;

    // The frame titled with the document's title, its view (id FIRST_PANE_ID) sent
    // WM_INITIALUPDATE, shown in the MDI frame with the show command and activated.
    ChildFrame *open_frame(MdiFrame &frame, Document &document,
                           int show_command = SW_SHOWNORMAL) const;
};
