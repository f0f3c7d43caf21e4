/*
 * Runs the FTP client's main window, with a top pane that is local or remote, a local bottom pane,
 * and a row of commands between them. The constructor builds the controls from a fixed template;
 * SetUp then runs once, loads images, connects signals, lists the panes, restores the saved
 * placement and queues OnConnect. From then on active_pane_ and target_pane_ steer the work:
 * SetActivePane sets both and enables the buttons that fit, and OnCommand acts on the active pane.
 * Closing passes through ClosingSteps and done, which save the histories and the placement.
 */
#include "client_dialog.h"

#include "about_dialog.h"
#include "dialog_layout.h"
#include "error_report.h"
#include "file_list.h"
#include "folder_browser.h"
#include "ftp_dialog_ids.h"
#include "ftp_strings.h"
#include "history_combo.h"
#include "image_button.h"
#include "pane_hooks.h"
#include "profile_store.h"
#include "remote_file_list.h"

#include "zarnftp/zarn_ftp.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/beep.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <utility>

namespace {

// The template's size in layout units, which DialogLayout turns into pixels; frame_margin below is
// in pixels.
constexpr int template_width = 424;
constexpr int template_height = 281;
constexpr int frame_margin = 8;

// Numbers 1 and 11 also appear in the enum of client_connect.cpp, which sets the same captions
// again when the connection changes, so the two lists have to agree.
enum ClientStringId : int {
    string_local_folder = 1,
    string_remote_folder = 2,
    string_connect_button = 11,
    string_ask_exit = 63,
    string_hint = 134,
    string_welcome = 137,
};

struct ButtonBitmaps {
    int id, normal, disabled, layout;
};

// LoadButtonBitmaps uses each id without a null test, so an id listed here must belong to a
// CFtpImageButton made in BuildTemplate.
constexpr ButtonBitmaps button_bitmaps[] = {
    {id_download, 136, 135, CFtpImageButton::image_above},
    {id_upload, 157, 156, CFtpImageButton::image_above},
    {id_parent, 145, 144, CFtpImageButton::image_above},
    {id_new_folder, 148, 147, CFtpImageButton::image_above},
    {id_view, 129, 159, CFtpImageButton::image_above},
    {id_rename, 154, 153, CFtpImageButton::image_above},
    {id_delete, 133, 132, CFtpImageButton::image_above},
    {id_refresh, 151, 150, CFtpImageButton::image_above},
    {id_connect, 130, 186, CFtpImageButton::image_above},
    {id_clear_all, 206, 205, CFtpImageButton::image_left},
    {id_for_transfer, 208, 207, CFtpImageButton::image_left},
    {id_for_updating, 202, 209, CFtpImageButton::image_left},
    {id_for_deletion, 204, 203, CFtpImageButton::image_left},
    {id_select_all, 188, 189, CFtpImageButton::image_left},
    {id_browse, 195, 196, CFtpImageButton::image_centred},
};

struct SmartSelectButton {
    int id, mode;
};

// BuildTemplate pairs these entries by index with its captions and rows, so the order here is the
// order on the screen. OnSmartSelect uses the table the other way, from button to mode.
constexpr SmartSelectButton smart_select_buttons[] = {
    {id_clear_all, SELECT_CLEAR},    {id_for_transfer, SELECT_NEW_OR_NEWER},
    {id_for_updating, SELECT_NEWER}, {id_for_deletion, SELECT_MISSING},
    {id_select_all, SELECT_ALL},
};

// The order must match the captions in BuildTemplate, which are paired with these ids by index.
constexpr int command_row[] = {id_download, id_upload, id_parent, id_new_folder,
                               id_view,     id_rename, id_delete, id_refresh};

struct LayoutRule {
    int id, horizontal, vertical;
    bool keep_background;
};

using R = CFtpResizableDlg;
// The two panes share a change in height: the command row between them moves by half of it, while
// the controls under the bottom pane move by all of it. Widths go to the panes and combos, and the
// right-hand column only moves. A control left out, such as id_top_title, gets no anchor.
constexpr LayoutRule layout_rules[] = {
    {id_top_pane, R::anchor_stretch, R::anchor_stretch_half, false},
    {id_smart_group, R::anchor_move, R::anchor_fixed, true},
    {id_clear_all, R::anchor_move, R::anchor_fixed, false},
    {id_for_transfer, R::anchor_move, R::anchor_fixed, false},
    {id_for_updating, R::anchor_move, R::anchor_fixed, false},
    {id_for_deletion, R::anchor_move, R::anchor_fixed, false},
    {id_select_all, R::anchor_move, R::anchor_fixed, false},
    {id_top_combo, R::anchor_stretch, R::anchor_fixed, false},
    {id_bottom_pane, R::anchor_stretch, R::anchor_move_half_stretch, false},
    {id_download, R::anchor_fixed, R::anchor_move_half, false},
    {id_upload, R::anchor_fixed, R::anchor_move_half, false},
    {id_parent, R::anchor_fixed, R::anchor_move_half, false},
    {id_new_folder, R::anchor_fixed, R::anchor_move_half, false},
    {id_view, R::anchor_fixed, R::anchor_move_half, false},
    {id_rename, R::anchor_fixed, R::anchor_move_half, false},
    {id_delete, R::anchor_fixed, R::anchor_move_half, false},
    {id_refresh, R::anchor_fixed, R::anchor_move_half, false},
    {id_connect, R::anchor_move, R::anchor_fixed, false},
    {id_bottom_combo, R::anchor_stretch, R::anchor_move, false},
    {id_browse, R::anchor_move, R::anchor_move, false},
    {id_bottom_title, R::anchor_fixed, R::anchor_move, true},
    {id_bottom_line, R::anchor_stretch, R::anchor_move, true},
    {id_panel_group, R::anchor_move, R::anchor_move_half, true},
    {id_hint_text, R::anchor_move, R::anchor_move_half, true},
    {id_show_log, R::anchor_move, R::anchor_move, true},
    {id_log_window, R::anchor_stretch, R::anchor_move, true},
    {id_close, R::anchor_move, R::anchor_move, true},
    {id_about, R::anchor_move, R::anchor_move, true},
    {id_client_help, R::anchor_move, R::anchor_move, true},
    {id_progress_bar, R::anchor_move, R::anchor_move_half, true},
    {id_file_text, R::anchor_move, R::anchor_move_half, true},
    {id_byte_text, R::anchor_move, R::anchor_move_half, true},
    {id_size_text, R::anchor_move, R::anchor_move_half, true},
    {id_stop, R::anchor_move, R::anchor_move_half, true},
};

// The controls below the log window that move with the window's bottom edge.
constexpr int below_log[] = {id_bottom_line, id_about, id_client_help, id_close};

QLabel *progress_label(Qt::Alignment alignment) {
    auto *label = new QLabel;
    label->setAlignment(alignment);
    // Plain text, so that characters in a file name which look like markup are shown as they are.
    label->setTextFormat(Qt::PlainText);
    // Filled in the panel's own colour (SetBusy takes it), so that a new count repaints only
    // the label and not the panel and window beneath it.
    label->setAutoFillBackground(true);
    label->hide();
    return label;
}

// A 3-D rectangle: the top and left edges in one colour, the bottom and right in the other.
void draw_frame_3d(QPainter &painter, const QRect &r, const QColor &top_left,
                   const QColor &bottom_right) {
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the second colour. In a 10 by 10 rectangle the top line covers x 0 to 8, and the right
    // line takes x 9 from top to bottom.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), top_left);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), top_left);
    painter.fillRect(QRect(r.left() + r.width() - 1, r.top(), 1, r.height()), bottom_right);
    painter.fillRect(QRect(r.left(), r.top() + r.height() - 1, r.width(), 1), bottom_right);
}

} // namespace

