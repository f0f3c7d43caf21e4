// A dialog whose controls follow its size: each control is anchored per axis (fixed, stretched,
// moved, centred or by halves of the growth), and the dialog never gets smaller than it was
// when it was set up. Sizes are the dialog's client size; controls are found by their ids.
#pragma once

#include <QDialog>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <map>
#include <vector>

class CFtpResizableDlg : public QDialog {
public:
    enum AnchorMode {
        anchor_fixed = 0,
        anchor_stretch = 1,
        anchor_move = 2,
        anchor_centre = 3,
        anchor_stretch_half = 4,
        anchor_move_half_stretch = 5,
        anchor_move_half = 6,
    };
    struct Anchor {
        int id = 0;
        int horizontal = anchor_fixed;
        int vertical = anchor_fixed;
        bool keep_background = false;
        QRect initial;
        QRect current;
        int centre_x = 0; // initial left minus half the initial width
        int centre_y = 0;
    };

    explicit CFtpResizableDlg(QWidget *parent = nullptr);

    // Takes the initial size and registers every child with an id as fixed.
    void OnInitDialog();
    // Moving a control never changes its stacking or activates it, so no position flags.
    void AddAnchor(int id, int horizontal, int vertical, bool keep_background = false);
    void SetResizable(bool horizontal, bool vertical);
    void ClearAnchors();
    void OffsetAnchor(int id, int dx, int dy);
    // Moves every anchored control to the positions the current size gives.
    void ArrangeAnchors();

    const std::vector<Anchor> &anchors() const { return anchors_; }
    QSize initial_size() const { return initial_size_; }
    // The derived dialog moves the reference height (the log window does).
    void set_initial_height(int height);
    bool keep_rectangles = false;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The client area less the controls whose background is not painted under them.
    QRegion BackgroundRegion() const;

private:
    QWidget *control(int id) const;
    void apply_size_limits();

    std::vector<Anchor> anchors_;
    std::map<int, QRect> recorded_; // the initial rectangle each control was last given
    QSize initial_size_;
    bool allow_horizontal_ = false;
    bool allow_vertical_ = false;
    bool initialised_ = false;
};
