// The image viewer's window, one per process and reused for every file the browser opens in
// it: the tool bar at the left, the view in the middle and four status panes below. It keeps
// its place, the view's tool, the Fit state and whether it was maximized under a registry key
// of its own, read when the window is made and written when it closes. Closing stops the load
// and waits for it, so a close never leaves a load running behind the window.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>

class CImgView;
class CImgViewerIterator;
class QLabel;
class ToolsDialogBar;

class CImgFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *kRegistryKey = "Software\\Kolbrecht\\Tessary\\FennrowViewer";
    static constexpr int kPaneCount = 4;

    // The browser's views open files in the viewer, and the browser closes it, through its
    // application hooks.
    static void Install();
    // Makes the window when there is none; true when the file is shown.
    static bool ShowImage(CImgViewerIterator *iterator, const QString &path);
    static void CloseViewer();
    // The viewer's window while it exists.
    static CImgFrame *Viewer();

    // 1 when the file is shown, 0 when it could not be; an empty path shows the last one again.
    int ShowFile(const QString &path);
    void Reload() { ShowFile(QString()); }
    void SaveToRegistry();

    CImgView *View() const { return m_view; }
    ToolsDialogBar *ToolsBar() const { return m_toolsBar; }
    QString PaneText(int pane) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    CImgFrame();
    ~CImgFrame() override;
    static QRect ReadWindowRect();
    void CarryOutStopFollowUp(int follow_up);

    CImgView *m_view;
    ToolsDialogBar *m_toolsBar;
    std::array<QLabel *, kPaneCount> m_panes{};
    CImgViewerIterator *m_iterator = nullptr;
    QString m_pendingPath;
    bool m_windowShown = false;
};
