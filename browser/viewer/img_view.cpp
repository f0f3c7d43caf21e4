// Opening a file, reading its facts and running its one load.
#include "browser/viewer/img_view.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/render/gui_hand_over.h"
#include "browser/render/kit_animation.h"
#include "browser/viewer/status_panes.h"
#include "browser/viewer/tools_dialog_bar.h"
#include "browser/viewer/viewer_decoders.h"
#include "browser/viewer/viewer_strings.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window_handles.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTimerEvent>

namespace {

enum : std::uint32_t {
    kCannotOpenFormat = 32781,
    kProfilesFailedText = 42218,
};
constexpr int kLoadingTextDelay = 500; // ms: quick loads show no loading text

// Looks for the name anywhere and in any case, so "Nikon Corporation" matches.
bool raw_maker(const std::string &maker) {
    const QString upper = QString::fromStdString(maker).toUpper();
    return upper.contains(QLatin1String("CANON")) || upper.contains(QLatin1String("NIKON")) ||
           upper.contains(QLatin1String("KODAK"));
}

// Polled from the load thread as well as the window's thread, which is why the flag is read
// atomically.
bool viewer_closing() {
    return theBrowserApp().m_viewerCancel.load() != 0;
}

} // namespace

CImgView::CImgView(QWidget *parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    LoadCursors();
    // Fires once per start, so playing goes on only if the timer is started again for the next
    // frame.
    m_playTimer.setSingleShot(true);
    connect(&m_playTimer, &QTimer::timeout, this, &CImgView::PlayerStep);
}

CImgView::~CImgView() {
    // A view going away with a load running is the viewer closing.
    if (m_load) StopLoad();
    if (m_player) ImagingKit::DestroyPlayer(m_player);
}

// Sets the flag the decoders poll, then waits for the thread. m_load stays set; FinishLoad is what
// resets it.
void CImgView::StopLoad() {
    if (!m_load) return;
    theBrowserApp().m_viewerCancel = 1;
    m_load->Join();
}

void CImgView::SetPane(int pane, const QString &text) {
    m_panes.at(std::size_t(pane)) = text;
    Q_EMIT paneChanged(pane, text);
}

// Leaves m_fileType null for an unknown name, pointing into the application's table for a usual
// file, or at m_ownType for a camera file.
void CImgView::ChooseFileType() {
    const std::string name = m_fileName.toStdString();
    m_fileType = theBrowserApp().m_fileTypes.FindByFileName(name);
    if (!m_fileType) return;
    // Compares exactly four characters, so "a.tif" goes on to the camera check but "a.tiff",
    // ending in "tiff", does not.
    const QString tail = m_fileName.right(4);
    if (tail.compare(QLatin1String(".JPG"), Qt::CaseInsensitive) != 0 &&
        tail.compare(QLatin1String(".TIF"), Qt::CaseInsensitive) != 0)
        return;
    if (!raw_maker(ViewerDecoders().cameraMaker(name))) return;
    // The changes go into a copy, because the table entry is shared by all files of that type.
    m_ownType = *m_fileType;
    m_ownType.m_nThumbnailMethod = CFileType::METHOD_HANDLER;
    m_ownType.m_nHandler = CFileType::HANDLER_CAMERA_RAW;
    m_fileType = &m_ownType;
}

// Fills m_info before anything is decoded; false makes OpenFile give up with a message.
bool CImgView::ReadFileInfo() {
    const std::string name = m_fileName.toStdString();
    m_fileSize = QFileInfo(m_fileName).size();
    if (!m_fileType) return false;
    if (m_fileType->m_nThumbnailMethod == CFileType::METHOD_IMAGING_KIT)
        return ImagingKit::FileInfo(name, m_info) >= 1;
    if (m_fileType->m_nHandler == CFileType::HANDLER_CAMERA_RAW) {
        // The facts of a camera file are put together by hand from the decoder's size; an empty
        // size means the file cannot be read.
        const QSize size = ViewerDecoders().rawSize(name);
        m_info = KitFileInfo();
        m_info.format_code = 153;
        m_info.bits = 24;
        m_info.width = size.width();
        m_info.height = size.height();
        m_info.pages = 1;
        return size.width() > 0 && size.height() > 0;
    }
    if (m_fileType->m_nHandler == CFileType::HANDLER_DOCUMENT) {
        m_info = KitFileInfo();
        m_info.format_code = 16;
        m_info.bits = 24;
        // A document has no pixel size before it is rendered. 1 by 1 holds the place until
        // FinishLoad takes the size from the bitmap.
        m_info.width = m_info.height = m_info.pages = 1;
        return true;
    }
    // Nothing else is handed to the viewer; a file of no known kind is not shown.
    return false;
}

