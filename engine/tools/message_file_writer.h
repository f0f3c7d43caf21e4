// Builds engine message files: a text source of records compiled into the indexed
// big-endian format that the engine reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MessageRecord {
    std::string type; // up to four characters
    std::int32_t number;
    std::string text; // bytes in the engine's code page, without the terminating NUL
};

// Parses lines of the form: TYPE NUMBER "TEXT" (escapes \n \t \r \" \\ \xHH); '#' starts a
// comment line. Returns false with a message naming the line on the first error.
bool parse_message_source(const std::string &source, std::vector<MessageRecord> &records,
                          std::string &error);

// The file's bytes: header, index sorted by key, then the texts with their NUL.
std::vector<unsigned char> build_message_file(std::vector<MessageRecord> records);

// Writes whole or not at all (temporary file renamed over the target).
bool write_message_file(const std::string &path, const std::vector<unsigned char> &bytes);
