// Copies a media file's streams unchanged into a new container, chosen by the target's
// extension. The target is written whole or not at all.
#pragma once

#include <string>

bool RemuxMediaFile(const std::string &from, const std::string &to, std::string *error);
