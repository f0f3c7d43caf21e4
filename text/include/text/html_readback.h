// The body HTML read back from the editing engine, made fit to store: every attribute value
// written without quotes gets double quotes, so that the text parses the same way anywhere.
#pragma once

#include <string>
#include <string_view>

// Text outside tags and quoted values stay as they are. A "<" without a closing ">" (quoted
// values skipped) leaves the rest of the text unchanged.
std::string QuoteAttributeValues(std::string_view html);
