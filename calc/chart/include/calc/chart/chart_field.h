// CChartField: the record behind one chart field. It reads its kind, switches, scale and a
// block of up to 64 by 64 values from a chart object, works out the plot layout once per
// reading, and draws the chart of its kind into a drawing context on every paint.
//
// Values are engine symbols. Named symbols (variables, constants) are kept by reference and
// checked against the symbol index before use; temporaries are copied, so replacing the chart
// object's slots never leaves the record pointing at freed values.
#pragma once

#include "calc/chart/chart_cell.h"
#include "calc/chart/context_3d.h"

#include "platform/gui/draw_types.h"

#include <QFont>
#include <QPoint>
#include <QRegion>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

struct CPR_FIELD;
struct Symbol;
struct SlotPacket;
class DrawContext;
class LayoutBox;

enum ChartKind : int {
    CHART_BAR = 0,
    CHART_LINE = 1,
    CHART_STACK = 2,
    CHART_PIE = 3,
    CHART_SCATTER = 4,
    CHART_HLCO = 5,
    CHART_AREA = 6,
    CHART_3D = 7,
    CHART_MIX = 8,
    CHART_BAR_H = 9,
    CHART_STACK_H = 10,
};

constexpr int CHART_CELLS = 64;
using ChartTable = double[CHART_CELLS][CHART_CELLS]; // [category][series]

// A data block corner: column first, row second.
struct ChartPair {
    int column = 0;
    int row = 0;
};

struct PlotRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class CChartField {
public:
    explicit CChartField(CPR_FIELD *field);
    ~CChartField();
    CChartField(const CChartField &) = delete;
    CChartField &operator=(const CChartField &) = delete;

    // Data and attributes.
    static int TypeFromName(const char *name);
    static int ReadKind(Symbol *chart_object);
    void SetAttributes(Symbol *chart_object, LayoutBox *box);
    void ReadDataBlock(SlotPacket *node, ChartPair start, ChartPair end);
    void EraseData();
    int NotifyValueChanged(Symbol *value);

    // Messages and drawing.
    int OnMessage(Symbol *message);
    int ProcessMessage(Symbol *message);
    void RedrawArea();
    void Draw(DrawContext *dc, const EdgeRect &rect);

    // Scale and layout.
    void ComputeLayout();
    static void NiceScale(double max, double min, double *top, double *bottom, double *step,
                          int *steps);
    void PlotRectFromSize(PlotRect *r) const;

    // Values.
    void FillValueTable(ChartTable &table) const;
    void GetValueRange(const ChartTable &table, double *largest, double *smallest) const;

    // Frames, labels, titles and legend.
    void DrawVerticalFrame();
    void DrawHorizontalFrame();
    void DrawCategoryLabel(int x, int yb, int index);
    void DrawBottomTitle(const std::string &text);
    void DrawLeftTitle(const std::string &text);
    void DrawLegend();
    // The text of value label i: the tick value divided by the thousands divisor, "%g".
    std::string ValueLabel(int i) const;

    // The drawers of the two-dimensional kinds.
    void DrawBar();
    void DrawLine();
    void DrawStack();
    void DrawScatter() {}
    void DrawHLCO();
    void DrawArea();
    void DrawMix() {}
    void DrawBarH();
    void DrawStackH();

    // Pie.
    void DrawPie();
    void DrawPieDisc();
    int DrawPieLabel(const QPoint points[3], int series, double value);

    // 3-D scene.
    void Setup3D();
    void FitBox3D(double x, double y, double z, int *cx, int *cy);
    void Draw3D();

    // The field's own font (the layout box's), and its background colour.
    QFont FieldFont() const;
    ColorRef BackgroundColor() const;
    // The canvas object's text colour word, black without one.
    ColorRef TextColor() const;

    int fitted = 0;
    CPR_FIELD *field;
    int kind = CHART_BAR;
    int categoryCount = 0;
    int seriesCount = 0;
    ChartCell header, titleX, titleY, titleZ;
    ChartCell categoryLabels[CHART_CELLS];
    ChartCell seriesLabels[CHART_CELLS];
    ChartCell values[CHART_CELLS][CHART_CELLS];
    ChartCell unit;
    ColorRef seriesColors[CHART_CELLS] = {};
    int tickCount = 0;
    double scaleMax = 0.0, scaleMin = 0.0;
    double tickStep = 0.0;
    double pixelsPerUnit = 0.0;
    int transparent = 0;
    int autoScale = 0;
    int unitPosition = 0;
    int showScaleX = 1, showScaleY = 1, showScaleZ = 1;
    int shadow = 0;
    int showLabel = 1, showValues = 1, showName = 1;
    int showTitleY = 0, showTitleX = 0, showLegend = 0;
    int bottomBand = 0, leftBand = 0, legendSwatch = 0, bottomTitleBand = 0, leftTitleBand = 0,
        legendWidth = 0;
    int plotX = 0, plotY = 0, plotWidth = 0, plotHeight = 0;
    int plotOffsetX = 0, plotOffsetY = 0;
    int categorySlot = 0, tickSize = 0;
    int verticalLabels = 0;
    int angleH = 0, angleV = 0;
    int distanceD = 0, distanceS = 0;
    int horizontalData = 0;
    std::unique_ptr<C3DContext> context3D;
    DrawContext *drawDC = nullptr;

private:
    void readSwitches(Symbol *chart_object);
    void readScale(Symbol *chart_object);
    void readUnit(Symbol *chart_object);
    void readView(Symbol *chart_object);
    void readBlock(Symbol *chart_object);
    void fitToView();
    void bindVariables();
    void bindVariable(Symbol *value);
    void storeCell(const char *name, Symbol *value, Symbol *certification, ChartPair start,
                   ChartPair end);
    void changeKind(Symbol *message, int code);
    void turnView(int vertical, int horizontal);
    // The frame's shared parts.
    void shadowDepth(int *dx, int *dy) const;
    void drawDepthBox(int dx, int dy, bool vertical);
    void drawValueLabel(int i, int x, int y, bool vertical, int ascent);
    // Depth faces in the checker mix of the two colours; skipped without the pattern.
    void drawFaces(ColorRef text, ColorRef back,
                   std::initializer_list<std::array<QPoint, 4>> faces);
    void pieWall(int series, QPoint p0, QPoint p1, const QRegion &wall, int depth);
    // The field's rectangle while a drawing runs; texts stay inside it.
    EdgeRect fieldRect_;
    // Angles the user turned the 3-D view by; kept across re-readings.
    int turnedH_ = 0, turnedV_ = 0;
};

// The chart of a field, null when the field has none.
CChartField *ChartOfField(const CPR_FIELD *field);
