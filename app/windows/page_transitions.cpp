/*
 * Asks a view at run time for its page transitions; null if it has none.
 */
#include "app/windows/page_transitions.h"

#include <QWidget>

ShowsPageTransitions *PageTransitionsOf(QWidget *view) {
    return dynamic_cast<ShowsPageTransitions *>(view);
}
