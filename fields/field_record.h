// The end of a field record: what the record owns beside its control goes with it.
#pragma once

struct CPR_FIELD;

// Detaches the field from the attachment table and deletes its layout box, caption and menu;
// the canvas object that showed it forgets it. The control and the list links are left to
// DestroyControl and UnlinkField.
void DeleteField(CPR_FIELD *field);

class QWidget;
// Destroys a window the field made (through its handle when it has one) and clears the word.
void DestroyFieldWindow(QWidget *&window);
