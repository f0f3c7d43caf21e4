// What idle processing and exit ask of the list of script window records: mark records
// closed by what they are, close the marked ones, remove deleted groups, flush the queue of
// deferred redraws. The window layer installs its list; until it does, no script window
// exists and every call does nothing.
#pragma once

#include <cstdint>

// The fields of a window record that decide in which quit pass it closes.
struct WindowTraits {
    int kind = 0;           // 4: a dialog-kind window
    int subtype = 0;        // 20: a docked panel
    std::uint32_t role = 0; // 1 the main frame, 2 a child of the main frame, +0x400 main window
};

constexpr int WINDOW_KIND_DIALOG = 4;
constexpr int WINDOW_SUBTYPE_DOCKED_PANEL = 20;
constexpr std::uint32_t WINDOW_ROLE_MAIN_FRAME = 1;
constexpr std::uint32_t WINDOW_ROLE_MAIN_FRAME_CHILD = 2;
constexpr std::uint32_t WINDOW_ROLE_MAIN_WINDOW = 0x400;

struct WindowListOps {
    // Sets the closed flag of every record for which the test answers true.
    void (*mark_closed_where)(bool (*test)(const WindowTraits &));
    // Destroys and unlists every record whose closed flag is set, except the main frame's.
    void (*close_marked)();
    // Removes the groups marked deleted from every window.
    void (*remove_deleted_groups)();
    bool (*refresh_pending)();
    void (*flush_refresh)();
    // May the first record that is the main application window close? True when none is.
    bool (*query_close_main)();
};

// The table must outlive its installation; null puts the empty list back.
void set_window_list(const WindowListOps *ops);
const WindowListOps &window_list();

void CloseMarkedWindows();