// The combos and panes are created ahead of BuildTemplate, which places them. A window with an
// owner gets no icon of its own.
CFtpClientDlg::CFtpClientDlg(QWidget *owner)
    : CFtpResizableDlg(owner), owner_(owner), top_combo_(new CFtpHistoryCombo),
      bottom_combo_(new CFtpHistoryCombo), top_pane_(new CFtpRemoteFileList),
      bottom_pane_(new CFtpFileList) {
    BuildTemplate();
    if (!owner_)
        setWindowIcon(
            QIcon(QPixmap::fromImage(load_resource_image(ftp_pack, ResourceKind::icon, 219))));
}

CFtpClientDlg::~CFtpClientDlg() {
    // Clears the library's pointer only while it still names this window, so another dialog
    // registered since then stays registered.
    if (ftp_library().ClientDialog == this) ftp_library().ClientDialog = nullptr;
}

// Creates every control at its template position. Captions of "~" are placeholders that SetUp
// replaces. The log window overlaps the bottom line and buttons, which works because it starts
// hidden and OnShowLogWindow moves those controls down before they share the screen.
void CFtpClientDlg::BuildTemplate() {
    DialogLayout layout(this, 0, 0);
    resize(layout.pixels(0, 0, template_width, template_height).size());
    setModal(true);
    setMouseTracking(true);

    auto image_button = [&](int id, const char *text, int x, int y, int cx, int cy) {
        auto *button = layout.place(new CFtpImageButton, id, x, y, cx, cy);
        button->setText(QString::fromUtf8(text));
        // An auto-default button would become the one Enter presses as soon as it has the focus;
        // with this off, Enter stays with Close, the only default button.
        button->setAutoDefault(false);
        return button;
    };
    image_button(id_top_title, "~", 10, 10, 62, 13);
    layout.place(top_combo_, id_top_combo, 74, 10, 241, 12);
    layout.place(top_pane_, id_top_pane, 10, 24, 305, 75);
    const char *commands[] = {"Do&wnload", "&Upload", "&Parent", "&New",
                              "&View",     "&Rename", "&Delete", "Re&fresh"};
    // Eight buttons of 38 units start at x 10; the last begins at 276 and ends at 314, just inside
    // the panes' right edge at 315. They stay disabled until SetActivePane judges them.
    for (int i = 0; i < 8; ++i)
        image_button(command_row[i], commands[i], 10 + 38 * i, 112, 38, 30)->setEnabled(false);
    layout.place(bottom_pane_, id_bottom_pane, 10, 152, 305, 75);
    image_button(id_bottom_title, "~", 10, 230, 62, 13);
    layout.place(bottom_combo_, id_bottom_combo, 74, 230, 222, 12);
    image_button(id_browse, "", 298, 230, 17, 13);
    smart_group_ = layout.place(new QGroupBox("Smart Select"), id_smart_group, 324, 6, 91, 95);
    const char *selects[] = {"Cl&ear all", "Files for &transfer", "Files for updatin&g",
                             "Files for de&letion", "Select &all"};
    for (int i = 0; i < 5; ++i)
        image_button(smart_select_buttons[i].id, selects[i], 328, 17 + 16 * i, 83, 16)
            ->setEnabled(false);
    image_button(id_connect, "C&onnect", 346, 112, 45, 30);
    panel_ = layout.place(new QGroupBox("~"), id_panel_group, 324, 148, 91, 80);
    // The hint covers the same part of the panel as the Stop button, the three progress texts and
    // the bar, so the two groups have to take turns; all of them start hidden.
    hint_ =
        layout.place(progress_label(Qt::AlignLeft | Qt::AlignTop), id_hint_text, 329, 157, 79, 67);
    hint_->setWordWrap(true);
    stop_ = layout.place(new QPushButton("&Stop"), id_stop, 344, 160, 50, 14);
    stop_->setAutoDefault(false);
    stop_->hide();
    file_text_ = layout.place(progress_label(Qt::AlignHCenter), id_file_text, 327, 178, 83, 9);
    size_text_ = layout.place(progress_label(Qt::AlignHCenter), id_size_text, 327, 191, 83, 9);
    byte_text_ = layout.place(progress_label(Qt::AlignHCenter), id_byte_text, 327, 204, 83, 8);
    progress_ = layout.place(new QProgressBar, id_progress_bar, 329, 217, 80, 8);
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->hide();
    log_check_ = layout.place(new QCheckBox("&Show Log Window"), id_show_log, 327, 232, 85, 13);
    log_ = layout.place(new QPlainTextEdit, id_log_window, 9, 254, 405, 45);
    log_->setReadOnly(true);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setEnabled(false);
    log_->hide();
    bottom_line_ = layout.place(new QFrame, id_bottom_line, 2, 254, 421, 1);
    bottom_line_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto push = [&](int id, const char *text, int x) {
        auto *button = layout.place(new QPushButton(QString::fromUtf8(text)), id, x, 262, 50, 14);
        button->setAutoDefault(false);
        return button;
    };
    push(id_about, "About...", 255);
    push(id_client_help, "&Help", 310);
    push(id_close, "Close", 365)->setDefault(true);
    smart_group_->setMouseTracking(true);
    // Keys and clicks are looked at before the control they are for.
    qApp->installEventFilter(this);
}

