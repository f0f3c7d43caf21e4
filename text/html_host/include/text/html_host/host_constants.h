// The numbers the editing host exchanges with its owner and its callers: result codes, host
// messages, the document commands it issues, drop kinds and effects, and key-state flags.
#pragma once

#include "platform/base/result_codes.h"
#include "platform/gui/message_ids.h"

#include <cstdint>

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = HRESULT(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = HRESULT(0x80020003u);
constexpr HRESULT DISP_E_UNKNOWNNAME = HRESULT(0x80020006u);
constexpr HRESULT DISP_E_BADCALLEE = HRESULT(0x80020010u);
constexpr HRESULT TYPE_E_OUTOFBOUNDS = HRESULT(0x80028CA1u);
constexpr HRESULT OLECMDERR_E_NOTSUPPORTED = HRESULT(0x80040100u);

// Host messages: document and tracking events, then the GUI command values.
enum : unsigned {
    HOST_EVENTS_FIRST = 0x8002,
    HOST_EVENTS_LAST = 0x8031,
    HOST_COMMANDS_FIRST = 0x8080,
    HOST_COMMANDS_LAST = 0x81D1,
    HOST_MODE_EDIT = 0x8005,
    HOST_MODE_BROWSE = 0x800A,
    HOST_MODE_BROWSE_MEDIA = 0x800B,
    HOST_NO_MESSAGE = 0x800D,
    HOST_DOCUMENT_COMPLETE = 0x800E,
    HOST_READY_STATE_CHANGED = 0x800F,
    HOST_POINTER_MOVED = 0x8015,
    HOST_DRAG_OVER = 0x8016,
    HOST_DROP = 0x8017,
    HOST_ELEMENT_RESIZED = 0x8018,
    HOST_PRESS_ENDED = 0x8019,
    HOST_BUTTON_DOWN = 0x801A,
    HOST_BUTTON_UP = 0x801B,
    HOST_RESIZE_ENDED = 0x801F,
    HOST_HANDLE_DRAGGED = 0x8020,
    HOST_WINDOW_SCROLLED = 0x8021,
    HOST_WINDOW_RESIZED = 0x8022,
    HOST_INSERT_CODE = 0x8105
};

inline bool IsHostMessage(unsigned message) {
    return (message >= HOST_EVENTS_FIRST && message <= HOST_EVENTS_LAST) ||
           (message >= HOST_COMMANDS_FIRST && message <= HOST_COMMANDS_LAST);
}

// Standard edit messages the edit view turns into commands.
enum : unsigned {
    WM_CUT = 0x300,
    WM_COPY = 0x301,
    WM_PASTE = 0x302,
    WM_CLEAR = 0x303,
    WM_UNDO = 0x304,
    EM_CANUNDO = 0xC6,
    EM_UNDO = 0xC7,
    WM_SIZING = 0x214,
    WM_MOVING = 0x216,
    EM_REDO = 0x454,
    EM_CANREDO = 0x455
};

// Document commands (the document's command group).
enum : int {
    IDM_COPY = 15,
    IDM_CUT = 16,
    IDM_DELETE = 17,
    IDM_PASTE = 26,
    IDM_REDO = 29,
    IDM_UNDO = 43,
    IDM_STOP = 2138
};
// The editing component's mode commands.
enum : int { EDITOR_BROWSE = 29, EDITOR_EDIT = 33 };
// The engine's command refresh and progress text.
enum : int { OLECMDID_UPDATECOMMANDS = 21, OLECMDID_SETPROGRESSTEXT = 27 };

// Owner notifications.
enum : int {
    NOTIFY_CONTENT_CHANGED = 10,
    NOTIFY_UNDO_LABEL = 15,
    NOTIFY_REDO_LABEL = 16,
    NOTIFY_COMMAND_STATUS = 21
};

// Drop effects of a drag; its key state has the window layer's MK_ flags.
enum : std::uint32_t {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4
};

// Drag events of OnEditEvent.
enum : int { EDIT_DRAG_ENTER = 1, EDIT_DRAG_LEAVE = 2, EDIT_DRAG_OVER = 3, EDIT_DROP = 4 };
