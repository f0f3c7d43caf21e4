// Points are view pixels from the press on; objects are made in page units. Every outline is
// drawn by inversion and erased by drawing it again.
#include "canvas/editing/drawing_tools.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/definition_writers.h"
#include "canvas/draw_primitives.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/auto_scroll.h"
#include "canvas/editing/drag_outlines.h"
#include "canvas/editing/in_place_text.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_names.h"
#include "canvas/object_creators.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/xtmain.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// These numbers are matched against the window's current tool and used as registration keys. The
// polygon to curve range must stay unbroken, because RegisterDrawingTools walks it by counting.
enum : int {
    DRAW_TOOL_LINE = 1,
    DRAW_TOOL_BOX = 2,
    DRAW_TOOL_BOX_FILL = 3,
    DRAW_TOOL_CIRCLE = 4,
    DRAW_TOOL_CIRCLE_FILL = 5,
    DRAW_TOOL_ARC = 6,
    DRAW_TOOL_ARC_FILL = 7,
    DRAW_TOOL_POLYGON = 8,
    DRAW_TOOL_CURVE_FILL = 11,
    DRAW_TOOL_IMAGE = 13,
    DRAW_TOOL_BITMAP = 14,
    DRAW_TOOL_FIELD = 16,
    DRAW_TOOL_TILE = 20,
};
// The stages of an arc, kept in the same field as the idle and on states of the other tools. An
// arc goes from chord to bulge and then to idle.
enum : int { DRAW_ARC_BULGE = 1, DRAW_ARC_CHORD = 2 };
constexpr std::uint32_t DRAW_FILLED_FORM = 0x80000000u;

// Hands out a reference so that callers can assign the state. It is kept per window and shared by
// all tools here, so a tool must set it back to idle when its gesture ends.
int &draw_tracking(CPR_WIN *w) {
    return w->editState[EDIT_TRACKING];
}

QPoint draw_view_point(const CPR_WIN *w, QPoint page) {
    return {w->ScaleX(page.x()), w->ScaleY(page.y())};
}

QPoint draw_snapped(const CPR_WIN *w, QPoint p) {
    int x = p.x(), y = p.y();
    SnapToGrid(w, x, y, &x, &y);
    return {x, y};
}

// Within the page on the page views, and the view scrolled when the pointer left it.
QPoint draw_clamped(CPR_WIN *w, QPoint anchor, QPoint p) {
    int x = p.x(), y = p.y();
    // Other views, such as a panel, skip the page limit but still go through the scrolling step.
    const bool page_view = w->view && (w->view == w->activeView || w->view == w->inputView);
    if (page_view && !IsPointInPage(w, x, y)) ClampPointToPage(w, &x, &y);
    QPoint kept(x, y);
    AutoScrollDuringDrag(w, anchor, &kept);
    return kept;
}

void draw_outline(CPR_WIN *w, QPoint a, QPoint b) {
    DrawToolFeedback(w, a.x(), a.y(), b.x(), b.y());
}

GpkObject *dt_newest_object(CPR_WIN *w) {
    return w->gpkList ? w->gpkList->last : nullptr;
}

// What a drawing step made: the newest object when it is not the one on top before.
GpkObject *dt_made_since(CPR_WIN *w, GpkObject *before) {
    GpkObject *top = dt_newest_object(w);
    return top && top != before ? top : nullptr;
}

// The page rectangle is updated even when nothing was made. In paint mode the new object is
// redrawn but not selected; otherwise Shift and Control are passed on to the selection.
void dt_select_unless_painting(CPR_WIN *w, GpkObject *made, std::uint32_t keys) {
    UpdatePageRect(w);
    if (made) InvalidateObject(w, made);
    if (made && !w->paintMode) AddToSelection(w, made, int(keys & (MK_SHIFT | MK_CONTROL)));
}

