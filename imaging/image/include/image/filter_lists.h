// The imaging library's filter lists of the formats it reads and writes, kept from start-up:
// description and patterns in turn, each ended by a zero, the list by an empty string (the
// form of a file dialog's filter). Empty until they are read.
#pragma once

#include <string>

// Reads both lists from the bound library again.
void ReadImageFilterLists();
const std::string &ImageImportFilterList();
const std::string &ImageExportFilterList();
