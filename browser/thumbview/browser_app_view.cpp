#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/resource_image.h"
#include "browser/items/system_image.h"
#include "browser/items/vt_image.h"
#include "browser/render/build_thread.h"
#include "browser/tags/thumbnail_properties_dlg.h"
#include "browser/thumbview/caption_name.h"
#include "browser/thumbview/drive_monitors.h"
#include "browser/thumbview/item_sorting.h"
#include "browser/tree/folder_info.h"
#include "browser/tree/system_icons.h"
#include "browser/views/details_rows.h"
#include "browser/views/details_view.h"
#include "browser/views/edit_name.h"

#include "platform/base/system_colours.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/image_lists.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/system_tables.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>

namespace {

// A caption is cut with an ellipsis within its three lines; a selected or measured one is whole
// and may run below the cell.
constexpr std::uint32_t CAPTION_FLAGS =
    DT_CENTER | DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX | DT_EDITCONTROL;
constexpr std::uint32_t CAPTION_CUT = CAPTION_FLAGS | DT_END_ELLIPSIS;
constexpr std::uint32_t CAPTION_WHOLE = CAPTION_FLAGS | DT_NOCLIP;
// Captions are inset this much on both sides of the cell.
constexpr int CAPTION_INSET = 4;

QColor sys_colour(int index) {
    const ColorRef colour = GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The picture of a file whose thumbnail is not ready, and the badges' icons.
constexpr std::uint32_t PLACEHOLDER_BITMAP = 236;
constexpr std::uint32_t PROPERTIES_ICON = 417;
constexpr std::uint32_t ZOOM_ICON = 440;
constexpr std::uint32_t SHORTCUT_ICON = 1037;
constexpr QRgb PLACEHOLDER_TRANSPARENT = 0xFFFF00FF;
// The sort command of names, the order before the profile names one.
constexpr int SORT_BY_NAME_COMMAND = 42139;

QImage program_icon(std::uint32_t id) {
    return load_resource_image(PROGRAM_MODULE, ResourceKind::icon, id)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

EdgeRect edge_rect(const QRect &rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}
} // namespace

CellSizes ReadCellSizes() {
    CellSizes sizes;
    if (ImageList *large = GetLargeSystemImageList()) sizes.icon = large->size();
    sizes.gap = QSize(GetSystemMetrics(SM_CXICONSPACING) - GetSystemMetrics(SM_CXICON),
                      GetSystemMetrics(SM_CYICONSPACING) - GetSystemMetrics(SM_CYICON));
    sizes.small = QSize(ReadBrowserInt(BROWSER_SECTION, "SmallWidth", -1),
                        ReadBrowserInt(BROWSER_SECTION, "SmallHeight", -1));
    sizes.medium = QSize(ReadBrowserInt(BROWSER_SECTION, "MediumWidth", 96),
                         ReadBrowserInt(BROWSER_SECTION, "MediumHeight", 72));
    sizes.large = QSize(ReadBrowserInt(BROWSER_SECTION, "LargeWidth", 144),
                        ReadBrowserInt(BROWSER_SECTION, "LargeHeight", 108));
    sizes.size_class = ReadBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
    return sizes;
}

CBrowserAppView::CBrowserAppView(std::shared_ptr<CBrowserAppDoc> document, QWidget *parent)
    : ScrollView(parent), m_pDocument(std::move(document)),
      m_pItems(std::make_unique<CThumbnailListController>(m_pDocument.get())),
      m_nSortId(SortIdForCommand(ReadBrowserInt(BROWSER_SECTION, "SortKey", SORT_BY_NAME_COMMAND),
                                 ReadBrowserInt(BROWSER_SECTION, "SortOrder", 1) == 1)),
      m_captionFont(font()), m_timers([this](int flags) { RefreshView(flags, false); }) {
    m_grid.InitMetrics(ReadCellSizes());
    // The view lists only files of the known types: the list is made with it.
    theBrowserApp().ReloadFileTypes();
    m_pItems->SetSize(0, 500);
    m_pItemStore.reserve(500);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Moves without a button end a page animation over another item.
    setMouseTracking(true);
    m_pageTimer.setSingleShot(true);
    m_pageTimer.setInterval(PAGE_MS);
    connect(&m_pageTimer, &QTimer::timeout, this, [this] { OnPageTimer(); });
    m_pDocument->SetView(this);
}

CBrowserAppView::~CBrowserAppView() {
    // The folder shown now is the one shown when the browser opens next.
    if (!m_strFolder.empty()) theBrowserApp().SetCurrentFolder(m_strFolder);
    StopDriveMonitors();
    // An open rename edit loses its focus as the children go, after this part of the view is
    // gone: it must not end the rename through it.
    delete m_pEditName;
    m_pEditName = nullptr;
    // The details view reads the items while it lives (a hiding child lays its rows out again),
    // so it goes before them.
    delete m_pDetailsView;
    m_pDetailsView = nullptr;
    ClearItems();
    theBrowserApp().m_shuttingDown = 1;
    // The document goes with its view, not at the program's exit after the allocators of its
    // records and thumbnails.
    if (BuildThread::GetBuildTarget() == m_pDocument) BuildThread::SetBuildTarget(nullptr);
    m_pDocument->SetView(nullptr);
}

void CBrowserAppView::OnInitialUpdate() {
    LoadPlaceholder();
    if (window() != this) window()->installEventFilter(this);
    m_propertiesIcon = program_icon(PROPERTIES_ICON);
    m_zoomIcon = program_icon(ZOOM_ICON);
    m_shortcutIcon = program_icon(SHORTCUT_ICON);
}

void CBrowserAppView::LoadPlaceholder() {
    m_pPlaceholder = std::make_unique<CResourceImage>(PLACEHOLDER_BITMAP);
    const QSize thumb = GetThumbnailSize();
    if (!m_pPlaceholder->CreateThumbnail(this, thumb.width(), thumb.height(),
                                         GetScreenBitsPerPixel(), 0, PLACEHOLDER_TRANSPARENT))
        m_pPlaceholder.reset();
}

void CBrowserAppView::LoadFolder(const std::string &path) {
    // Each folder keeps its thumbnails in its own pair of cache files.
    if (path != m_pDocument->m_strDatabaseFolder) {
        ClearItems();
        m_pDocument->SwitchDatabase(path);
    }
    m_strFolder = path;
    // Folders made or removed in the folder shown reach the tree too.
    if (m_pMonitors) m_pMonitors->WatchFolders({path});
    // The description is read once per folder, not at every paint.
    const FolderInfo info(path);
    m_nNameView = info.GetNameView();
    m_nNameCase = info.GetNameCase();
    m_nToolTipView = info.GetToolTipView();
    m_strDropKey = info.GetDropKey();
    m_bNameSubstitute = info.GetSubstituteName();
    m_pDocument->ReadFolder(true);
    m_pDocument->FillListController(*m_pItems, m_pItemStore);
    SortItems();
    RecalcLayout();
    m_pDocument->LoadVisibleThumbnails(*m_pItems);
    invalidate();
}

void CBrowserAppView::ClearItems() {
    theBrowserApp().StopBuildThread();
    StopPageAnimation();
    m_selection.Clear();
    m_pItems->RemoveAll();
    m_pItemStore.clear();
    m_pDocument->DeleteAllItems();
    m_grid.m_nCount = 0;
}

QSize CBrowserAppView::GetThumbnailSize() {
    const CellMetrics &metrics = m_grid.Current();
    return QSize(metrics.nThumbWidth, metrics.nThumbHeight);
}

void CBrowserAppView::GetIndexRange(int &first, int &last) {
    QRect client = clientRect();
    client.translate(scrollPosition());
    m_grid.GetIndexRange(client, first, last, false);
}

void CBrowserAppView::InvalidateItem(int position) {
    const QRect area = m_grid.GetItemPaintRect(position, scrollPosition(), *this);
    invalidate(&area);
}

void CBrowserAppView::UpdateItemView(int index) {
    for (int position = 0; position < m_pItems->GetCount(); ++position) {
        if (int(m_pItems->GetKey(position)) != index) continue;
        if (!m_bDetails || !m_pDetailsView) {
            InvalidateItem(position);
            continue;
        }
        // In the details list only the row's icon shows the item's new form.
        const auto *icon = dynamic_cast<const CSystemImage *>(m_pItems->GetAt(position));
        if (!icon || icon->GetIconIndex() == -1) continue;
        DetailsRowModel &rows = m_pDetailsView->Rows();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.ItemOf(row) == position) {
                rows.SetRowIcon(row, icon->GetIconIndex());
                break;
            }
    }
}

std::string CBrowserAppView::GetCaptionText(int position) const {
    CVTImage *item = m_pItems->GetAt(position);
    if (!item) return std::string();
    if (dynamic_cast<CSystemImage *>(item)) return item->ResolveShortcutTarget();
    return CaptionName(item->GetPath(), m_nNameView, m_nNameCase);
}

std::optional<QSize> CBrowserAppView::MeasureCaption(int position, bool expanded) const {
    if (!m_pItems->GetAt(position)) return std::nullopt;
    const CellMetrics &metrics = m_grid.Current();
    QRect rect(0, 0, metrics.nCellWidth, expanded ? 10000 : std::max(m_grid.m_nCaptionHeight, 0));
    const TextLayout layout =
        layout_text(m_captionFont, QString::fromStdString(GetCaptionText(position)), rect,
                    (expanded ? CAPTION_FLAGS & ~DT_END_ELLIPSIS : CAPTION_FLAGS) | DT_CALCRECT);
    return layout.bounds.size();
}

void CBrowserAppView::RecalcLayout() {
    if (m_grid.m_nCaptionHeight < 0)
        m_grid.SetCaptionHeight(3 * QFontMetrics(m_captionFont).boundingRect("Wp").height());
    m_grid.m_nCount = m_pItems->GetCount();
    const QSize total = m_grid.RecalcLayout(clientRect().width());
    const CellMetrics &metrics = m_grid.Current();
    setScrollSizes(total, QSize(clientRect().width(), clientRect().height()),
                   QSize(metrics.nCellWidth, metrics.nCellHeight));
}

void CBrowserAppView::resizeEvent(QResizeEvent *event) {
    ScrollView::resizeEvent(event);
    RecalcLayout();
    if (m_pDetailsView) m_pDetailsView->setGeometry(rect());
}

void CBrowserAppView::paintClient(const QRect &area) {
    DrawContext context(*this);
    // The band stays on the pixels: what is repainted under it gets it again.
    const QRegion clip(area);
    context.selectClipRegion(&clip);
    DrawItems(context, area);
    DrawBand(context);
}

void CBrowserAppView::DrawItems(DrawContext &context, const QRect &area) {
    context.fillRect(edge_rect(area), solid_brush(GetSysColor(COLOR_WINDOW)));
    int first = 0, last = 0;
    m_grid.GetIndexRange(area.translated(scrollPosition()), first, last, false);
    first = std::max(first, 0);
    last = std::min(last, m_pItems->GetCount() - 1);
    m_bPainted = true;
    m_pDocument->m_visible.first = first;
    m_pDocument->m_visible.last = last;
    if (m_selection.GetCount() != 1) m_rcPropertiesBadge = QRect();
    for (int position = first; position <= last; ++position)
        DrawThumbnail(context, position, m_selection.IsSelected(position));
    // The captions go on the pixels as drawn so far.
    QImage *surface = context.surfaceForWriting();
    if (!surface) return;
    QPainter painter(surface);
    painter.setClipRect(area);
    for (int position = first; position <= last; ++position)
        DrawCaption(painter, position);
}

void CBrowserAppView::DrawCaption(QPainter &painter, int position) {
    const QRect cell = m_grid.GetCellRect(position).translated(-scrollPosition());
    QRect rect(cell.left() + CAPTION_INSET, cell.bottom() + 1 - m_grid.m_nCaptionHeight,
               cell.width() - 2 * CAPTION_INSET, m_grid.m_nCaptionHeight);
    const QString text = QString::fromStdString(GetCaptionText(position));
    const bool selected = m_selection.IsSelected(position);
    if (selected) {
        // The whole name on the highlight, over the cells below.
        QRect measured = rect;
        DrawText(painter, m_captionFont, text, measured, CAPTION_WHOLE | DT_CALCRECT);
        measured.moveLeft(rect.left() + (rect.width() - measured.width()) / 2);
        painter.fillRect(measured, sys_colour(COLOR_HIGHLIGHT));
        painter.setPen(sys_colour(COLOR_HIGHLIGHTTEXT));
    } else {
        painter.setPen(sys_colour(COLOR_WINDOWTEXT));
    }
    DrawText(painter, m_captionFont, text, rect, selected ? CAPTION_WHOLE : CAPTION_CUT);
}
