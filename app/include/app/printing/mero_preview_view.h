// The print preview: a window that takes the place of the main frame's client while it runs,
// with a bar of buttons on top, one page drawn by the print job's renderers and scaled to the
// zoom, and a scroll bar over the page range. Pages do not turn by themselves: Next,
// Previous, Print, Close and the scroll bar send "next", "prev", "print", "close" and
// "goto %d" to the message procedure of the application's main window, and the script sets
// the page (ChangePage).
#pragma once

#include "app/printing/mero_print.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class CMeroCanvasView;
class QPushButton;
class QScrollBar;

// Button ids of the bar, in its order.
enum : int {
    PREVIEW_PRINT = 58116,
    PREVIEW_SETUP = 105,
    PREVIEW_NEXT = 58114,
    PREVIEW_PREV = 58115,
    PREVIEW_TWO_PAGES = 58113,
    PREVIEW_ZOOM_IN = 58117,
    PREVIEW_ZOOM_OUT = 58118,
    PREVIEW_CLOSE = 58112,
};

// The record placed with its own frame and marked as the application's main window; null
// when none is open.
CPR_WIN *FindMainAppWindow();

class CMeroPreviewView : public QWidget {
public:
    CMeroPreviewView(CMeroCanvasView *view, CMeroPrint *job, QWidget *parent);

    // Prepares the pages with the print view; false when it refused.
    bool SetPrintView(CMeroCanvasView *view);
    void SetCurrentPage(int page, bool clear_ratios);
    // What the script's page change does: the job's page, and the page drawn again.
    void ChangePage(int page);

    void OnNextPage();
    void OnPrevPage();
    void OnPreviewPrint();
    void OnPreviewClose();
    void OnPrintSetup();
    void OnZoom(int step);
    // A scroll bar action (QAbstractSlider::SliderAction).
    void OnVScroll(int action);

    QPushButton *Button(int id) const;
    QScrollBar *PageBar() const { return pageBar_; }
    const PrintInfo &Info() const { return info_; }
    // The page as drawn for the preview, at the preview's resolution.
    QImage RenderPage();

    // The members of the preview.
    int m_unknownPageCount = 0;
    int m_nextSeen = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Sends the text to the main application window's message procedure: 0 for no, -1 when
    // there is no such window or procedure.
    int SendToMainWindow(const QString &text);
    QRect PageArea() const;

    CMeroCanvasView *view_ = nullptr;
    CMeroPrint *job_ = nullptr;
    PrintInfo info_;
    bool prepared_ = false;
    int zoom_ = 0; // 0 the whole page, then larger
    QWidget *bar_ = nullptr;
    QScrollBar *pageBar_ = nullptr;
    QPointer<QWidget> savedCentral_;
    friend class CMeroCanvasView;
};
