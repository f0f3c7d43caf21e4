// The working record of one PDF scan: the information entries found so far, the page size of
// the first media box and the linearized page count.
#pragma once

#include <cstddef>
#include <string>

struct CPdfInfo {
    std::string title, author, subject, keywords, creator, producer, creationDate, modDate, trapped,
        version, fastWebView = "No", encrypt, markInfo;
    int pageHeight = 0, pageWidth = 0; // points
    int pageCount = -1;

    // Reads the entry whose name starts at `text` (just after its '/'); `size` bytes remain.
    void ReadEntry(const char *text, std::size_t size);
};

// `text` without blanks and line ends at either side.
std::string TrimPdfBlanks(const std::string &text);
