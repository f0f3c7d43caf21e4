// Making the windows behind a window record: frames with their view, dialogs from templates,
// docked panels, and the default button and first focus of dialogs.
#pragma once

#include <cstdint>

class QWidget;
struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;

// The record whose windows are being made; views and child frames bind to it.
extern CPR_WIN *WindowBeingCreated;

// A canvas window made in design mode with a panel gets a splitter client: the main view and
// the panel view.
bool SplitsForPanel(const CPR_WIN &window);

// The application's main window; none until the first main frame or modal dialog takes it.
QWidget *ApplicationMainWindow();
void SetApplicationMainWindow(QWidget *window);

// What window creation needs of the view and field layers; without them a frame shows a plain
// view and a dialog's items stand without control objects (and each default says so once).
struct WindowCreationHooks {
    // The view of a frame's client area.
    QWidget *(*make_view)(CPR_WIN *window, QWidget *frame);
    // The field's control object bound to its dialog item.
    void (*attach_control)(CPR_FIELD *field, QWidget *dialog);
};
// The setters fill what the given table leaves empty with the reporting defaults.
void SetWindowCreationHooks(WindowCreationHooks hooks);
void CompleteWindowCreationHooks(WindowCreationHooks &hooks);

// What frame creation needs of the canvas layer: a canvas window's object list and current
// drawing style, and the definition's attributes applied to the window's page.
struct WindowCanvasHooks {
    void (*init_objects)(CPR_WIN *window);
    void (*apply_definition)(CPR_WIN *window, Symbol *definition);
};
void SetWindowCanvasHooks(WindowCanvasHooks hooks);
void CompleteWindowCanvasHooks(WindowCanvasHooks &hooks);

// The field and canvas layers take down what they made for a window (its fields, objects and
// drawing style) when its windows are destroyed.
using WindowContentsTeardown = void (*)(CPR_WIN *window);
void SetWindowContentsTeardown(WindowContentsTeardown teardown);
void TearDownWindowContents(CPR_WIN *window);
// The canvas layer lets go of what it keeps of a record (a queued repaint) as the record goes.
using WindowRecordRelease = void (*)(CPR_WIN *window);
void SetWindowRecordRelease(WindowRecordRelease release);
void ReleaseWindowRecord(CPR_WIN *window);
