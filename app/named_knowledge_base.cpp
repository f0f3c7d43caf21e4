#include "app/named_knowledge_base.h"

#include "engine/kelgen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

std::string named_knowledge_base_problem(const std::string &path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "it is a folder, not a knowledge base";
    std::string data = path + ".dta";
    if (stat(data.c_str(), &st) != 0)
        return errno == ENOENT ? "no knowledge base there (" + data + " does not exist)"
                               : data + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return data + " is a folder, not a knowledge-base file";
    if (!S_ISREG(st.st_mode)) return data + " is not a regular file";
    if (st.st_size == 0) return data + " is empty";
    int fd = open(data.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return data + ": " + std::strerror(errno);
    close(fd);
    for (const char *companion : {".bt", ".ink"}) {
        std::string file = path + companion;
        if (stat(file.c_str(), &st) != 0)
            return file +
                   (errno == ENOENT ? " is missing" : ": " + std::string(std::strerror(errno)));
    }
    const char *problem = knowledge_base_problem(path.c_str());
    return problem ? problem : "";
}
