// Control bars of a frame: docking bars whose bar style says where they may dock, and the
// status bar with its panes.
//
// A docking bar is a window of the class it is made with. Its procedure sees WM_SHOWWINDOW
// when it is shown or hidden: wParam 1 or 0, lParam 0 when the bar itself was shown or
// hidden, SW_PARENTOPENING or SW_PARENTCLOSING when its frame was; and WM_CLOSE from the
// close box of its floating frame.
#pragma once

#include "platform/gui/window.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QMainWindow;

using BarStyle = std::uint32_t;
constexpr BarStyle CBRS_ALIGN_LEFT = 0x1000;
constexpr BarStyle CBRS_ALIGN_TOP = 0x2000;
constexpr BarStyle CBRS_ALIGN_RIGHT = 0x4000;
constexpr BarStyle CBRS_ALIGN_BOTTOM = 0x8000;
constexpr BarStyle CBRS_ALIGN_ANY = 0xF000;
constexpr BarStyle CBRS_BORDER_LEFT = 0x0100;
constexpr BarStyle CBRS_BORDER_TOP = 0x0200;
constexpr BarStyle CBRS_BORDER_RIGHT = 0x0400;
constexpr BarStyle CBRS_BORDER_BOTTOM = 0x0800;
constexpr BarStyle CBRS_TOOLTIPS = 0x0010;
constexpr BarStyle CBRS_FLYBY = 0x0020;
constexpr BarStyle CBRS_FLOAT_MULTI = 0x0040;
constexpr BarStyle CBRS_BORDER_3D = 0x0080;
constexpr BarStyle CBRS_SIZE_FIXED = 0x0002;
constexpr BarStyle CBRS_SIZE_DYNAMIC = 0x0004;
constexpr BarStyle CBRS_GRIPPER = 0x00400000;

// Sizing styles of a resizable bar: the four edges that carry a sizing border follow the
// side the bar docks at; the bar may show its edges and size its content with itself.
using SizingStyle = std::uint32_t;
constexpr SizingStyle SIZING_EDGES = 0x0F;
constexpr SizingStyle SIZING_SHOW_EDGES = 0x10;
constexpr SizingStyle SIZING_SIZE_CHILD = 0x20;

// The frame sides the align bits allow; none when no align bit is set.
Qt::DockWidgetAreas dock_areas_of(BarStyle style);

class ControlBar : public QDockWidget {
public:
    // The bar holds the content and stands in the frame: docked at the first side its style
    // allows, in the order top, bottom, left, right, or floating when it may dock nowhere.
    ControlBar(QMainWindow *frame, QWidget *content, BarStyle style, int id,
               const char *window_class);
    WindowHandle handle() const { return window; }
    BarStyle bar_style() const { return style; }
    bool dockable() const { return dock_areas_of(style) != Qt::NoDockWidgetArea; }

    // Docks at the side when the style allows it; false otherwise.
    bool dock_at(Qt::DockWidgetArea area);
    // Floats with its floating frame's top-left at the screen position.
    void float_at(QPoint screen);
    // A fixed bar cannot be moved, floated or docked by the user.
    void set_fixed(bool fixed);
    bool fixed() const { return fixed_; }
    void setVisible(bool visible) override;
    SizingStyle sizing_style() const { return sizing; }
    // The edge bits are the docked side's, never the caller's.
    void set_sizing_style(SizingStyle style) { sizing = style & ~SIZING_EDGES; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void update_features();

    QMainWindow *frame;
    BarStyle style;
    WindowHandle window;
    bool fixed_ = false;
    bool showing_itself = false;
    SizingStyle sizing = 0;
};

// Pane styles of the status bar.
constexpr std::uint32_t SBPS_NOBORDERS = 0x00000100;
constexpr std::uint32_t SBPS_POPOUT = 0x00000200;
constexpr std::uint32_t SBPS_DISABLED = 0x04000000;
constexpr std::uint32_t SBPS_STRETCH = 0x08000000;
// The status bar's child id in its frame.
constexpr int STATUS_BAR_ID = 0xE801;

// Panes side by side, each of its own fixed width in pixels, except a stretching pane that
// takes the room left over.
class PaneStatusBar : public QStatusBar {
public:
    explicit PaneStatusBar(QWidget *parent = nullptr);
    // count empty panes, id 0, no style, width 0; the ones before are gone.
    void set_indicators(int count);
    int pane_count() const { return int(panes.size()); }
    bool set_pane_info(int index, int id, std::uint32_t style, int width);
    int pane_id(int index) const;
    std::uint32_t pane_style(int index) const;
    // The width the pane was given; 0 for no such pane.
    int pane_width(int index) const;
    bool set_pane_text(int index, const QString &text);
    QString pane_text(int index) const;
    // Where the pane stands in the bar.
    QRect pane_rect(int index) const;
    // Panes wider than the frame are cut at its edge; they never widen the frame.
    QSize minimumSizeHint() const override;

private:
    struct Pane {
        QLabel *label;
        int id;
        std::uint32_t style;
    };
    std::vector<Pane> panes;
    // The panes stand in a row of their own, the bar's one widget: placing a pane there
    // does not rebuild the bar's layout, so a bar of many panes is built in linear time.
    QWidget *pane_holder;
    QHBoxLayout *pane_row;
};
