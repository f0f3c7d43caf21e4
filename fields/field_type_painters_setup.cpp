/*
 * Connects the field painters to the places that call them. InstallFieldTypePainters registers one
 * painter for each listed type, which PaintField then looks up, and fills the two hooks that
 * PaintFieldObject calls for labels and containers.
 */
#include "fields/field_type_painters.h"

#include "fields/painter_seams.h"
#include "records/field_type_codes.h"

namespace {

// Used through the type table, whose signature has no field record to pass on.
void paint_label_without_record(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    PaintLabelField(window, dc, object, nullptr, false);
}

void paint_label_from_record(CPR_WIN *window, DrawContext *dc, GpkObject *object,
                             const CPR_FIELD *field) {
    PaintLabelField(window, dc, object, field, true);
}

struct TypePainter {
    int type;
    FieldTypePainter painter;
};
// Each type appears once, so the order of rows is free. Separator, video and tabs have no row, and
// this table gives them no painter.
constexpr TypePainter TYPE_PAINTERS[] = {
    {FIELD_BUTTON, PaintButtonField},       {FIELD_TEXT, PaintTextField},
    {FIELD_IMAGE, PaintImageField},         {FIELD_BITMAP, PaintImageButtonField},
    {FIELD_SLIDER, PaintSliderField},       {FIELD_CHECK_BOX, PaintCheckBoxField},
    {FIELD_BOX, PaintImageButtonField},     {FIELD_LABEL, paint_label_without_record},
    {FIELD_MENU, PaintMenuField},           {FIELD_LIST, PaintListField},
    {FIELD_NUMERIC, PaintTextField},        {FIELD_HOT_AREA, PaintHotAreaField},
    {FIELD_MOVIE, PaintMovieField},         {FIELD_CHART, PaintChartField},
    {FIELD_CALC, PaintCalcField},           {FIELD_GROUP_BOX, PaintGroupBoxField},
    {FIELD_COMBO_BOX, PaintComboField},     {FIELD_RADIO_BOX, PaintRadioBoxField},
    {FIELD_CONTAINER, PaintContainerField}, {FIELD_TRACKBAR, PaintTrackBarField},
    {FIELD_TREE, PaintTreeField},           {FIELD_LISTVIEW, PaintListViewField},
};

} // namespace

void InstallFieldTypePainters() {
    for (const TypePainter &entry : TYPE_PAINTERS)
        SetFieldTypePainter(entry.type, entry.painter);
    // PaintFieldObject calls both hooks without testing them, so they must be set before it first
    // paints such a field.
    PainterHooks().paintLabelOfField = paint_label_from_record;
    PainterHooks().paintContainer = PaintContainerField;
}
