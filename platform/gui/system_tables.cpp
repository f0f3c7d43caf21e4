/*
 * Answers metric queries from a constant table, so layout does not depend on the machine's
 * settings. The screen size is the exception: it is asked of Qt on every call and can change while
 * the program runs.
 */
#include "platform/gui/system_tables.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct Metric {
    int index, value;
};
// The frame, border, caption and menu sizes are the reference sizes the window frames are
// measured against, so frame corrections come out 0.
constexpr Metric metrics[] = {
    {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},     {SM_CYCAPTION, 19},   {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},     {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},      {SM_CXICON, 32},        {SM_CYICON, 32},      {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},      {SM_CYMENU, 19},        {SM_CYVSCROLL, 16},   {SM_CXHSCROLL, 16},
    {SM_CXMIN, 112},        {SM_CYMIN, 27},         {SM_CXSIZE, 18},      {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},        {SM_CYFRAME, 4},        {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},
    {SM_CXICONSPACING, 75}, {SM_CYICONSPACING, 75}, {SM_CXEDGE, 2},       {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},      {SM_CYSMICON, 16},      {SM_CYSMCAPTION, 16}, {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
};

} // namespace

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN || index == SM_CYSCREEN) {
        QScreen *screen = QGuiApplication::primaryScreen();
        // With no primary screen the size is 0, the same answer as for an unknown index.
        if (!screen) return 0;
        QSize size = screen->size();
        return index == SM_CXSCREEN ? size.width() : size.height();
    }
    // The indices have gaps (15 is followed by 20), so the table is searched rather than indexed.
    for (const Metric &m : metrics)
        if (m.index == index) return m.value;
    return 0;
}

std::int32_t os_version_class() {
    return OS_CLASS_THEMED;
}
