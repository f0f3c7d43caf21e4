// Pages of multi-page files and their playback: one page at a time, the composite frames of
// GIF animations, and the kit's player stepped from a single-shot timer, so that the window
// stays responsive without a message loop of the view's own.
#include "browser/viewer/img_view.h"

#include "browser/document/browser_settings.h"
#include "browser/render/kit_animation.h"
#include "browser/viewer/tools_dialog_bar.h"

#include <QCursor>

namespace {

enum : std::uint32_t { kFrameTitle = 42181, kPlayingTitle = 42182 };
constexpr int kUndelayedFrameMs = 100; // a frame that names no delay still shows a while
constexpr int kMsPerDelayUnit = 10;    // delays are in hundredths of a second

bool IsWait(int state) {
    return state == KIT_PLAY_WAIT_DELAY || state == KIT_PLAY_WAIT_INPUT ||
           state == KIT_PLAY_WAIT_EITHER;
}

// A canvas of the animation's size in the background the first frame asks for; its
// transparent colour, when it has one, is the background, so that it shows through.
bool PrepareCanvas(KitBitmap &canvas, const KitBitmap &first, QSize logical) {
    const int width = logical.width() > 0 ? logical.width() : first.image.width();
    const int height = logical.height() > 0 ? logical.height() : first.image.height();
    canvas = KitBitmap();
    if (ImagingKit::CreateBitmap(canvas, width, height, 24) < 1) return false;
    canvas.source_bits = first.source_bits;
    canvas.palette = first.palette;
    if (first.has_transparent_colour) canvas.playback_colour = first.transparent_colour;
    canvas.playback_colour |= 0xFF000000u;
    return ImagingKit::PrepareAnimationCanvas(canvas, first, width, height) >= 1;
}

} // namespace

bool CImgView::CompositeMode() const {
    return theBrowserApp().m_viewerComposite != 0 &&
           m_info.format_code == ImagingKit::KIT_FORMAT_GIF;
}

void CImgView::SetTitle(const QString &title) {
    m_title = title;
    Q_EMIT titleChanged(title);
}

void CImgView::SetBaseTitle(const QString &title) {
    m_baseTitle = title;
    SetTitle(title);
}

void CImgView::ShowPageTitle() {
    if (GetPageCount() < 2) return SetTitle(m_baseTitle);
    SetTitle(QString::asprintf(qPrintable(CBrowserApp::LoadBrowserString(kFrameTitle)),
                               qPrintable(m_baseTitle), m_page + 1, GetPageCount()));
}

bool CImgView::ComposePage(const KitBitmapList &pages, int page, KitBitmap &canvas) const {
    if (pages.items.empty() ||
        !PrepareCanvas(canvas, pages.items.front(), {m_info.full_width, m_info.full_height}))
        return false;
    KitAnimationPlayer *player = nullptr;
    if (ImagingKit::CreatePlayer(player, canvas, &pages) < 1) return false;
    // Every frame up to the page, each taken back as the one before asks, as the animation
    // shows them.
    bool drawn = false;
    int state = 0, index = 0;
    while (!drawn && ImagingKit::PlayerStep(player, state) >= 1 && state != KIT_PLAY_END) {
        if (IsWait(state))
            ImagingKit::PlayerGoOn(player);
        else if (state == KIT_PLAY_FRAME_DONE)
            drawn = ImagingKit::PlayerIndex(player, index) >= 1 && index >= page;
    }
    return ImagingKit::DestroyPlayer(player) >= 1 && drawn;
}

void CImgView::FollowPageGeometry(bool redraw) {
    if (m_fitChecked)
        ApplyFit(false, redraw);
    else if (m_zoom == 100.0)
        ShowActualSize(redraw);
    else
        ZoomAtPoint({}, false, true, redraw);
}

void CImgView::GoToPage(int page) {
    if (m_playing || !m_idle || !m_pages || !m_bitmap) return;
    if (page < 0 || page >= int(m_pages->items.size())) return;
    m_page = page;
    if (CompositeMode()) {
        Rotate(false, true);
        KitBitmap canvas;
        if (!ComposePage(*m_pages, page, canvas)) return;
        *m_bitmap = std::move(canvas);
        PrepareTransparency(*m_bitmap);
        ForgetPixmaps();
    } else {
        KitBitmap copy;
        if (ImagingKit::CopyBitmap(copy, m_pages->items[std::size_t(page)]) < 1) return;
        *m_bitmap = std::move(copy);
        m_rotation = 0; // the page comes upright
        PrepareTransparency(*m_bitmap);
        ForgetPixmaps();
        m_image = QRect(0, 0, m_bitmap->ShownWidth(), m_bitmap->ShownHeight());
        FollowPageGeometry(true);
    }
    viewport()->update();
    ShowPageTitle();
    if (m_toolsBar) m_toolsBar->UpdateButtons();
}

