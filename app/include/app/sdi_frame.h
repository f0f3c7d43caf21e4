// The single-document main frame. Start-up with the debug switch makes one the engine console:
// a small window with the console view, which receives the engine's output as posted
// messages and whose closing ends the program. The window layer makes one for a script
// window that asks for a frame of its own, with a text view as its client.
#pragma once

#include "platform/gui/frames.h"

#include <memory>

class CMerowndDoc;
class CMeroCmdView;
class WindowMenu;
struct CPR_WIN;

class CMeroSDIFrame : public FrameWindow {
public:
    // Variant 0: the console view as the client; 2: a client the window layer builds (mode
    // 41); 4: a dialog view, which the window layer gives; any other: a text view. A frame
    // with a record is that record's frame and shows its window menu.
    explicit CMeroSDIFrame(int variant = 0, CPR_WIN *record = nullptr, QWidget *owner = nullptr);
    ~CMeroSDIFrame() override;

    WindowHandle Handle() const { return handle(); }
    CMerowndDoc *Document() const { return document_.get(); }
    CMeroCmdView *ConsoleView() const { return console_view_; }
    // The document goes before the frame when the frame closes after the main window.
    void DropDocument();
    // The frame stays when its record goes (as the application's main window).
    void DetachRecord(CPR_WIN *record);
    CPR_WIN *Record() const { return record_; }
    // A window menu that is going away leaves the frame with no menu bar.
    void ForgetMenu(WindowMenu *menu);

    LResult WindowProc(MessageId message, WParam wparam, LParam lparam);

private:
    bool OnCreateClient();
    LResult OnEngineOutput(LParam text_block);
    void OnClose();
    void OnSize(int kind, int width, int height);
    void InstallWindowMenu();

    int variant_;
    CPR_WIN *record_;
    std::unique_ptr<CMerowndDoc> document_;
    CMeroCmdView *console_view_ = nullptr;
};

// With a non-zero flag: the console frame at the bottom right of the screen, shown, as the
// application's main window and the receiver of the engine's output. With 0: no console.
CMeroSDIFrame *CreateSDIFrame(int show);

// The engine's output hook: a copy of the text posted to the console, or 0 when no console
// exists (the text is then dropped).
int post_console_output(const char *text);