void CImgView::ShowCannotOpen() {
    // The loaded text is itself the format, so it must keep one string placeholder for the file
    // name.
    const QString text = QString::asprintf(
        qPrintable(CBrowserApp::LoadBrowserString(kCannotOpenFormat)), qPrintable(m_fileName));
    MessageBox(nearest_handle(this), text.toUtf8().constData(),
               CBrowserApp::LoadBrowserString(kViewerCaption).toUtf8().constData(), MB_ICONSTOP);
}

void CImgView::FreeBitmap() {
    m_bitmap.reset();
    m_pages.reset();
    m_page = 0;
    ForgetPixmaps();
}

int CImgView::OpenFile(const QString &file_name) {
    // While a load is running the new file is not taken, yet the result is 1, so that the caller
    // does not treat it as a failure and close the window.
    if (m_load || !m_idle) return 1;
    m_fileName = file_name;
    ChooseFileType();
    m_zoom = 100.0;
    SetPane(3, ZoomPaneText(m_zoom));
    m_progress = -1;
    if (m_playing) {
        // STOP_STAY matches no branch in the frame's CarryOutStopFollowUp, so this stop triggers
        // nothing further. Playing ends before FreeBitmap drops the pages.
        RequestStop(STOP_STAY);
        EndPlay();
    }
    FreeBitmap();
    m_rotation = 0;
    if (!ReadFileInfo() || !PrepareGuiHandOver()) {
        ShowCannotOpen();
        m_idle = true;
        return 0;
    }
    // A first guess from the file's facts; FinishLoad replaces m_image with the size of the
    // decoded bitmap.
    m_image = m_display = QRect(0, 0, m_info.width, m_info.height);
    viewport()->update();
    StartLoad();
    SetPane(2, FileSizePaneText(m_fileSize));
    SetPane(1, PicturePaneText(m_fileName, m_info.width, m_info.height, m_info.bits));
    OpenColourProfiles();
    if (m_fitChecked && FitToWindow()) SetPane(3, ZoomPaneText(m_zoom));
    // The page count decides first: a GIF with one page gets the single mode, one with five pages
    // the animation mode, and any other format with five pages the page mode.
    if (m_toolsBar)
        m_toolsBar->SetDisplayMode(m_info.pages < 2 ? ToolsDialogBar::MODE_SINGLE
                                   : PlayedFormat() ? ToolsDialogBar::MODE_ANIMATION
                                                    : ToolsDialogBar::MODE_PAGES);
    ShowPageTitle();
    return 1;
}

void CImgView::StartLoad() {
    // Stays false until FinishLoad, and OpenFile turns new files away for that long.
    m_idle = false;
    m_progressShown = false;
    m_progressTimer = startTimer(kLoadingTextDelay);
    // The thread works on copies of these values. Of the view itself it uses only the atomic
    // progress value and the viewport, and the destructor waits for the thread before either goes
    // away.
    const std::string name = m_fileName.toStdString();
    const int method = m_fileType->m_nThumbnailMethod;
    const int handler = m_fileType->m_nHandler;
    const bool all_pages = method == CFileType::METHOD_IMAGING_KIT && m_info.pages > 1;
    QWidget *const shown_on = viewport();
    std::atomic<int> *const progress = &m_progress;
    // Shared by both lambdas: the decoder fills the list on the thread, and the finishing step
    // moves it out.
    auto pages = std::make_shared<KitPageList>();
    LoadThread::Decode decode = [shown_on, progress, name, method, handler, all_pages,
                                 pages](KitBitmap &bitmap) {
        if (all_pages) {
            KitBitmapList *list = nullptr;
            // LoadAllPages gets no callback, so closing is noticed only before it starts; once it
            // runs, StopLoad waits until it is done.
            if (viewer_closing() || ImagingKit::LoadAllPages(name, list) < 1 || !list) return false;
            // The list is handed over at once, so it is freed even if the copy of the first page
            // fails.
            pages->reset(list);
            return !list->items.empty() && ImagingKit::CopyBitmap(bitmap, list->items.front()) >= 1;
        }
        // The callback answers -1 to stop the load and 1 to go on.
        if (method == CFileType::METHOD_IMAGING_KIT)
            return ImagingKit::LoadWithCallback(name, bitmap, {},
                                                [] { return viewer_closing() ? -1 : 1; }) >= 1;
        if (handler == CFileType::HANDLER_DOCUMENT)
            return ViewerDecoders().renderPostScript(name, bitmap);
        return ViewerDecoders().decodeRaw(name, bitmap, [shown_on, progress](int percent) {
            // The exchange lets a repaint through only when the percentage has changed. The call
            // is queued because a widget may be updated only on its own thread.
            if (progress->exchange(percent) != percent)
                QMetaObject::invokeMethod(shown_on, qOverload<>(&QWidget::update),
                                          Qt::QueuedConnection);
            return !viewer_closing();
        });
    };
    m_load = std::make_unique<LoadThread>(std::move(decode), viewer_closing,
                                          [this, pages](std::shared_ptr<LoadOutcome> outcome) {
                                              FinishLoad(outcome, std::move(*pages));
                                          });
}