void CImgView::Play() {
    if (m_playing || !m_idle || !m_pages || m_pages->items.empty() || !m_bitmap) return;
    // Composite frames go on from the frame shown; pages are drawn each on its own.
    auto canvas = std::make_unique<KitBitmap>();
    const bool prepared = CompositeMode() ? ComposePage(*m_pages, m_page, *canvas)
                                          : PrepareCanvas(*canvas, m_pages->items.front(),
                                                          {m_info.full_width, m_info.full_height});
    if (!prepared) return;
    m_keptBitmap = std::move(m_bitmap);
    m_bitmap = std::move(canvas);
    const auto restore = [this] {
        m_bitmap = std::move(m_keptBitmap);
        ForgetPixmaps();
    };
    ForgetPixmaps();
    m_image = QRect(0, 0, m_bitmap->ShownWidth(), m_bitmap->ShownHeight());
    FollowPageGeometry(false);
    if (ImagingKit::CreatePlayer(m_player, *m_bitmap, m_pages.get()) < 1) return restore();
    if (ImagingKit::SetPlayerIndex(m_player, m_page) < 1) {
        ImagingKit::DestroyPlayer(m_player);
        m_player = nullptr;
        return restore();
    }
    m_playing = true;
    m_stopRequested = false;
    m_playWait = 0;
    SetTitle(QString::asprintf(qPrintable(CBrowserApp::LoadBrowserString(kPlayingTitle)),
                               qPrintable(m_baseTitle)));
    if (m_toolsBar) m_toolsBar->UpdateButtons();
    m_playTimer.start(0);
}

void CImgView::RequestStop(int follow_up) {
    if (!m_playing) return;
    m_stopRequested = true;
    m_followUp = follow_up;
    // The player sees the request at its next step, not after the frame's whole delay.
    m_playTimer.start(0);
}

void CImgView::PlayerStep() {
    if (!m_player) return;
    if (m_playWait != 0) {
        m_playWait = 0;
        ImagingKit::PlayerGoOn(m_player);
    }
    const bool loop = theBrowserApp().m_viewerLoop != 0;
    while (!m_stopRequested) {
        int state = 0, index = 0;
        if (ImagingKit::PlayerStep(m_player, state) < 1 ||
            ImagingKit::PlayerIndex(m_player, index) < 1)
            break;
        const KitBitmap &frame = m_pages->items[std::size_t(index)];
        if (state == KIT_PLAY_PAINT || state == KIT_PLAY_FRAME_DONE) {
            PrepareTransparency(*m_bitmap);
            ForgetPixmaps();
            viewport()->update();
            if (m_tool == TOOL_COLOUR) ResampleUnderPointer();
            if (state == KIT_PLAY_FRAME_DONE && frame.delay <= 0 && !frame.wait_for_input)
                return m_playTimer.start(kUndelayedFrameMs);
            continue;
        }
        if (IsWait(state)) {
            m_playWait = state;
            // Waiting for the user alone: a click on the view goes on.
            if (state != KIT_PLAY_WAIT_INPUT) m_playTimer.start(frame.delay * kMsPerDelayUnit);
            return;
        }
        if (state != KIT_PLAY_END || !loop) break;
        // Round again from the first frame on a cleared canvas.
        if (ImagingKit::PrepareAnimationCanvas(*m_bitmap, m_pages->items.front(),
                                               m_bitmap->image.width(),
                                               m_bitmap->image.height()) < 1 ||
            ImagingKit::SetPlayerIndex(m_player, 0) < 1)
            break;
    }
    EndPlay();
}

void CImgView::GoOnAfterInput() {
    if (m_playWait == KIT_PLAY_WAIT_INPUT || m_playWait == KIT_PLAY_WAIT_EITHER)
        m_playTimer.start(0);
}

void CImgView::EndPlay() {
    m_playTimer.stop();
    m_playWait = 0;
    const bool asked = m_stopRequested;
    const int follow_up = m_followUp;
    int reached = 0;
    if (asked && follow_up == STOP_STAY &&
        (ImagingKit::PlayerIndex(m_player, reached) < 1 || reached < 0))
        reached = 0;
    ImagingKit::DestroyPlayer(m_player);
    m_player = nullptr;
    m_bitmap = std::move(m_keptBitmap);
    ForgetPixmaps();
    m_playing = false;
    m_stopRequested = false;
    m_followUp = STOP_STAY;
    m_page = reached;
    if (asked && follow_up != STOP_STAY) {
        // The file goes, or the window: only the title no longer says it plays.
        ShowPageTitle();
        QMetaObject::invokeMethod(
            this, [this, follow_up] { Q_EMIT stopFollowUp(follow_up); }, Qt::QueuedConnection);
        if (m_toolsBar) m_toolsBar->UpdateButtons();
        return;
    }
    GoToPage(m_page);
    if (CompositeMode()) {
        m_image = QRect(0, 0, m_bitmap->ShownWidth(), m_bitmap->ShownHeight());
        FollowPageGeometry(true);
    }
    if (m_tool == TOOL_COLOUR) ResampleUnderPointer();
    ShowPageTitle();
    if (m_toolsBar) m_toolsBar->UpdateButtons();
}

void CImgView::ResampleUnderPointer() {
    ShowPointerReadOuts(viewport()->mapFromGlobal(QCursor::pos()));
}
