// Engine start: global set-up, the message file, the input list and the kernel symbols.
#pragma once

void init_engine_globals();
// 1 on success; 0 (after a message on standard error) when the message file cannot be opened.
int engine_start(int argc, char **argv);
// The start of a program that only runs scripts: globals, engine start and the well-known
// symbols; 0 when the message file cannot be opened.
int start_script_engine(int argc, char **argv);
// The same for runs of untrusted or measured text: the built-ins that start programs are
// removed and console output is dropped.
int start_sandboxed_script_engine();

// At program exit: closes every open knowledge base and the message file.
void engine_close_files();
// The primary language id that the engine's text conversion and date order follow.
int engine_system_language();
void engine_set_system_language(int primary_language);
// The program's use of the engine's memory manager; the last detach frees all engine memory.
void engine_attach_memory();
void engine_detach_memory();
