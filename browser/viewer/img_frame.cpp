/*
 * Runs the image viewer window, of which g_viewer holds the current one. Install gives the browser
 * its entry points; ShowImage creates the window on demand and passes each file through ShowFile
 * to the view. Signals from the view bring back pane texts, the title, failed loads and what to do
 * after an animation has stopped. Window place and tool settings are read at the first showing and
 * written on closing.
 */
#include "browser/viewer/img_frame.h"

#include "browser/document/browser_settings.h"
#include "browser/document/browser_utilities.h"
#include "browser/util/work_area.h"
#include "browser/viewer/img_view.h"
#include "browser/viewer/tools_dialog_bar.h"
#include "browser/viewer/viewer_strings.h"
#include "platform/base/registry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include <cstdint>

namespace {

constexpr int kPaneWidths[CImgFrame::kPaneCount] = {0, 340, 90, 80}; // pane 0 stretches
// QRect counts the second corner as inside, so this is 400 by 400 pixels.
constexpr QRect kDefaultRect(QPoint(100, 100), QPoint(499, 499));
constexpr int kHelpCommand = 15;
constexpr int kHelpTopic = 15;

// Does not own the window, which deletes itself after closing. It is null while no viewer is open.
CImgFrame *g_viewer = nullptr;

int ReadValue(const char *name, int fallback) {
    std::uint32_t value = 0;
    return registry_read_dword(RegistryRoot::current_user, CImgFrame::kRegistryKey, name, value)
               ? int(value)
               : fallback;
}

// A negative value survives the trip: -8 is stored as 4294967288 and ReadValue's cast turns it
// back into -8.
void WriteValue(const char *name, int value) {
    registry_write_dword(RegistryRoot::current_user, CImgFrame::kRegistryKey, name,
                         std::uint32_t(value));
}

} // namespace