bool CImgView::PrepareTransparency(KitBitmap &bitmap) const {
    // Alpha the reader kept becomes the mask; a reader that gave plain colours shows the file
    // opaque rather than failing it.
    if (m_info.has_alpha && m_info.bits > 8 && bitmap.image.hasAlphaChannel()) {
        KitBitmap mask;
        // The three steps depend on each other, and if one fails the whole file counts as not
        // decoded. A mask takes precedence over a transparent colour.
        return ImagingKit::TransparencyMask(bitmap, mask) >= 1 &&
               ImagingKit::PrepareMask(mask) >= 1 &&
               ImagingKit::SetPaintRegionFromMask(bitmap, mask) >= 1;
    }
    if (bitmap.has_transparent_colour)
        return ImagingKit::SetPaintRegionFromColour(bitmap, bitmap.transparent_colour) >= 1;
    return true;
}

bool CImgView::PlayedFormat() const {
    return m_info.format_code == ImagingKit::KIT_FORMAT_GIF ||
           m_info.format_code == ImagingKit::KIT_FORMAT_VIDEO;
}

void CImgView::FinishLoad(const std::shared_ptr<LoadOutcome> &outcome, KitPageList pages) {
    // The thread has to be joined before its object is destroyed. Resetting m_load also lets
    // OpenFile accept files again.
    m_load->Join();
    m_load.reset();
    if (m_progressTimer) killTimer(m_progressTimer);
    m_progressTimer = 0;
    m_progressShown = false;
    // An animation shows its first frame as the animation draws it.
    const bool composed =
        !outcome->decoded || !pages || !CompositeMode() || ComposePage(*pages, 0, outcome->bitmap);
    const bool decoded = outcome->decoded && composed && PrepareTransparency(outcome->bitmap);
    // A load cut short by closing ends here without a message and without loadFailed, since the
    // window is already going away.
    if (!decoded || outcome->closing) {
        // The message's own event loop must not let the window close under this call.
        m_busy = true;
        if (!outcome->closing) ShowCannotOpen();
        m_busy = false;
        m_idle = true;
        viewport()->update();
        // Comes after m_busy is cleared, because the frame answers by closing, and a busy view
        // makes it refuse.
        if (!outcome->closing) Q_EMIT loadFailed();
        return;
    }
    m_bitmap = std::make_unique<KitBitmap>(std::move(outcome->bitmap));
    m_pages = std::move(pages);
    m_page = 0;
    // From here on the layout follows the bitmap and no longer the size read from the file's
    // facts.
    m_image = QRect(0, 0, m_bitmap->ShownWidth(), m_bitmap->ShownHeight());
    m_idle = true;
    if (m_fitChecked) {
        FitToWindow();
        UpdateScrollSizes();
        CentreImage();
    } else {
        ZoomAtPoint({}, false, true, false);
    }
    viewport()->update();
    if (m_toolsBar) m_toolsBar->UpdateButtons();
    // Playing needs the full page list. The queued call starts it only after this method has
    // returned and loadFinished has been sent.
    if (m_pages && theBrowserApp().m_viewerStartPlaying && PlayedFormat())
        QMetaObject::invokeMethod(this, &CImgView::Play, Qt::QueuedConnection);
    Q_EMIT loadFinished();
}

// Runs at most once per load. A load that takes 300 ms ends before the delay of 500, and
// FinishLoad removes the timer, so no loading text appears.
void CImgView::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_progressTimer) return QAbstractScrollArea::timerEvent(event);
    killTimer(m_progressTimer);
    m_progressTimer = 0;
    m_progressShown = true;
    viewport()->update();
}

void CImgView::OpenColourProfiles() {
    CBrowserApp &app = theBrowserApp();
    // Profiles once opened stay open for the following files.
    if (!app.m_useColorProfile || m_profiles.IsOpen()) return;
    if (m_profiles.Open(app.m_colorProfileRGB, app.m_colorProfileCMYK)) return;
    MessageBox(nearest_handle(this),
               CBrowserApp::LoadBrowserString(kProfilesFailedText).left(255).toUtf8().constData(),
               CBrowserApp::LoadBrowserString(CBrowserApp::kProductNameString).toUtf8().constData(),
               MB_ICONSTOP);
    // Switched off both in memory and in the saved settings, so that the message does not come
    // back with the next file.
    app.m_useColorProfile = 0;
    WriteBrowserInt(BROWSER_SECTION, "UseColorProfile", 0);
}
