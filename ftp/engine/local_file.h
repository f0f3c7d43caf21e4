// Local files of transfers: a download goes to a hidden temporary file in the target's folder
// and takes the target's name only when it is complete; ASCII transfers turn LF line ends into
// CR LF on the wire and back.
#pragma once

#include <cstddef>
#include <string>

class PartialDownload {
public:
    PartialDownload() = default;
    PartialDownload(const PartialDownload &) = delete;
    PartialDownload &operator=(const PartialDownload &) = delete;
    ~PartialDownload() { discard(); }

    // 0, or the local-fault code when no temporary file can be made beside the target.
    int open(const std::string &target);
    // 0, or a code for a full disk or another write fault.
    int write(const char *data, std::size_t size);
    // Closes and renames the temporary file to the target, flushing it first when it replaces
    // an existing file.
    int commit();
    // Removes the temporary file; the target is left as it was.
    void discard();

private:
    int fd_ = -1;
    std::string target_;
    std::string temporary_;
};

// Converts one chunk of a stream; the state carries a line end that spans two chunks.
class AsciiToWire {
public:
    void convert(const char *data, std::size_t size, std::string &out);

private:
    char previous_ = 0;
};

class AsciiFromWire {
public:
    void convert(const char *data, std::size_t size, std::string &out);
    // What is still held back at the end of the stream.
    void finish(std::string &out);

private:
    bool pending_cr_ = false;
};