CImgFrame::CImgFrame() : m_view(new CImgView(this)), m_toolsBar(new ToolsDialogBar(m_view, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    for (int pane = 0; pane < kPaneCount; ++pane) {
        auto *label = new QLabel(this);
        // A narrow window cuts the panes' texts short instead of laying them over each other.
        label->setMinimumWidth(1);
        if (pane == 0) {
            statusBar()->addWidget(label, 1);
        } else {
            label->setMaximumWidth(kPaneWidths[pane]);
            statusBar()->addPermanentWidget(label);
        }
        m_panes[std::size_t(pane)] = label;
    }
    addToolBar(Qt::LeftToolBarArea, m_toolsBar);
    setCentralWidget(m_view);
    m_view->SetToolsBar(m_toolsBar);
    connect(m_view, &CImgView::paneChanged, this, [this](int pane, const QString &text) {
        m_panes.at(std::size_t(pane))->setText(text);
    });
    // The view has told the user; a window whose file cannot be shown goes away.
    connect(m_view, &CImgView::loadFailed, this, &QWidget::close);
    connect(m_view, &CImgView::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_view, &CImgView::stopFollowUp, this, &CImgFrame::CarryOutStopFollowUp);
    // A dropped file is shown as one the browser opens.
    connect(m_view, &CImgView::fileDropped, this, &CImgFrame::ShowFile);
}

// Runs when the view reports that an animation has stopped. A value that matches no branch leaves
// the window as it is.
void CImgFrame::CarryOutStopFollowUp(int follow_up) {
    // The empty path makes ShowFile take m_pendingPath, stored there while the animation was still
    // playing.
    if (follow_up == STOP_SHOW_PENDING)
        ShowFile(QString());
    else if (follow_up == STOP_PREVIOUS)
        m_toolsBar->OnCommand(ToolsDialogBar::ID_PREVIOUS);
    else if (follow_up == STOP_NEXT)
        m_toolsBar->OnCommand(ToolsDialogBar::ID_NEXT);
    else if (follow_up == STOP_CLOSE)
        close();
}

CImgFrame::~CImgFrame() {
    // Deletion comes some time after closing, and a new viewer may exist by then; its pointer must
    // not be cleared here.
    if (g_viewer == this) g_viewer = nullptr;
}

CImgFrame *CImgFrame::Viewer() {
    return g_viewer;
}

void CImgFrame::Install() {
    BrowserApplicationHooks().showImage = [](CImgViewerIterator *iterator,
                                             const std::string &path) {
        return ShowImage(iterator, QString::fromStdString(path));
    };
    BrowserApplicationHooks().closeViewer = &CImgFrame::CloseViewer;
}

bool CImgFrame::ShowImage(CImgViewerIterator *iterator, const QString &path) {
    if (!g_viewer) {
        g_viewer = new CImgFrame;
        BrowserApplicationHooks().closeViewer = &CImgFrame::CloseViewer;
    }
    // Each request may bring another iterator, so the window and its tool bar get it before the
    // file is shown.
    g_viewer->m_iterator = iterator;
    g_viewer->m_toolsBar->SetIterator(iterator);
    return g_viewer->ShowFile(path) != 0;
}

void CImgFrame::CloseViewer() {
    if (g_viewer) g_viewer->close();
}

QString CImgFrame::PaneText(int pane) const {
    return m_panes.at(std::size_t(pane))->text();
}

// A stored Left of 100 and Right of 500 give a rectangle from 100 to 499, 400 wide. A single
// missing value falls back to the matching edge of the default. The result is then moved into the
// work area, in case the screen has changed since it was saved.
QRect CImgFrame::ReadWindowRect() {
    QRect rect = kDefaultRect;
    if (registry_key_exists(RegistryRoot::current_user, kRegistryKey)) {
        // Right and bottom are the first pixels outside.
        const int right = ReadValue("Right", rect.right() + 1);
        const int left = ReadValue("Left", rect.left());
        const int bottom = ReadValue("Bottom", rect.bottom() + 1);
        const int top = ReadValue("Top", rect.top());
        rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return MoveIntoWorkArea(rect, theBrowserApp().GetMonitorWorkArea());
}

// Returns 0 only if the file could not be opened; 1 can also mean that it waits for an animation
// to stop.
int CImgFrame::ShowFile(const QString &path) {
    CBrowserApp &app = theBrowserApp();
    // closeEvent leaves this flag at 1, and a load started with it set would give up at once.
    app.m_viewerCancel = 0;
    const QString prefix = CBrowserApp::LoadBrowserString(kViewerCaption);
    // The file asked for while an animation plays is shown once it has stopped.
    if (m_view->IsPlaying()) {
        if (!path.isEmpty()) m_pendingPath = path;
        m_view->RequestStop(STOP_SHOW_PENDING);
        return 1;
    }
    // An empty path stands for the file remembered last.
    const QString shown = path.isEmpty() ? m_pendingPath : path;
    m_view->SetBaseTitle(prefix + QStringLiteral(" - ") + shown);
    m_pendingPath = shown;
    if (m_windowShown) {
        show();
        raise();
        activateWindow();
        return m_view->OpenFile(shown);
    }
    m_windowShown = true;
    // Only the first file of a window gets this far, so later files keep the place and the tool
    // the user has chosen.
    const int tool = ReadValue("Style", TOOL_PAN);
    const bool fitted = ReadValue("Fitted", 0) == 1;
    setGeometry(ReadWindowRect());
    if (app.m_viewerPosition != 0 || ReadValue("Maximized", 0) == 1)
        showMaximized();
    else
        show();
    m_view->SetTool(tool);
    // Has to come before OpenFile, which looks at the fit setting when it lays out the picture.
    if (fitted) m_view->SetFitChecked(true);
    m_toolsBar->UpdateButtons();
    if (!m_view->OpenFile(shown)) {
        // A window whose first file fails is closed again rather than left empty.
        close();
        return 0;
    }
    return 1;
}

void CImgFrame::closeEvent(QCloseEvent *event) {
    // Refused outright while the view is busy. No follow-up is stored, so the close has to be
    // asked for again.
    if (m_view->IsBusy()) return event->ignore();
    // A playing animation stops first; its stop closes the window.
    if (m_view->IsPlaying()) {
        m_view->RequestStop(STOP_CLOSE);
        event->ignore();
        return;
    }
    CBrowserApp &app = theBrowserApp();
    // The flag and the renderers are dealt with before StopLoad, because StopLoad waits for the
    // load thread to end.
    app.m_viewerCancel = 1;
    BrowserApplicationHooks().cancelRenderers();
    m_view->StopLoad();
    SaveToRegistry();
    // Cleared now and not only in the destructor, so that a ShowImage before the deferred deletion
    // creates a new window and does not reuse this one.
    if (g_viewer == this) g_viewer = nullptr;
    event->accept();
}

void CImgFrame::SaveToRegistry() {
    // A maximized or minimized window saves its normal place, so that restoring it in a later
    // session has a useful size to go back to.
    const QRect place = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    WriteValue("Left", place.left());
    // Stored as the first pixel outside, to match ReadWindowRect, which takes the 1 off again.
    WriteValue("Right", place.right() + 1);
    WriteValue("Top", place.top());
    WriteValue("Bottom", place.bottom() + 1);
    WriteValue("Style", m_view->Tool());
    WriteValue("Fitted", m_view->IsFitChecked() ? 1 : 0);
    WriteValue("Maximized", isMaximized() ? 1 : 0);
}

void CImgFrame::keyPressEvent(QKeyEvent *event) {
    // Every key that reaches the frame ends here.
    event->accept();
    if (event->key() == Qt::Key_F5)
        Reload();
    else if (event->key() == Qt::Key_Escape)
        close();
    else if (event->key() == Qt::Key_F1)
        ShowBrowserHelpTopic(kHelpCommand, kHelpTopic);
    else
        m_toolsBar->TranslateKey(*event);
}