// Gives null when the id names no control or one that is not an image button. The callers use the
// result directly, so they must pass only ids that BuildTemplate created with image_button.
CFtpImageButton *CFtpClientDlg::button(int id) const {
    auto *self = const_cast<CFtpClientDlg *>(this);
    return dynamic_cast<CFtpImageButton *>(widget_of(GetDlgItem(handle_for_widget(self), id)));
}

// Run by SetUp and again on a palette change, so it must be possible to repeat it. The two title
// buttons have no images and show only their captions.
void CFtpClientDlg::LoadButtonBitmaps() {
    for (const ButtonBitmaps &entry : button_bitmaps)
        button(entry.id)->SetBitmaps(entry.normal, entry.disabled, entry.layout);
    button(id_top_title)->SetBitmaps(0, 0, CFtpImageButton::caption_only);
    button(id_bottom_title)->SetBitmaps(0, 0, CFtpImageButton::caption_only);
}

// Must run only once, since a second round would connect every signal twice and each click would
// act twice; the guard in SetUp sees to that.
void CFtpClientDlg::ConnectCommands() {
    for (int id : command_row)
        connect(button(id), &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    for (const SmartSelectButton &entry : smart_select_buttons) {
        CFtpImageButton *select = button(entry.id);
        connect(select, &QPushButton::clicked, this, [this, select] { OnSmartSelect(select); });
    }
    connect(button(id_connect), &QPushButton::clicked, this, &CFtpClientDlg::OnConnect);
    connect(button(id_browse), &QPushButton::clicked, this, &CFtpClientDlg::OnBrowse);
    connect(button(id_top_title), &QPushButton::clicked, this, [this] { OnTitleClick(top_pane_); });
    connect(button(id_bottom_title), &QPushButton::clicked, this,
            [this] { OnTitleClick(bottom_pane_); });
    connect(log_check_, &QCheckBox::clicked, this, &CFtpClientDlg::OnShowLogWindow);
    connect(control_of<QPushButton>(this, id_about), &QPushButton::clicked, this,
            [this] { CFtpAboutDlg(this).run(); });
    connect(control_of<QPushButton>(this, id_client_help), &QPushButton::clicked, this,
            &CFtpClientDlg::ShowHelp);
    connect(control_of<QPushButton>(this, id_close), &QPushButton::clicked, this,
            [this] { OnCloseCommand(id_close); });
    top_combo_->on_chosen = [this] { ListChosen(top_combo_, top_pane_); };
    bottom_combo_->on_chosen = [this] { ListChosen(bottom_combo_, bottom_pane_); };
}

// Does its work on the first call only. The flag also tells changeEvent that the button images may
// be loaded again.
void CFtpClientDlg::SetUp() {
    if (set_up_) return;
    set_up_ = true;
    OnInitDialog();
    if (owner_) setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    LoadButtonBitmaps();
    ConnectCommands();
    if (ftp_library().PlatformCode < 4) button(id_browse)->setEnabled(false);
    UpdateTitle(0);
    // Both panes begin on the local side, so both titles say the same until SetConnectedMode
    // changes the upper one.
    button(id_top_title)->setText(ftp_qstring(string_local_folder));
    button(id_bottom_title)->setText(ftp_qstring(string_local_folder));
    button(id_connect)->setText(ftp_qstring(string_connect_button));
    panel_->setTitle(ftp_qstring(string_hint));
    hint_->setText(ftp_format(string_welcome, ftp_qstring(string_library_title)));
    hint_->show();
    MatchPanelColour();

    top_pane_->m_pOwner = this;
    bottom_pane_->m_pOwner = this;
    // The folder the panes start in is no history entry: the combos join after it is listed.
    top_pane_->InitList();
    bottom_pane_->InitList();
    top_pane_->m_pHistoryCombo = top_combo_;
    bottom_pane_->m_pHistoryCombo = bottom_combo_;
    // Their edit fields still show the folder listed, as every later listing does.
    top_combo_->SetEditText(top_pane_->m_strFolder);
    bottom_combo_->SetEditText(bottom_pane_->m_strFolder);

    // The stored local folders go into the bottom combo and are copied to the top one, which is
    // local too until a connection is made.
    ReadHistory("Local History", bottom_combo_);
    for (int i = 0; i < bottom_combo_->count(); ++i)
        top_combo_->addItem(bottom_combo_->itemText(i));
    if (bottom_combo_->count() > 0) {
        bottom_combo_->setCurrentIndex(bottom_combo_->count() - 1);
        // A stored history outranks the folder handed in. Clearing it skips the block below and
        // also leaves the profile chooser without an initial folder.
        m_strInitialLocalFolder.clear();
    }
    if (!m_strInitialLocalFolder.isEmpty() && QFileInfo(m_strInitialLocalFolder).isDir()) {
        for (auto [combo, pane] :
             {std::pair<CFtpHistoryCombo *, CFtpFileList *>{bottom_combo_, bottom_pane_},
              {top_combo_, top_pane_}}) {
            combo->addItem(m_strInitialLocalFolder);
            combo->setCurrentIndex(combo->count() - 1);
            pane->ChangeFolder(m_strInitialLocalFolder);
        }
    }

    SetResizable(true, true);
    // The anchors are registered while the window still has its template size; setGeometry comes
    // after, so the restored size is handled like any other resize.
    RegisterLayout(false);

    CFtpProfileFile *file = ftp_library().ProfileFile;
    int x = file ? file->GetDefaultInt("WindowX") : 0;
    int y = file ? file->GetDefaultInt("WindowY") : 0;
    int w = file ? file->GetDefaultInt("WindowW") : 0;
    int h = file ? file->GetDefaultInt("WindowH") : 0;
    int show_log = file ? file->GetDefaultInt("Show Log Window") : 0;
    log_check_->setChecked(show_log != 0);
    log_shown_ = show_log != 0;
    // A missing value reads as 0, and a single 0 among the four leaves the template's size and
    // position in force.
    if (x != 0 && y != 0 && w != 0 && h != 0) setGeometry(x, y, w, h);
    // SavePlacement stores the height without the log window, so the log's share is added here,
    // after the geometry is restored.
    if (log_shown_) OnShowLogWindow();
    // Opens the profile chooser once the window is on the screen.
    QMetaObject::invokeMethod(this, &CFtpClientDlg::OnConnect, Qt::QueuedConnection);
}

int CFtpClientDlg::RunModal() {
    // Repeated calls do no harm, because SetUp returns at once after its first run.
    SetUp();
    return exec();
}

void CFtpClientDlg::RegisterLayout(bool reregister) {
    // The flag holds only while the AddAnchor calls below run, and is lowered again for later
    // ones.
    keep_rectangles = reregister;
    for (const LayoutRule &rule : layout_rules)
        AddAnchor(rule.id, rule.horizontal, rule.vertical, rule.keep_background);
    keep_rectangles = false;
}

// The active pane's frame takes in the command row: its top from the top combo or the row,
// its bottom from the row or the bottom combo.
QRect CFtpClientDlg::PaneFrame() const {
    // With no active pane the rectangle is null, which paintEvent takes as nothing to draw.
    if (!active_pane_) return {};
    // All eight command buttons share one top and one height, so the first stands for the whole
    // row.
    QRect row = button(id_download)->geometry();
    bool top = active_pane_ == top_pane_;
    int y1 = (top ? top_combo_->geometry().top() : row.top()) - frame_margin;
    int y2 = (top ? row.bottom() : bottom_combo_->geometry().bottom()) + frame_margin;
    QRect pane = active_pane_->geometry();
    return QRect(QPoint(pane.left() - frame_margin, y1), QPoint(pane.right() + frame_margin, y2));
}

void CFtpClientDlg::paintEvent(QPaintEvent *event) {
    CFtpResizableDlg::paintEvent(event);
    QRect frame = PaneFrame();
    // Progress texts repaint many times a second far from the frame.
    if (frame.isNull() || !event->rect().intersects(frame.adjusted(-1, -1, 1, 1))) return;
    QPainter painter(this);
    painter.setClipRegion(BackgroundRegion());
    QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    draw_frame_3d(painter, frame, light, dark);
    // A second frame one pixel further out makes the edge two pixels thick, which is why the test
    // above also grows the rectangle by one.
    draw_frame_3d(painter, frame.adjusted(-1, -1, 1, 1), light, dark);
}

// Makes a pane the active one and the other its target, then works out which buttons may be used.
// Calling it with the pane already active skips the switch and only refreshes the buttons, as
// OnSmartSelect does after changing the selection.
void CFtpClientDlg::SetActivePane(CFtpFileList *pane) {
    if (pane != active_pane_) {
        // The pane being left loses its selection first, while active_pane_ and target_pane_ still
        // describe the old arrangement.
        if (active_pane_) active_pane_->SmartSelect(SELECT_CLEAR, target_pane_);
        active_pane_ = pane;
        target_pane_ = pane == top_pane_ ? static_cast<CFtpFileList *>(bottom_pane_) : top_pane_;
        button(id_top_title)->set_marker(pane == top_pane_);
        button(id_bottom_title)->set_marker(pane == bottom_pane_);
        // The frame is drawn by the window around the active pane, so a change of pane needs a
        // repaint.
        update();
    }
    if (!active_pane_) return;
    int selected = active_pane_->SelectedCount(), rows = active_pane_->RowCount();
    QString parent;
    bool has_parent = active_pane_->GetParentFolder(parent) != 0;
    bool listed = active_pane_->m_bListed != 0;
    bool both_listed = top_pane_->m_bListed && bottom_pane_->m_bListed;
    // A transfer needs both sides listed and something selected. With three files selected in the
    // top pane, Download is enabled and Upload is not; the same selection in the bottom pane gives
    // the reverse.
    bool can_transfer = both_listed && rows >= 1 && selected > 0;
    button(id_download)->setEnabled(can_transfer && active_pane_ == top_pane_);
    button(id_upload)->setEnabled(can_transfer && active_pane_ == bottom_pane_);
    button(id_parent)->setEnabled(has_parent);
    button(id_new_folder)->setEnabled(listed);
    button(id_refresh)->setEnabled(listed);
    for (int id : {id_view, id_rename, id_delete})
        button(id)->setEnabled(selected >= 1);
    for (const SmartSelectButton &entry : smart_select_buttons)
        button(entry.id)->setEnabled(rows > 0);
    // Every call takes the mark off the last smart selection, so a caller that wants one must set
    // it afterwards.
    if (marked_select_) marked_select_->set_marker(false);
    marked_select_ = nullptr;
}

void CFtpClientDlg::OnCommand(int id) {
    CFtpFileList *pane = active_pane_;
    if (!pane) return;
    // An empty pane gives -1, so the range from 0 to last that is passed on holds no row.
    int last = pane->RowCount() - 1;
    switch (id) {
    case id_download:
        // Download works only from the top pane and Upload only from the bottom one; a command
        // that does not fit the active pane does nothing.
        if (pane == top_pane_) pane->TransferSelected(0, last, bottom_pane_);
        break;
    case id_upload:
        if (pane == bottom_pane_) pane->TransferSelected(0, last, top_pane_);
        break;
    case id_parent:
        pane->GoToParent();
        break;
    case id_new_folder:
        pane->NewFolder();
        break;
    case id_view:
        pane->OpenSelected(0, last);
        break;
    case id_rename:
        pane->RenameSelected(0, last);
        break;
    case id_delete:
        pane->DeleteSelected(0, last);
        break;
    case id_refresh:
        // Changing to the folder already shown lists it afresh.
        pane->ChangeFolder(pane->m_strFolder);
        break;
    default:
        return;
    }
    UpdateTitle(0);
}

// Finds the mode that belongs to the button and applies it to the active pane. The order matters
// at the end: SetActivePane clears any mark, so the button is marked only after it, and only if
// SmartSelect reported a selection.
void CFtpClientDlg::OnSmartSelect(CFtpImageButton *select) {
    int mode = SELECT_CLEAR;
    for (const SmartSelectButton &entry : smart_select_buttons)
        if (button(entry.id) == select) mode = entry.mode;
    CFtpFileList *pane = active_pane_;
    if (!pane) return;
    select->set_marker(false);
    bool selected = pane->SmartSelect(mode, target_pane_);
    SetActivePane(pane);
    if (selected) {
        select->set_marker(true);
        marked_select_ = select;
    }
}

// A drop counts only on the target pane, because the active pane is where the files come from.
// Dropping on the top pane uploads and on the bottom pane downloads, provided that the pane has a
// listing.
void CFtpClientDlg::DropOnPane(QWidget *window) {
    if (!window || window != target_pane_) return;
    if (target_pane_ == top_pane_ && top_pane_->m_bListed) OnCommand(id_upload);
    if (target_pane_ == bottom_pane_ && bottom_pane_->m_bListed) OnCommand(id_download);
}

void CFtpClientDlg::ListChosen(CFtpHistoryCombo *combo, CFtpFileList *pane) {
    // Read before ChangeFolder, since a listing writes its own folder into the edit field.
    // Selecting the text afterwards lets the next typing replace it.
    QString folder = combo->GetEditText();
    pane->ChangeFolder(folder);
    combo->lineEdit()->selectAll();
}

void CFtpClientDlg::OnTitleClick(CFtpFileList *pane) {
    // The title of the active pane has nothing to switch to, so the click only sounds a beep.
    if (pane == active_pane_) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    pane->setFocus(Qt::OtherFocusReason);
    SetActivePane(pane);
}

void CFtpClientDlg::OnBrowse() {
    CFtpFolderBrowser browser(handle_for_widget(this), qstring_to_ansi(bottom_pane_->m_strFolder));
    QString chosen = ansi_to_qstring(browser.path());
    // An empty path, or the folder already shown, leaves the pane as it is and saves a listing.
    if (!chosen.isEmpty() && chosen != bottom_pane_->m_strFolder)
        bottom_pane_->ChangeFolder(chosen);
}

void CFtpClientDlg::Beep() {
    MessageBeep(MB_ICONEXCLAMATION);
}

void CFtpClientDlg::ShowHelp() {
    const std::string &help = ftp_library().HelpFilePath;
    if (!help.empty()) shell_open(QUrl::fromLocalFile(ansi_to_qstring(help)), false);
}

// Follows the check box, so code that calls this must set the box first. The window's height, its
// smallest height and the controls below the log all shift by the same growth, which is negative
// when the log is hidden.
void CFtpClientDlg::OnShowLogWindow() {
    int growth;
    if (log_check_->isChecked()) {
        log_shown_ = true;
        log_->setEnabled(true);
        log_->show();
        growth = log_window_growth;
    } else {
        log_shown_ = false;
        log_->setEnabled(false);
        log_->hide();
        growth = -log_window_growth;
    }
    // The anchors go first; otherwise the resize would move the controls once and the loop below
    // would move them again.
    ClearAnchors();
    int height_before = height();
    // Growing first, so that the new smallest height never meets the old height.
    if (growth > 0) resize(width(), height_before + growth);
    set_initial_height(initial_size().height() + growth);
    // Shrinking comes after the smallest height is lowered, because the old limit would hold the
    // window at its old size.
    if (growth < 0) resize(width(), height_before + growth);
    for (int id : below_log) {
        QWidget *control = control_of<QWidget>(this, id);
        control->move(control->x(), control->y() + growth);
    }
    RegisterLayout(true);
    // The positions stored for these controls need the same shift as the controls themselves, or
    // ArrangeAnchors would put them back where they were.
    for (int id : below_log)
        OffsetAnchor(id, 0, growth);
    ArrangeAnchors();
}

void CFtpClientDlg::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F2) {
        // With no active pane yet the comparison fails, so F2 starts with the top one.
        CFtpFileList *next =
            active_pane_ == top_pane_ ? bottom_pane_ : static_cast<CFtpFileList *>(top_pane_);
        next->setFocus(Qt::OtherFocusReason);
        SetActivePane(next);
        return;
    }
    if (event->key() == Qt::Key_F9) {
        OnProfileKey();
        return;
    }
    CFtpResizableDlg::keyPressEvent(event);
}

