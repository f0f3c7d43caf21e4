// The short size text of a byte count that the details view shows: "5 B", "1.50 KB", "10 KB".
#pragma once

#include <cstdint>
#include <string>

class BytesFormatter : public std::string {
public:
    explicit BytesFormatter(std::int64_t bytes);
};
