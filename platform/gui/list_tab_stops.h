// Private to the list box: items drawn in columns that start at tab stops, the stops kept in
// dialog units (a quarter of the average character width of the list's font).
#pragma once

#include <vector>

class QListWidget;

// No stops means a stop every 32 dialog units; the list draws through the columns delegate
// from then on.
void set_list_tab_stops(QListWidget *list, const std::vector<int> &stops);
