// Small built-ins around start-up and design: the start-up logo, a beep, the program's own
// environment, loading a picture for the windows, redrawing field objects after their
// definition changed, whether pasted field objects inherit from the objects they were copied
// from, and the unit in which a canvas window reports coordinates.
#pragma once

struct Symbol;

// On at start; object paste makes inheriting copies while it is on.
bool FieldInheritanceOn();

Symbol *bi_w_open_logo(Symbol *, Symbol *, Symbol *, Symbol *);
Symbol *bi_w_close_logo();
Symbol *bi_w_top_logo(Symbol *flag);
Symbol *bi_w_beep(Symbol *duration, Symbol *frequency);
Symbol *bi_set_env(Symbol *assignment);
Symbol *bi_w_load_image(Symbol *name);
// Field objects of the definition drawn anew from it, in the windows whose fields are drawn
// from their definitions rather than live controls.
Symbol *bi_w_field_update(Symbol *definition);
Symbol *bi_w_field_inheritance(Symbol *flag);
Symbol *bi_w_canvas_unit(Symbol *unit, Symbol *window);
