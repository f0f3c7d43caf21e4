// The action interpreter (the SWF 4 action set) and what it works on: value conversions,
// variables and target paths of timelines.
#pragma once

#include "model.h"

#include <string>
#include <vector>

namespace swf {

// A run of action blocks ends silently once it has lasted this long (the movie may hold a
// shorter limit for tools).
constexpr int kActionTimeLimitMs = 5000;

// Runs the blocks one after the other on the timeline; returns StepFlags.
int run_actions(Program &p, const std::vector<const ActionBlock *> &blocks);

float value_number(const SwfValue &v);
int32_t value_integer(const SwfValue &v);
std::string value_string(const SwfValue &v);

Variable *get_variable(Program &p, const std::string &path);
void set_variable(Program &p, const std::string &path, const SwfValue &value);
void dump_variables(const Program &p);

Program *find_timeline(Program &p, const char *path);
DisplayEntry *find_entry(Program &p, const char *path);

SwfValue get_property(DisplayEntry &e, int index);
int set_property(DisplayEntry &e, int index, const SwfValue &value);

} // namespace swf
