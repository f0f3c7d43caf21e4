// The image viewer's view: one picture over a scrolled client area. It reads the file's facts
// on the user-interface thread, decodes on a load thread of its own (one per file shown), and
// paints the picture zoomed from a cached pixmap, over a checkerboard or the window colour
// where it is transparent. The frame that holds it shows its status panes and closes when a
// load fails (loadFailed).
#pragma once

#include "browser/render/imaging_kit.h"
#include "browser/render/thumbnail_picture.h"
#include "browser/viewer/colour_profiles.h"
#include "browser/viewer/load_thread.h"
#include "browser/views/file_types.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class CColorSelection;
struct KitAnimationPlayer;
class QMimeData;
class QRubberBand;
class ToolsDialogBar;

// Fit is a command through the same call, never the tool kept.
enum ViewerTool : int {
    TOOL_ZOOM = 1,
    TOOL_ZOOM_OUT = 2,
    TOOL_FIT = 3,
    TOOL_PAN = 4,
    TOOL_COLOUR = 5
};

// What the player does once it has stopped on a request.
enum StopFollowUp : int {
    STOP_STAY = 0,         // stay on the page reached
    STOP_SHOW_PENDING = 1, // the frame shows the file asked for meanwhile
    STOP_PREVIOUS = 2,     // the previous file
    STOP_NEXT = 3,         // the next file
    STOP_CLOSE = 4,        // the viewer closes
};

// A sampled pixel: each value -1 when the point is off the picture.
struct SampledColour {
    int red = -1, green = -1, blue = -1, index = -1;
};

class CImgView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CImgView(QWidget *parent = nullptr);
    ~CImgView() override;

    // 0 when the file's facts cannot be read (the message has been shown); 1 otherwise, also
    // when ignored because a load runs.
    int OpenFile(const QString &file_name);
    bool IsIdle() const { return m_idle; }
    // Set while the view completes a load; the frame ignores close requests meanwhile.
    bool IsBusy() const { return m_busy; }
    // Raises the viewer-closing flag and waits for the load thread.
    void StopLoad();

    // The tool bar's Fit button, which the frame's tool bar drives.
    void SetFitChecked(bool checked) { m_fitChecked = checked; }
    bool IsFitChecked() const { return m_fitChecked; }
    // Shows the tool's hint in pane 0; leaving the colour tool closes the snapshot window and
    // hides the colour read-out.
    void SetTool(int tool);
    int Tool() const { return m_tool; }
    // The frame's tool bar, which shows the read-outs and takes the keys; none by default.
    void SetToolsBar(ToolsDialogBar *bar) { m_toolsBar = bar; }
    // The colour at the image point, entered in the snapshot window: added with `shift`,
    // else taking the place of the entries before.
    void TakeColorSnapshot(QPoint image_point, bool shift);
    const CColorSelection *SnapshotWindow() const { return m_snapshot; }

    // Pages of a multi-page file; going to a page is ignored while playing or loading.
    void GoToPage(int page);
    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_info.pages; }
    // Plays the pages on a timer of the user-interface thread; a stop request ends it.
    void Play();
    void RequestStop(int follow_up);
    bool IsPlaying() const { return m_playing; }
    // The frame's title, which the view extends with the page or the playing state.
    void SetBaseTitle(const QString &title);
    QString Title() const { return m_title; }

    int FitToWindow();
    void ApplyFit(bool keep_check, bool redraw);
    void ShowActualSize(bool redraw);
    int ZoomAtPoint(QPoint point, bool zoom_in, bool recompute, bool redraw);
    void StepZoom(int direction);
    void ZoomToRect(QRect rect);
    int Rotate(bool right, bool reset);
    bool CanPan() const;
    QPoint ClientToImage(QPoint point, bool add_scroll) const;
    QRect DisplayRectToImage(QRect rect) const;
    SampledColour SampleColor(int x, int y) const;

    // The cursor for a point of the client area; none where the default handling applies.
    std::optional<QCursor> CursorAt(QPoint client) const;
    // Whether a drag's data is a file the viewer reads: an existing file of an imaging-kit type.
    static bool IsViewableDrop(const QMimeData *data);

    double Zoom() const { return m_zoom; }
    QRect DisplayRect() const { return m_display; }
    QRect ImageRect() const { return m_image; }
    int Rotation() const { return m_rotation; }
    const KitBitmap *Bitmap() const { return m_bitmap.get(); }
    const CFileType *FileType() const { return m_fileType; }
    QString PaneText(int pane) const { return m_panes.at(std::size_t(pane)); }
    bool IsLoadingTextShown() const { return m_progressShown && !m_idle; }
    const ColourProfiles &Profiles() const { return m_profiles; }

