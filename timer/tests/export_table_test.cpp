/*
 * Checks that ordinals 2 to 17 of the timer library lead to the exports of those names.
 */
#include "platform/base/tests/ordinal_table_check.h"
#include "timer/timer.h"

namespace {

TEST(TimerExportTable, EveryOrdinalResolvesToItsNamedExport) {
    // The address of InitSched is passed along with the table's name. A program that imports by
    // number gets whatever sits at that ordinal, so each pair here must stay as it is when exports
    // are added.
    expect_ordinal_table(reinterpret_cast<void *>(&InitSched), "timer_ordinal_table",
                         {
                             {2, "InitSched"},
                             {3, "AddEventRect"},
                             {4, "AddEventPoints"},
                             {5, "AddTextToObject"},
                             {6, "DeleteEvent"},
                             {7, "DeleteAllEvents"},
                             {8, "ResetSched"},
                             {9, "StartSched"},
                             {10, "ContinueSched"},
                             {11, "StopSched"},
                             {12, "PauseSched"},
                             {13, "DeleteSched"},
                             {14, "DeleteAllScheds"},
                             {15, "CreateSched"},
                             {16, "AddEventOneShot"},
                             {17, "SetPageOffset"},
                         });
}

} // namespace
