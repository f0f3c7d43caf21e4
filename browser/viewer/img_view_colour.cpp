// The colour tool: the read-outs under the pointer, the snapshot window and the tool bar's keys.
#include "browser/viewer/img_view.h"

#include "browser/document/browser_settings.h"
#include "browser/tags/property_text.h"
#include "browser/viewer/color_selection.h"
#include "browser/viewer/status_panes.h"
#include "browser/viewer/tools_dialog_bar.h"
#include "platform/base/system_colours.h"

#include <QKeyEvent>
#include <QTextEdit>

namespace {

// Switches the view's tool, feeds the tool bar's read-outs and fills the colour snapshot window.
// Pointer moves go through ShowPointerReadOuts, which samples the picture and writes the values to
// the tool bar. A press with the colour tool ends in TakeColorSnapshot, which samples again for
// the swatch but reads its text rows back from the tool bar, so those show what was last written
// there. The snapshot window is made on first use and lives until SetTool leaves the colour tool.
enum : std::uint32_t {
    kZoomHint = 42204,
    kFitHint = 42205,
    kColourHint = 42206,
    kPanHint = 42207,
    kColourName = 60265,
    kRgbName = 60266,
    kCmykName = 60267,
    kWebName = 60268,
};
constexpr int kSnapshotFirstTab = 1000;
constexpr int kSnapshotSecondTab = 1500;
constexpr int kLongestControlText = 31;

} // namespace

void CImgView::SetTool(int tool) {
    const bool leaving_colour = m_tool == TOOL_COLOUR && tool != TOOL_COLOUR;
    if (leaving_colour) {
        // Nulling the pointer matters: TakeColorSnapshot makes a new window only when it finds
        // none.
        delete m_snapshot;
        m_snapshot = nullptr;
    }
    if (tool == TOOL_FIT) {
        m_fitChecked = true;
        if (m_idle) SetPane(0, CBrowserApp::LoadBrowserString(kFitHint));
    } else {
        const std::uint32_t hint = tool == TOOL_ZOOM     ? kZoomHint
                                   : tool == TOOL_PAN    ? kPanHint
                                   : tool == TOOL_COLOUR ? kColourHint
                                                         : std::uint32_t(0);
        // A tool without a hint of its own, such as TOOL_ZOOM_OUT, blanks the pane so the previous
        // tool's hint does not linger.
        SetPane(0, hint ? CBrowserApp::LoadBrowserString(hint) : QString());
    }
    if (m_toolsBar) {
        if (leaving_colour)
            m_toolsBar->ShowColorFields(false, m_bitmap && !m_bitmap->palette.empty());
        m_toolsBar->UpdateButtons();
    }
    // Fit is a switch rather than a lasting tool: m_fitChecked records it and m_tool keeps its
    // value.
    if (tool == TOOL_FIT) return;
    m_tool = tool;
    // Must follow the change of m_tool, since CursorAt chooses the cursor by it.
    UpdateCursor(viewport()->mapFromGlobal(QCursor::pos()));
    // Takes the percentage from the sizes in use: a 1600 wide image shown 400 wide gives 25.
    if (tool == TOOL_PAN && m_display.width() > 0 && m_image.width() > 0) {
        m_zoom = double(m_display.width()) / m_image.width() * 100.0;
        if (m_idle) SetPane(3, ZoomPaneText(m_zoom));
    }
}

void CImgView::ShowPointerReadOuts(QPoint client) {
    if (!m_toolsBar) return;
    const QPoint at = ClientToImage(client, true);
    // The m_display test is needed besides the signs, because ClientToImage cuts towards zero: at
    // 200% a point one pixel left of the picture gives -0.5, which becomes 0 and would pass as
    // column 0.
    const bool on_image = m_bitmap && at.x() >= 0 && at.y() >= 0 &&
                          at.x() <= m_bitmap->ShownWidth() && at.y() <= m_bitmap->ShownHeight() &&
                          m_display.contains(client + ScrollPosition());
    if (on_image)
        m_toolsBar->SetPointerPosition(at.x(), at.y());
    else
        m_toolsBar->SetPointerPosition(-1, -1);
    if (m_tool != TOOL_COLOUR) return;
    const SampledColour colour = SampleColor(at.x(), at.y());
    m_toolsBar->SetColorInfo(colour.red, colour.green, colour.blue, colour.index);
}

void CImgView::TakeColorSnapshot(QPoint image_point, bool shift) {
    const SampledColour colour = SampleColor(image_point.x(), image_point.y());
    if (!m_snapshot) {
        m_snapshot = new CColorSelection(this);
        m_snapshot->SetTabs(kSnapshotFirstTab, kSnapshotSecondTab);
        QPalette colours = m_snapshot->GetRichEditCtrl()->palette();
        const ColorRef face = GetSysColor(COLOR_BTNFACE);
        colours.setColor(QPalette::Base, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
        m_snapshot->GetRichEditCtrl()->setPalette(colours);
        QRect place = m_snapshot->frameGeometry();
        // QRect's bottom right is its last pixel inside, hence the -1 on both sides.
        place.moveBottomRight(mapToGlobal(QPoint(width() - 1, height() - 1)));
        m_snapshot->move(place.topLeft());
        m_snapshot->show();
    }
    const auto text = [this](int id) {
        // Without a tool bar each value is empty, and the rows are still written.
        return m_toolsBar ? m_toolsBar->ValueText(id).left(kLongestControlText).toStdString()
                          : std::string();
    };
    const auto name = [](std::uint32_t id) {
        return CBrowserApp::LoadBrowserString(id).toStdString();
    };
    const auto row = [](const std::string &row_name, const std::string &value) {
        return std::string(PROPERTY_NAME_START) + row_name + PROPERTY_NAME_END +
               PROPERTY_VALUE_START + value + PROPERTY_VALUE_END;
    };
    // The colour as its 0x00BBGGRR number.
    const unsigned value = colour.red < 0 ? 0u
                                          : unsigned(colour.red) | unsigned(colour.green) << 8 |
                                                unsigned(colour.blue) << 16;
    // The swatch number comes from the fresh sample: red 255, green 128, blue 0 give 255 + 32768 =
    // 33023. A negative red gives 0, which is black.
    const std::string entry =
        std::string(PROPERTY_SECTION_START) + name(kColourName) + PROPERTY_COLOUR_START +
        std::to_string(value) + PROPERTY_COLOUR_END + PROPERTY_SECTION_END +
        row(name(kRgbName), text(1720) + ", " + text(1721) + ", " + text(1722)) +
        row(name(kCmykName),
            text(1724) + ", " + text(1726) + ", " + text(1725) + ", " + text(1727)) +
        row(name(kWebName), text(1728));
    m_snapshot->FormatProperties(entry, !shift);
    viewport()->update();
}

void CImgView::keyPressEvent(QKeyEvent *event) {
    // Escape ends a band being drawn (a band large enough still zooms) and goes on to the frame.
    if (event->key() == Qt::Key_Escape) EndRubberBand();
    // The tool bar is asked first, and a key it takes never reaches the scroll area's own
    // handling.
    if (m_toolsBar && m_toolsBar->TranslateKey(*event)) return;
    QAbstractScrollArea::keyPressEvent(event);
}
