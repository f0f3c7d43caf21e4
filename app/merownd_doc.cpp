#include "app/merownd_doc.h"

void CMerowndDoc::AddView(QWidget *view) {
    if (!first_view_) first_view_ = view;
}
