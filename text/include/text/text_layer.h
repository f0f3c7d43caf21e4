// Installs the text elements at start-up: the canvas's maker of text elements, and the
// imaging library's entries the elements call, bound from the program's folder.
#pragma once

struct Symbol;

// False when the imaging library could not be bound (text fills then paint nothing).
bool InstallTextElements();

// "TextEffectsDlg": answers no.
Symbol *bi_TextEffectsDlg(Symbol *, Symbol *);
