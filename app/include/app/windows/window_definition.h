// Reading a window definition into its record before any native window exists: the kind of
// window, its procedures, page, grid, panel and icons, and the fields it shows.
#pragma once

class QIcon;
struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;

// Always 1.
int ReadWindowDefinition(Symbol *definition, CPR_WIN *window);
// The attributes of text, frame and canvas windows.
void ReadWindowAttributes(Symbol *definition, CPR_WIN *window);
// Nothing for the nil symbol.
void ReadGridOptions(CPR_WIN *window, Symbol *definition);
// Cuts in place at the first blank or line feed after the first character.
void CutNameAtBlank(char *text);

// The field layer makes the fields the reader asks for; without it a window gets none.
struct DefinitionFieldHooks {
    // A new field of the window, listed, with its attributes parsed against the window's
    // layout box; null when none was made.
    CPR_FIELD *(*make)(CPR_WIN *window, Symbol *object);
    // Builds the toolbars of a definition that has a "toolbar" slot of its own.
    void (*build_toolbars)(CPR_WIN *window, Symbol *definition);
    // Creates the fields of a panel object and sizes the panel when it made any.
    void (*make_panel_fields)(CPR_WIN *window, Symbol *panel);
};
// Fills what the table leaves empty with the reporting defaults.
void SetDefinitionFieldHooks(DefinitionFieldHooks hooks);
void CompleteDefinitionFieldHooks(DefinitionFieldHooks &hooks);

// The icon ids the interface resource library gives the "icon" names, 0 for another name.
unsigned WindowIconId(const char *name);
// The pictures of a window's icon id, large and small; empty for the system's standard
// application icon, which the window manager draws.
QIcon WindowIcon(unsigned id);