// The line, box or circle from a to b (page units); null when a box or circle would have no
// width or height.
GpkObject *dt_make_shape(CPR_WIN *w, int tool, QPoint a, QPoint b) {
    // The creators' results are not used, so the top of the list has to be noted before the call
    // to recognise a new object afterwards.
    GpkObject *before = dt_newest_object(w);
    const bool flat = a.x() == b.x() || a.y() == b.y();
    // A line may be horizontal or vertical, so the test for a flat figure leaves it out.
    if (tool != DRAW_TOOL_LINE && flat) return nullptr;
    const std::uint32_t filled =
        tool == DRAW_TOOL_BOX_FILL || tool == DRAW_TOOL_CIRCLE_FILL ? DRAW_FILLED_FORM : 0;
    if (tool == DRAW_TOOL_LINE)
        NewLineObject(w, a.x(), a.y(), b.x(), b.y(), nullptr);
    else if (tool == DRAW_TOOL_BOX || tool == DRAW_TOOL_BOX_FILL)
        NewBoxObject(w, filled, a.x(), a.y(), b.x(), b.y(), nullptr);
    else
        NewCircleObject(w, filled, a.x(), a.y(), b.x(), b.y(), nullptr);
    GpkObject *made = dt_made_since(w, before);
    if (!made) return nullptr;
    GiveDrawnShapeVisiblePen(w, made);
    // Circles share the box writer, since both are described by two corners.
    if (tool == DRAW_TOOL_LINE)
        WriteLineObjectSlots(made, w);
    else
        WriteBoxObjectSlots(made, w);
    return made;
}

