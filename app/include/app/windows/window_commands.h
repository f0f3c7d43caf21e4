// The window command language: short texts that change a script window ("show", "label x",
// "page bgc red", "set box", ...). The dispatcher tries whole-line control words first, then
// one table of verbs in a fixed order (several verbs begin others, so the order is part of the
// language). Verbs on canvas objects, the page's fills and the set blocks belong to the canvas
// layer, which installs one entry for them at start-up.
#pragma once

#include <cstdint>

struct CPR_WIN;

// 1 when the text was recognised and carried out; 0 when it is empty, unknown, refused in the
// window's state or its argument cannot be read. The HTML generator calls it by name and as
// ordinal 12 of the program's ordinal table.
extern "C" int KelCommandParser(CPR_WIN *window, const char *command);

struct WindowControlWord {
    const char *word;
    std::uint32_t bit;
};
// 23 rows, each compared with a whole line of the command.
extern const WindowControlWord WindowControlWordTable[];
extern const int WindowControlWordCount;

// The bits of every line of the text ORed; a line is the pattern of the engine's wildcard
// comparison, so a "*" in it matches any run of a word.
std::uint32_t WindowControlBits(const char *text);

// The verbs the canvas layer carries out, in the dispatcher's order.
enum class LayerVerb : int {
    SelectInvert,
    SelectAll,
    SelectWord, // "select bottom", "top", "below", "above"
    Lock,
    Unlock,
    ShowAll,
    CanvasHide,
    CanvasShow,
    Antialias,
    Align,
    PageFgc,
    PageBgc,
    PageBackground,
    PageGradient,
    PageTile,
    StyleClass,
    UpdateStyle,
    SetUndo,       // "set undo on" or "set undo off", the whole text
    SetBlocks,     // every "set " line
    LineStyleName, // a line style name as the whole text
    SetGrid,       // 1, 0, or -1 when the window takes no grid command
    LineDistance,
    StyleColor, // "bgc ", "fgc ", "txc "
    Group,
    Ungroup,
    EndTextEditing,
    Erase, // the control word "erase"
    Reorder,
    ImageSchedule, // non-zero when the text was a schedule command that did something
    AviSchedule,
};

struct WindowCommandHooks {
    // The text is the whole command, the argument what follows the verb.
    int (*layerVerb)(CPR_WIN *window, LayerVerb verb, const char *text,
                     const char *argument) = nullptr;
    // A hook for further verbs, tried before the verb table; the default declines.
    int (*extraCommand)(CPR_WIN *window, const char *text) = nullptr;
};
WindowCommandHooks &CommandHooks();
void CompleteWindowCommandHooks(WindowCommandHooks &hooks);

// Asked before a window is hidden; it always agrees.
int OnWindowHide(CPR_WIN *window);

// While set, canvas editing treats the Shift/Alt state of a mouse action as inverted ("SHIFT").
extern int ShiftStateInverted;