// Serves the Close button and, through reject, the Escape key. With the focus in a pane neither
// closes the window: the close command opens the selected rows, as when Enter triggers the default
// button, and the cancel command does nothing. Elsewhere both ask before leaving.
void CFtpClientDlg::OnCloseCommand(int id) {
    QWidget *focus = QApplication::focusWidget();
    // isAncestorOf is false for the pane itself, so the pane and the widgets inside it are tested
    // separately.
    bool in_pane = focus && (focus == top_pane_ || focus == bottom_pane_ ||
                             top_pane_->isAncestorOf(focus) || bottom_pane_->isAncestorOf(focus));
    if (in_pane) {
        if (id == id_close) {
            auto *pane = focus == top_pane_ || top_pane_->isAncestorOf(focus)
                             ? static_cast<CFtpFileList *>(top_pane_)
                             : bottom_pane_;
            pane->OpenSelected(0, pane->RowCount() - 1);
        }
        return;
    }
    if (FtpQuestionBox(handle_for_widget(this), string_ask_exit, {}, {}, MB_OKCANCEL) == IDOK)
        ClosingSteps();
}

// Escape reaches a dialog as reject. The base version is not called, since it would close the
// window without asking.
void CFtpClientDlg::reject() {
    OnCloseCommand(id_cancel);
}