Q_SIGNALS:
    void paneChanged(int pane, const QString &text);
    void loadFinished();
    void loadFailed();
    void titleChanged(const QString &title);
    // The player stopped on a request other than STOP_STAY; the frame carries it out.
    void stopFollowUp(int follow_up);
    // A file dropped on the view; the frame shows it.
    void fileDropped(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void SetPane(int pane, const QString &text);
    bool ReadFileInfo();
    void ChooseFileType();
    void StartLoad();
    void FinishLoad(const std::shared_ptr<LoadOutcome> &outcome, KitPageList pages);
    // The formats played as soon as they are shown: GIF animations and videos.
    bool PlayedFormat() const;
    bool PrepareTransparency(KitBitmap &bitmap) const;
    void FreeBitmap();
    void OpenColourProfiles();
    void ShowCannotOpen();
    bool CompositeMode() const;
    void ShowPageTitle();
    void SetTitle(const QString &title);
    // The frame of `page` drawn over the frames before it, on a canvas of the animation's size.
    bool ComposePage(const KitBitmapList &pages, int page, KitBitmap &canvas) const;
    void FollowPageGeometry(bool redraw);
    void PlayerStep();
    void GoOnAfterInput();
    void EndPlay();
    void ResampleUnderPointer();

    void CentreImage();
    void UpdateScrollSizes();
    QPoint ScrollPosition() const;
    void ScrollTo(QPoint position);
    void EndRubberBand();
    void LoadCursors();
    bool OnImage(QPoint image_point, bool ends_included) const;
    void UpdateCursor(QPoint client);
    void ShowFileMenu(QPoint screen);
    void ShowPointerReadOuts(QPoint client);

    void PaintPicture(QPainter &painter, const QRect &update);
    void PaintBackground(QPainter &painter, const QRect &area, int transparency) const;
    void PaintLoadingText(QPainter &painter);
    const QPixmap &PictureAtDisplaySize(int transparency);
    void ForgetPixmaps();

    QRect m_display, m_image, m_frame;
    int m_tool = TOOL_PAN;
    double m_zoom = 100.0;
    bool m_fitChecked = false;
    bool m_pendingFit = true;
    bool m_panning = false;
    QPoint m_lastPan;
    QRubberBand *m_band = nullptr;
    bool m_bandPending = false, m_bandTracking = false;
    QPoint m_bandAnchor;
    QRect m_bandRect; // in client coordinates
    bool m_zoomedByRect = false;
    bool m_buttonDown = false;
    bool m_menuOpen = false;
    // Pan ready, pan dragging, zoom in, zoom out, picker; none when the pack lacks one.
    std::optional<QCursor> m_panReady, m_panDragging, m_zoomIn, m_zoomOut, m_picker;

    KitFileInfo m_info;
    std::int64_t m_fileSize = 0;
    std::unique_ptr<KitBitmap> m_bitmap;
    KitPageList m_pages; // every page of a multi-page file
    int m_page = 0;
    QString m_fileName;
    const CFileType *m_fileType = nullptr;
    CFileType m_ownType{"", "", 0, 0, 0};
    int m_rotation = 0;

    std::unique_ptr<LoadThread> m_load;
    std::atomic<int> m_progress{-1};
    bool m_progressShown = false;
    int m_progressTimer = 0;
    bool m_idle = true;
    bool m_busy = false;

    // The player: while it runs the view shows its canvas and keeps its own bitmap aside.
    KitAnimationPlayer *m_player = nullptr;
    std::unique_ptr<KitBitmap> m_keptBitmap;
    QTimer m_playTimer;
    bool m_playing = false, m_stopRequested = false;
    int m_playWait = 0; // the wait state the player is in, 0 when none
    int m_followUp = STOP_STAY;
    QString m_baseTitle, m_title;

    ColourProfiles m_profiles;
    ToolsDialogBar *m_toolsBar = nullptr;
    CColorSelection *m_snapshot = nullptr; // a child window, from the first snapshot
    std::array<QString, 4> m_panes;

    // The picture as shown, transparent where it does not paint, and a copy scaled to the
    // display for zooms below 100 percent.
    QImage m_shown;
    int m_shownTransparency = -1;
    QPixmap m_pixmap, m_scaled;
};
