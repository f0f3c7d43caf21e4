// Installs the text elements at start-up: the canvas's maker of text elements. The imaging
// library's entries the elements call are the program's one binding of that library.
#pragma once

struct Symbol;

void InstallTextElements();

// "TextEffectsDlg": answers no.
Symbol *bi_TextEffectsDlg(Symbol *, Symbol *);