void CFtpClientDlg::closeEvent(QCloseEvent *event) {
    // Refused first, so that answering no keeps the window open. Once ClosingSteps has set
    // closing_, a further close event is accepted without a second question.
    event->ignore();
    if (closing_) {
        event->accept();
        return;
    }
    if (FtpQuestionBox(handle_for_widget(this), string_ask_exit, {}, {}, MB_OKCANCEL) == IDOK)
        ClosingSteps();
}

// Records the folders while the panes still show them and closes the connection only after that.
// closing_ must be set before done, so that a close event arising from it passes.
void CFtpClientDlg::ClosingSteps() {
    AddHistory("Local History", bottom_pane_->m_strFolder);
    if (IsConnected()) {
        AddHistory("Remote History", top_pane_->m_strFolder);
        FTP_Close();
    }
    closing_ = true;
    done(id_close);
}

// The hang-up question and the saving come before the base call, while the window is still up and
// its geometry and state can be read.
void CFtpClientDlg::done(int result) {
    AskModemHangUp();
    SavePlacement();
    CFtpResizableDlg::done(result);
}

void CFtpClientDlg::SavePlacement() {
    CFtpProfileFile *file = ftp_library().ProfileFile;
    if (!file) return;
    file->SetDefaultInt("Show Log Window", log_check_->isChecked() ? 1 : 0);
    // Neither state has a geometry worth restoring, so the position and size saved earlier stay.
    if (isMinimized() || isMaximized()) return;
    QRect placed = geometry();
    file->SetDefaultInt("WindowX", placed.x());
    file->SetDefaultInt("WindowY", placed.y());
    file->SetDefaultInt("WindowW", placed.width());
    // Stored without the log window's share, because SetUp adds it again when the log is to be
    // shown. Saving the full height would make the window taller by log_window_growth with each
    // run.
    file->SetDefaultInt("WindowH", placed.height() - (log_shown_ ? log_window_growth : 0));
}

