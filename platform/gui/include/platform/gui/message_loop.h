// The queue of posted messages and the loops that deliver them. Posted messages are kept in
// the layer's own queue and delivered one at a time by whichever loop runs innermost, so that
// a loop waiting for a condition stops right after the message that made it true.
//
// Quit follows the classic rules: PostQuitMessage leaves one pending quit, which the next
// loop to look for a message takes once the queue is empty. A wait loop that takes it ends
// and the quit is gone (the outer loop runs on); a modal loop that takes it ends with -1 and
// leaves the quit for the loop outside; the application loop ends with the quit's code.
//
// Idle processing runs when the toolkit's event loop is about to block with the posted queue
// empty, and only in the application loop: never inside a wait, a modal loop or a nested
// toolkit loop (menus, drags, toolkit dialogs).
#pragma once

#include "platform/gui/window.h"

#include <functional>

void PostQuitMessage(int exit_code);

// The program's main loop: runs until it takes a quit, whose code it returns.
int run_application_loop();

// Pumps messages while keep_waiting() holds, testing it again after each message.
// False when the loop ended by taking a quit.
bool wait_while(const std::function<bool()> &keep_waiting);

// Delivers what is queued now and returns without waiting; with `done`, posted messages stop
// as soon as it holds and the rest stay queued.
void pump_pending_messages(const std::function<bool()> &done = nullptr);

// Shows the window application-modal and pumps until EndDialog; the window stays, hidden.
// Returns EndDialog's code, -1 for a stale handle or when a quit ended the loop.
int RunModalLoop(WindowHandle window);
bool EndDialog(WindowHandle window, int result);

// The idle handler gets the number of calls since the last message and answers whether it
// wants another call; after a "no" it is called again once a message has come.
using IdleHandler = bool (*)(long count);
void set_idle_handler(IdleHandler handler);

// Called by the layer: a message was delivered (idle starts again from 0).
void note_message();
// Called by the layer: queue a message from any thread.
bool post_to_queue(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
// Installed once the application object exists: the idle hook and the base poster.
void install_message_loop();