// Ends a shape drag: erase the outline, give up the capture, then make the object in page units. A
// release without a press that started tracking is ignored.
void dt_shape_release(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    CanvasGesture &g = Gesture();
    if (draw_tracking(w) == TRACKING_IDLE) return;
    ConstrainDragPoint(w, g.press, &p);
    // The erase must use the old end point and come before draw_clamped, which may scroll the view
    // under the outline.
    if (g.press != g.last) draw_outline(w, g.press, g.last);
    draw_tracking(w) = TRACKING_IDLE;
    ReleaseWindowCapture(w);
    p = draw_clamped(w, g.press, p);
    // A click without a drag makes nothing, but the tool event is still sent.
    if (p == g.press) {
        SendToolEvent(w, nullptr);
        return;
    }
    GpkObject *made = nullptr;
    const QPoint a(w->UnscaleX(g.press.x()), w->UnscaleY(g.press.y()));
    const QPoint b(w->UnscaleX(p.x()), w->UnscaleY(p.y()));
    // Fields are created from a top-left corner and a size. A press at (50, 40) released at (20,
    // 70) gives corner (20, 40), width 30 and height 30.
    if (w->tool == DRAW_TOOL_FIELD) {
        GpkObject *before = dt_newest_object(w);
        Symbol *definition = NewFieldDefinition(FieldToolType(w));
        NewFieldObjectFromTool(w, definition, std::min(a.x(), b.x()), std::min(a.y(), b.y()),
                               std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
        made = dt_made_since(w, before);
    } else {
        made = dt_make_shape(w, w->tool, a, b);
    }
    SendToolEvent(w, nullptr);
    dt_select_unless_painting(w, made, keys);
}

void dt_shape_handler(CPR_WIN *w, std::uint32_t message, QPoint p, std::uint32_t keys) {
    CanvasGesture &g = Gesture();
    switch (message) {
    case WM_LBUTTONDOWN:
        // A refused event leaves the tracking state as it was and starts no capture, so no drag
        // begins.
        if (!SendToolEventAt(w, nullptr)) return;
        g.press = g.last = p;
        draw_tracking(w) = TRACKING_ON;
        ClearSelection(w);
        CaptureWindowMouse(w);
        break;
    case WM_MOUSEMOVE:
        if (draw_tracking(w) == TRACKING_IDLE) return;
        ConstrainDragPoint(w, g.press, &p);
        if (p == g.last) return;
        // Right after the press, last equals press and nothing is drawn yet; an unconditional
        // erase would leave a stray figure.
        if (g.press != g.last) draw_outline(w, g.press, g.last);
        p = draw_clamped(w, g.press, p);
        draw_outline(w, g.press, p);
        g.last = p;
        break;
    case WM_LBUTTONUP:
        dt_shape_release(w, p, keys);
        break;
    // Esc or Delete drops the drag: the outline is erased and the state goes idle, so the later
    // button release finds nothing to finish.
    case WM_CHAR:
        if (draw_tracking(w) == TRACKING_IDLE) return;
        if (g.press != g.last) draw_outline(w, g.press, g.last);
        draw_tracking(w) = TRACKING_IDLE;
        ReleaseWindowCapture(w);
        break;
    default:
        break;
    }
}

// The arc's own points: start, end and the bulge it passes through.
struct dt_ArcStroke {
    QPoint start, end, bulge;
};
// One stroke serves all windows, while the stage is kept in each window. Its points are view
// pixels until dt_arc_finish converts them.
dt_ArcStroke &dt_arc_stroke() {
    static dt_ArcStroke stroke;
    return stroke;
}

// The circle through the three points as centre, start and end such that the arc drawn
// counter-clockwise from start to end passes the bulge; none for points on one line.
struct dt_ArcGeometry {
    QPoint centre, start, end;
};
std::optional<dt_ArcGeometry> dt_arc_through(QPoint s, QPoint e, QPoint b) {
    const double ax = s.x(), ay = s.y(), bx = e.x(), by = e.y(), cx = b.x(), cy = b.y();
    // This is four times the signed area of the triangle of the three points. It is zero when they
    // lie on one line or two coincide, and the divisions below need it to be nonzero.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) < 1e-9) return std::nullopt;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    // Screen angles grow counter-clockwise as seen, y pointing down.
    auto angle = [&](QPoint p) {
        // The y difference is reversed because y points down, and negative results are moved into
        // the range from 0 to 2 pi.
        const double t = std::atan2(uy - p.y(), p.x() - ux);
        return t < 0 ? t + 2 * M_PI : t;
    };
    auto sweep = [](double from, double to) {
        const double d = to - from;
        return d < 0 ? d + 2 * M_PI : d;
    };
    const double as = angle(s), ae = angle(e), ab = angle(b);
    const QPoint centre(int(std::lround(ux)), int(std::lround(uy)));
    // The bulge must be met before the end. For start (0, 0), end (4, 0) and bulge (2, 2) the
    // centre is (2, 0) and the sweeps are a quarter and a half turn, so the order stays. With
    // bulge (2, -2) the first sweep is three quarters, so the ends are swapped.
    if (sweep(as, ab) <= sweep(as, ae)) return dt_ArcGeometry{centre, s, e};
    return dt_ArcGeometry{centre, e, s};
}

// Draws nothing while the three points have no circle, so erasing a figure that was never shown is
// harmless as long as the points are unchanged.
void dt_draw_arc_feedback(CPR_WIN *w) {
    const dt_ArcStroke &a = dt_arc_stroke();
    if (std::optional<dt_ArcGeometry> g = dt_arc_through(a.start, a.end, a.bulge))
        DrawArcPrimitive(w, nullptr, g->centre.x(), g->centre.y(), g->start.x(), g->start.y(),
                         g->end.x(), g->end.y(), 1);
}

void dt_draw_chord(CPR_WIN *w) {
    const dt_ArcStroke &a = dt_arc_stroke();
    DrawLinePrimitive(w, nullptr, a.start.x(), a.start.y(), a.end.x(), a.end.y(), 1);
}

void dt_arc_finish(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    dt_ArcStroke &a = dt_arc_stroke();
    p = draw_clamped(w, a.start, p);
    // The chord stays on screen during the bulge stage, so both figures are erased here, before
    // the bulge is replaced by its snapped position.
    dt_draw_chord(w);
    dt_draw_arc_feedback(w);
    ReleaseWindowCapture(w);
    if (!SendToolEvent(w, nullptr)) return;
    a.bulge = draw_snapped(w, p);
    draw_tracking(w) = TRACKING_IDLE;
    // A bulge on the end point defines no arc, so no object is made.
    if (a.bulge == a.end) return;
    std::optional<dt_ArcGeometry> g = dt_arc_through(a.start, a.end, a.bulge);
    if (!g) return;
    GpkObject *before = dt_newest_object(w);
    std::int32_t *points = NewPointArray(3);
    if (!points) return;
    // The object's points are stored as centre, start and end, the order in which the slot writer
    // below reads them.
    const QPoint in_page[] = {g->centre, g->start, g->end};
    for (int i = 0; i < 3; ++i) {
        points[2 * i] = w->UnscaleX(in_page[i].x());
        points[2 * i + 1] = w->UnscaleY(in_page[i].y());
    }
    NewArcObject(w, w->tool == DRAW_TOOL_ARC_FILL ? DRAW_FILLED_FORM : 0, points, 3, nullptr);
    GpkObject *made = dt_made_since(w, before);
    GiveDrawnShapeVisiblePen(w, made);
    if (made && made->points && made->count >= 3) {
        const std::int32_t *q = made->points;
        WriteArcObjectSlots(made, w, q[0], q[1], q[2], q[3], q[4], q[5]);
    }
    dt_select_unless_painting(w, made, keys);
}

// An arc takes two clicks: press, drag and release set the chord, moving the pointer then bends
// the arc, and the next release makes it. The mouse stays captured between the clicks.
void dt_arc_handler(CPR_WIN *w, std::uint32_t message, QPoint p, std::uint32_t keys) {
    dt_ArcStroke &a = dt_arc_stroke();
    switch (message) {
    case WM_LBUTTONDOWN:
        // The second press changes nothing; its release fixes the bulge.
        if (draw_tracking(w) != TRACKING_IDLE) return;
        ClearSelection(w);
        a.start = draw_snapped(w, p);
        if (!SendToolEventAt(w, nullptr)) return;
        draw_tracking(w) = DRAW_ARC_CHORD;
        a.end = a.start;
        a.bulge = QPoint(0, 0);
        CaptureWindowMouse(w);
        break;
    case WM_MOUSEMOVE:
        if (draw_tracking(w) == DRAW_ARC_CHORD) {
            // Drawing with the old end erases the chord, so this must come before a.end changes.
            dt_draw_chord(w);
            a.end = draw_snapped(w, draw_clamped(w, a.start, p));
            dt_draw_chord(w);
        } else if (draw_tracking(w) == DRAW_ARC_BULGE) {
            dt_draw_arc_feedback(w);
            a.bulge = draw_clamped(w, a.start, p);
            dt_draw_arc_feedback(w);
        }
        break;
    case WM_LBUTTONUP:
        if (draw_tracking(w) == DRAW_ARC_CHORD) {
            a.end = draw_snapped(w, p);
            draw_tracking(w) = DRAW_ARC_BULGE;
            // With the bulge on the end point no circle exists, so the first feedback is empty and
            // the first move has nothing to erase.
            a.bulge = a.end;
            dt_draw_arc_feedback(w);
        } else if (draw_tracking(w) == DRAW_ARC_BULGE) {
            dt_arc_finish(w, p, keys);
            SendToolEventNoCrop(w, nullptr);
        }
        break;
    case WM_CHAR:
        if (draw_tracking(w) == TRACKING_IDLE) return;
        dt_draw_chord(w);
        dt_draw_arc_feedback(w);
        ReleaseWindowCapture(w);
        draw_tracking(w) = TRACKING_IDLE;
        break;
    default:
        break;
    }
}

// The rubber segment from the last collected vertex to the pointer, once one is drawn.
bool &dt_rubber_segment_shown() {
    static bool shown = false;
    return shown;
}

// Erases by drawing the same segment again, from the last vertex to the last pointer position.
// Callers must therefore run it before they change the gesture's last point or add a vertex.
void dt_erase_rubber_segment(CPR_WIN *w) {
    const std::vector<QPoint> &points = CollectedPoints(w);
    if (points.empty() || !dt_rubber_segment_shown()) return;
    draw_outline(w, points.back(), Gesture().last);
    dt_rubber_segment_shown() = false;
}

void dt_poly_cancel(CPR_WIN *w) {
    if (draw_tracking(w) == TRACKING_IDLE) return;
    dt_erase_rubber_segment(w);
    CancelPointCollection(w);
    draw_tracking(w) = TRACKING_IDLE;
}

void dt_poly_finish(CPR_WIN *w) {
    // The event may leave another tool chosen. The tool that collected the points is put back
    // while the collection is finished, and the new choice is restored afterwards.
    const int tool = w->tool;
    if (SendToolEvent(w, nullptr)) {
        dt_erase_rubber_segment(w);
        const int chosen = w->tool;
        w->tool = tool;
        FinishPointCollection(w);
        w->tool = chosen;
        draw_tracking(w) = TRACKING_IDLE;
    } else {
        // A refused event discards the collected points and leaves the state idle as well.
        dt_poly_cancel(w);
    }
    SendToolEventNoCrop(w, nullptr);
}

void dt_poly_handler(CPR_WIN *w, std::uint32_t message, QPoint p, std::uint32_t) {
    CanvasGesture &g = Gesture();
    switch (message) {
    case WM_LBUTTONDOWN:
        // The press just arms the tool; the vertex is added on release.
        if (draw_tracking(w) == TRACKING_IDLE) draw_tracking(w) = TRACKING_ON;
        break;
    case WM_LBUTTONUP:
        // The release that follows a closing double click finds the state idle and so adds no
        // extra vertex.
        if (draw_tracking(w) != TRACKING_ON) return;
        g.last = draw_snapped(w, draw_clamped(w, g.press, p));
        if (CollectedPoints(w).empty()) {
            StartPointCollection(w);
            dt_rubber_segment_shown() = false;
        }
        // The segment shown up to here stays as the figure's edge.
        dt_rubber_segment_shown() = false;
        AddCollectedPoint(w, g.last);
        break;
    case WM_MOUSEMOVE: {
        // Until a first vertex exists there is no point for the segment to start from.
        if (draw_tracking(w) == TRACKING_IDLE || CollectedPoints(w).empty()) return;
        dt_erase_rubber_segment(w);
        g.last = draw_snapped(w, draw_clamped(w, g.press, p));
        draw_outline(w, CollectedPoints(w).back(), g.last);
        dt_rubber_segment_shown() = true;
        break;
    }
    case WM_LBUTTONDBLCLK:
        if (draw_tracking(w) != TRACKING_IDLE) dt_poly_finish(w);
        break;
    case WM_CHAR:
        dt_poly_cancel(w);
        break;
    default:
        break;
    }
}

// The current style's font at the zoom; without one, the page's font, else the default one.
const Font *dt_drawing_font(CPR_WIN *w) {
    const DrawingStyle *style = w->currentStyle;
    const char *spec = style && style->font_spec ? style->font_spec : nullptr;
    // A font specification goes before a ready font, and a ready font is returned as it is,
    // without scaling to the zoom.
    if (!spec && style && style->font) return style->font;
    if (!spec && w->layoutBox && w->layoutBox->fontSpec) spec = w->layoutBox->fontSpec;
    if (!spec) spec = GetDefaultFontSpec();
    // The zoom is a percentage, so 150 gives a factor of 1.5.
    const std::string resolved = ResolveFontSpec(w, spec, w->zoomX / 100.0);
    return GetCachedFont(w, resolved.c_str(), 0);
}

void dt_text_handler(CPR_WIN *w, std::uint32_t message, QPoint p, std::uint32_t keys) {
    CanvasGesture &g = Gesture();
    if (message == WM_LBUTTONDOWN) {
        ClearSelection(w);
        g.press = g.last = draw_snapped(w, p);
        // A text still being edited is finished before the next edit begins at the new point.
        if (w->gpkList && w->gpkList->edit_control) EndTextEditing(w);
        BeginTextEditing(w, nullptr, g.press.x(), g.press.y(), g.press.x(), g.press.y(), int(keys),
                         nullptr, dt_drawing_font(w));
    } else if (message == WM_LBUTTONUP) {
        SendToolEventNoCrop(w, w->gpkList ? w->gpkList->selection : nullptr);
    }
}

// Whether the chosen file reads as a picture: one that does not makes no object.
bool picture_loads(const std::string &file) {
    const std::string resolved = ResolveImageFileName(file.c_str());
    const ObjectImagingHooks &hooks = ImagingHooks();
    // The picture is loaded just for the test and deleted at once; an unresolved name counts as
    // not loading.
    CPV2_Image *picture = resolved.empty() ? nullptr : hooks.loadPicture(resolved.c_str());
    if (picture) hooks.deletePicture(picture);
    return picture != nullptr;
}

// Nothing is made and no tool event is sent when the dialog is cancelled, the file does not exist
// or it cannot be read as a picture. The event comes after these checks and can still refuse the
// insertion.
void dt_image_press(CPR_WIN *w, QPoint p, std::uint32_t keys) {
    ClearSelection(w);
    draw_tracking(w) = TRACKING_IDLE;
    FileDialogRequest request;
    request.title = QStringLiteral("Select File");
    request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    FileDialogAnswer answer;
    if (!run_file_dialog(request, answer) || answer.paths.empty()) return;
    p = draw_snapped(w, p);
    const QString chosen = answer.paths.front();
    if (!QFileInfo::exists(chosen)) return;
    const std::string name = StoredImageName(chosen.toStdString(), get_reference_path());
    const char *internal = convert_input_text(name.c_str());
    // A failed conversion falls back to the unconverted name. The same string is used for the
    // loading test and for the object, so what was tested is what gets stored.
    const std::string file = internal ? internal : name;
    if (!picture_loads(file)) {
        const std::string why = "The picture " + chosen.toStdString() +
                                " cannot be inserted: it is not an image this program reads.";
        MessageBox(0, why.c_str(), "Insert Picture", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!SendToolEvent(w, nullptr)) return;
    GpkObject *before = dt_newest_object(w);
    NewImageObject(w, MUSYM, file.c_str(), w->UnscaleX(p.x()), w->UnscaleY(p.y()), 0, 0, nullptr,
                   nullptr);
    GpkObject *made = dt_made_since(w, before);
    if (made) WriteImageObjectSlots(made, w);
    dt_select_unless_painting(w, made, keys);
}

void dt_picture_handler(CPR_WIN *w, std::uint32_t message, QPoint p, std::uint32_t keys) {
    // The bitmap and tile tools have nothing to make from a press.
    if (message == WM_LBUTTONDOWN && w->tool == DRAW_TOOL_IMAGE) dt_image_press(w, p, keys);
    // The bitmap tool sends this event on release too, while the tile tool sends none.
    if (message == WM_LBUTTONUP && w->tool != DRAW_TOOL_TILE)
        SendToolEventNoCrop(w, w->gpkList ? w->gpkList->selection : nullptr);
}

// Adapts a tool's handler to the registered form, in which points arrive in page units and are
// turned into view pixels. The handler is a template argument, so each instance is a plain
// function and can be compared with dt_poly_handler.
template <void (*Handler)(CPR_WIN *, std::uint32_t, QPoint, std::uint32_t)>
void dt_page_point_handler(CPR_WIN *w, std::uint32_t message, QPoint &point, std::uint32_t keys) {
    // The list is created on demand, since the tools recognise a new object by looking at its end.
    if (!w->gpkList) InitGpkList(w);
    // A double click is the select tool's, except the one that ends a polygon or curve.
    if (message == WM_LBUTTONDBLCLK &&
        (Handler != dt_poly_handler || draw_tracking(w) == TRACKING_IDLE)) {
        DoubleClickObject(w, draw_view_point(w, point), keys);
        return;
    }
    // Key messages carry the key code as x; only Esc and Delete reach the tools.
    if (message == WM_CHAR) {
        // The point is passed on unscaled, because scaling would change the key code.
        if (point.x() == VK_ESCAPE || point.x() == VK_DELETE) Handler(w, message, point, keys);
        return;
    }
    Handler(w, message, draw_view_point(w, point), keys);
}

} // namespace

// Shortens a path inside the reference folder to a relative one: "/pics/a/b.png" with folder
// "/pics" becomes "a/b.png". Without a folder, or for a file outside it, the path is returned
// exactly as given rather than in its cleaned form.
std::string StoredImageName(const std::string &path, const char *reference_folder) {
    if (!reference_folder || !*reference_folder) return path;
    const QString folder = QDir::cleanPath(QString::fromStdString(reference_folder));
    const QString file = QDir::cleanPath(QString::fromStdString(path));
    // Whole path components only: "/pics2/a.png" is not inside "/pics".
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    // Cleaning both sides first lets paths with doubled slashes or ".." parts compare correctly. A
    // path with nothing after the prefix is kept whole, so the result is not cut to an empty name.
    if (!file.startsWith(prefix) || file.size() == prefix.size()) return path;
    return file.mid(prefix.size()).toStdString();
}

// Opens an existing text for editing over its device rectangle. The object must not be null,
// though its text may be, and then the edit starts with no text.
void EditTextObjectInPlace(CPR_WIN *w, GpkObject *o) {
    ClearSelection(w);
    // The object's own specification comes first, then the one behind its font handle, and last
    // the font a new text would get.
    const char *spec = o->font_spec ? o->font_spec : o->font ? FontSpecOfHandle(o->font) : nullptr;
    const Font *font = spec
                           ? GetCachedFont(w, ResolveFontSpec(w, spec, w->zoomX / 100.0).c_str(), 0)
                           : dt_drawing_font(w);
    const char *text = o->text ? o->text->text : nullptr;
    BeginTextEditing(w, text, o->dev_x, o->dev_y, o->dev_x + o->dev_w, o->dev_y + o->dev_h, 0, o,
                     font);
}

// Connects each tool number to its handler; tools that share a handler tell themselves apart by
// the window's current tool.
void RegisterDrawingTools() {
    for (int tool : {DRAW_TOOL_LINE, DRAW_TOOL_BOX, DRAW_TOOL_BOX_FILL, DRAW_TOOL_CIRCLE,
                     DRAW_TOOL_CIRCLE_FILL, DRAW_TOOL_FIELD})
        RegisterToolHandler(tool, dt_page_point_handler<dt_shape_handler>);
    for (int tool : {DRAW_TOOL_ARC, DRAW_TOOL_ARC_FILL})
        RegisterToolHandler(tool, dt_page_point_handler<dt_arc_handler>);
    for (int tool = DRAW_TOOL_POLYGON; tool <= DRAW_TOOL_CURVE_FILL; ++tool)
        RegisterToolHandler(tool, dt_page_point_handler<dt_poly_handler>);
    RegisterToolHandler(CANVAS_TOOL_TEXT, dt_page_point_handler<dt_text_handler>);
    for (int tool : {DRAW_TOOL_IMAGE, DRAW_TOOL_BITMAP, DRAW_TOOL_TILE})
        RegisterToolHandler(tool, dt_page_point_handler<dt_picture_handler>);
}