// Handles two notices: a new palette reloads the button images, though only once SetUp has run,
// and a change of window state shows the log while the window is maximized and brings back the
// earlier choice afterwards.
void CFtpClientDlg::changeEvent(QEvent *event) {
    CFtpResizableDlg::changeEvent(event);
    // The bitmaps' light grey follows the face colour.
    if (event->type() == QEvent::PaletteChange && set_up_) LoadButtonBitmaps();
    if (event->type() != QEvent::WindowStateChange) return;
    // The check box is disabled exactly while maximized, so a repeated notice changes nothing.
    if (isMaximized() && log_check_->isEnabled()) {
        // The choice is remembered before the box is ticked, since OnShowLogWindow overwrites
        // log_shown_.
        log_before_maximize_ = log_shown_;
        if (!log_shown_) {
            log_check_->setChecked(true);
            OnShowLogWindow();
        }
        log_check_->setEnabled(false);
    } else if (!isMaximized() && !log_check_->isEnabled()) {
        // The log is hidden again only if it was hidden before; a user who had it open keeps it.
        if (!log_before_maximize_) {
            log_check_->setChecked(false);
            // Reset before the resize in OnShowLogWindow. The check box is still disabled then, so
            // a state notice arriving meanwhile would enter this branch again, and with the flag
            // back to true it hides nothing a second time.
            log_before_maximize_ = true;
            OnShowLogWindow();
        }
        log_check_->setEnabled(true);
    }
}
