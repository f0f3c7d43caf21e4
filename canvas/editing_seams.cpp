#include "canvas/editing_seams.h"

#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "canvas/window_events.h"
#include "platform/gui/control_bars.h"
#include "records/gpk_records.h"

#include <QString>
#include <QWidget>

#include <algorithm>
