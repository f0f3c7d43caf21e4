// The image viewer's tool bar, docked at the frame's left edge: picture buttons for the
// viewer's commands in two columns, with letters for most of them, and below them the read-outs
// of the pointer's image position and of the colour under the colour tool with its sample.
// The rows below the page buttons move up when the file shown has no pages to step through.
#pragma once

#include <QString>
#include <QToolBar>

#include <array>
#include <map>

class CColorSwatch;
class CImgView;
class CImgViewerIterator;
class QFrame;
class QKeyEvent;
class QLabel;
class QToolButton;

class ToolsDialogBar : public QToolBar {
    Q_OBJECT
public:
    enum : int {
        ID_PREVIOUS = 1001,
        ID_NEXT = 1048,
        ID_PAN = 1000,
        ID_ZOOM = 1004,
        ID_COLORS = 1006,
        ID_PROPERTIES = 1028,
        ID_FIT = 1003,
        ID_ACTUAL_SIZE = 1002,
        ID_ROTATE_LEFT = 1020,
        ID_ROTATE_RIGHT = 1021,
        ID_OPTIONS = 1029,
        ID_STOP = 1026,
        ID_PLAY = 1027,
        ID_FIRST_PAGE = 1098,
        ID_PREVIOUS_PAGE = 1023,
        ID_NEXT_PAGE = 1024,
        ID_LAST_PAGE = 1025,
    };
    enum : int { MODE_SINGLE = 1, MODE_ANIMATION = 2, MODE_PAGES = 3 };
    static constexpr int kButtonCount = 17;

    // The view is the frame's; the iterator, when there is one, steps files and shows
    // properties.
    ToolsDialogBar(CImgView *view, QWidget *parent = nullptr);
    void SetIterator(CImgViewerIterator *iterator) { m_iterator = iterator; }

    // All four -1 hides the colour read-out; an index of -1 hides only the index pair.
    void SetColorInfo(int red, int green, int blue, int index);
    // (-1, -1) hides the position read-out.
    void SetPointerPosition(int x, int y);
    void ShowColorFields(bool show, bool include_index);
    void SetDisplayMode(int mode);
    int DisplayMode() const { return m_displayMode; }
    // Keys the view and the frame pass on; true when one became a command.
    bool TranslateKey(const QKeyEvent &event);
    // The buttons' enabled and checked states from the view's.
    void UpdateButtons();
    // A button's command, also when the view asks for it after its player stopped.
    void OnCommand(int id);

    QToolButton *Button(int id) const;
    // The text shown by a read-out value control (1720 to 1728, 1738, 1739).
    QString ValueText(int id) const;
    QWidget *Control(int id) const;
    const CColorSwatch *Swatch() const { return m_swatch; }

private:
    void CreateButtons();
    void CreateReadOuts();
    void LayoutForDisplayMode(int mode);
    void RefreshTexts();

    CImgView *m_view;
    CImgViewerIterator *m_iterator = nullptr;
    QWidget *m_panel = nullptr;
    std::array<QToolButton *, kButtonCount> m_buttons{};
    int m_x = 0, m_y = 0, m_red = 0, m_green = 0, m_blue = 0, m_index = 0;
    QString m_cyan, m_magenta, m_yellow, m_black, m_web;
    CColorSwatch *m_swatch = nullptr;
    std::map<int, QWidget *> m_controls; // read-out labels, values and separators by id
    int m_displayMode = 0;
    int m_pageRowTop = -1; // taken before the first layout change
};
