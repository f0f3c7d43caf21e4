/*
 * Builds a control bar around a browser widget that is reached only through the BrowserHooks seam.
 * The constructor sets title, sizing style and size, then calls OnCreate itself, which starts the
 * browser, fills the bar and tells the frame's status bar and the application object about it. The
 * later calls work on the stored browser widget, which may be null.
 */
#include "app/vistrone_bar.h"

#include "app/browser_seam.h"
#include "app/mdi_frame.h"
#include "app/merownd_app.h"
#include "app/widget_window_class.h"
#include "app/windows/cpr_win.h"

#include "platform/gui/resource_packs.h"

#include <QMainWindow>

namespace {

constexpr const char *BROWSER_BAR_CLASS = "CVistroneBar";
constexpr const char *BROWSER_TITLE = "File Browser";
const QRect BROWSER_RECT(0, 0, 500, 500);
constexpr BarStyle BROWSER_BAR_STYLE =
    CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

} // namespace

CVistroneBar::CVistroneBar(QMainWindow *frame, const QString &title, QSize default_size, int id)
    : ControlBar(frame, nullptr, BROWSER_BAR_STYLE, id,
                 widget_window_class<CVistroneBar>(BROWSER_BAR_CLASS)),
      m_frame(frame), m_defaultSize(default_size) {
    setWindowTitle(title);
    set_sizing_style(sizing_style() | SIZING_SHOW_EDGES);
    resize(default_size);
    OnCreate();
}

int CVistroneBar::OnCreate() {
    set_sizing_style(sizing_style() | SIZING_SIZE_CHILD);
    BrowserSeam &browser = BrowserHooks();
    // Browser start-up runs with the program's own module selected as resource source; the
    // previous one is kept as a copy and put back once the initial folder has been dealt with.
    std::string saved_module = browser.resourceModule();
    browser.setResourceModule(std::string(PROGRAM_MODULE));
    browser.initialize();
    m_browser = browser.createWindow(this, QString::fromLatin1(BROWSER_TITLE), BROWSER_RECT);
    if (m_browser) {
        setWidget(m_browser);
        browser.initialUpdate(m_browser);
    }
    if (!browser.isInitialFolderShown()) browser.showInitialFolder();
    browser.setResourceModule(saved_module);
    if (auto *main = dynamic_cast<CMeroMDIFrame *>(m_frame); main && main->Record())
        browser.setStatusBar(main->Record()->statusBar);
    // Passes on null too when no browser window was made.
    if (CMerowndApp *app = CMerowndApp::instance()) app->SetMediaBrowser(m_browser);
    return 0;
}

QSize CVistroneBar::GetVisibleHeight() const {
    if (!IsWindow(handle()) || !isVisible()) return {0, 0};
    return {0, height()};
}

int CVistroneBar::BrowserAction(int code) {
    return m_browser ? BrowserHooks().action(m_browser, code) : 0;
}

// Answers 1 even without a browser, unlike BrowserAction, whose 0 may also mean that there is
// none.
int CVistroneBar::SetBrowserOption(int value) {
    if (m_browser) BrowserHooks().setOption(m_browser, value);
    return 1;
}

LResult CVistroneBar::WindowProc(MessageId message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return 0; // the bar's own area never floats or docks it
    default:
        return DefWindowProc(handle(), message, wparam, lparam);
    }
}
