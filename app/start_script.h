// The short script with which start-up opens the application knowledge base and sets the
// engine up for it, before the knowledge base's own start procedure runs.
#pragma once

#include <string>
#include <string_view>

// The seven lines, each ended by CR LF, with the knowledge base's path between apostrophes.
std::string start_script_text(std::string_view kb_path);
// The same lines without the one that opens the knowledge base.
std::string start_script_text_without_kb();

// True when the path reads back unchanged from between apostrophes: no apostrophe that would
// end the text early, no percent sign that would start an escape, no line break.
bool path_fits_script_text(std::string_view kb_path);
