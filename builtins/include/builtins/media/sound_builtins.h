// The sound built-ins: one current sound device driven by a small command language, each
// step offered to the script procedure chosen with "snd_func". The file dialogs' preview
// and the application's exit use the operations below.
#pragma once

#include "platform/gui/message_params.h"
#include "platform/media/media_devices.h"

#include <string>

struct Symbol;
struct CPR_FIELD;

Symbol *bi_snd_init(Symbol *ignored);
Symbol *bi_snd_can_play();
Symbol *bi_snd_can_record();
Symbol *bi_snd_func(Symbol *procedure);
Symbol *bi_snd_send(Symbol *command);

// The device id, or 0 when the file is not found, the procedure vetoes "open" or it cannot be
// opened (then the reason is shown).
MediaDeviceId SoundOpen(const std::string &file);
int SoundPlay();
int SoundStop();
int SoundPause();
int SoundContinue();
int SoundClose();
// 1 to go on, 0 when the sound procedure vetoed the event.
int SoundNotifyScript(const char *event);
// Stops and closes the device; with a video field its picture goes too. 1 when it was open.
int CloseMciDevice(CPR_FIELD *field, MediaDeviceId device);

MediaDeviceId CurrentSoundDevice();
bool SoundLoopOn();
// The end of playing as the hidden root window hears it: the looping sound starts again,
// else the sound closes; the end of another device ends its video.
void HandleMediaCompletion(WParam code, LParam device);
// Forgets the procedure, the loop switch and any open sound (between tests and at exit).
void ResetSoundState();
