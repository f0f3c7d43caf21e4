// msgc SOURCE OUTPUT: compiles a message source into the engine's message file.
#include "message_file_writer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: msgc SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "msgc: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream source;
    // An empty source is no error: it yields no records and a message file with a header alone.
    source << in.rdbuf();
    std::vector<MessageRecord> records;
    std::string error;
    // The whole source is parsed before the output is touched, so a faulty line leaves an existing
    // message file as it was. The parser's message brings the line number, and the source name is
    // put before it.
    if (!parse_message_source(source.str(), records, error)) {
        std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
        return 1;
    }
    if (!write_message_file(argv[2], build_message_file(records))) {
        std::fprintf(stderr, "msgc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
