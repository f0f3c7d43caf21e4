// Checks a knowledge base the user named on the command line before the program runs on it.
#pragma once

#include <string>

// "" when PATH (without its extensions) names a knowledge base that reads as one; else what is
// wrong with it, in words for the user. A missing base is an error here: the engine would
// quietly create an empty one in its place.
std::string named_knowledge_base_problem(const std::string &path);
