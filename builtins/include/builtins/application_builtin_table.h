// The application's built-ins: the table binding script names to native functions and its
// registration as script symbols at start-up.
//
// A native of n arguments (0 to 4) takes n Symbol pointers and returns one. It receives the
// arguments last script argument first: a script call name(a, b, c) passes c, b, a. After the
// call the virtual machine releases the arguments that are temporary values, so a native keeps
// no pointer into them and never returns one of them. It returns YESSYM, NOSYM, MUSYM, a
// shared constant, a named symbol or a new temporary value, never null, and answers bad
// arguments with the answer its built-in states rather than an engine error.
#pragma once

#include <span>

enum class BuiltinBinding { here, engine };

struct BuiltinRow {
    int arity;
    const char *name;
    void *native; // null unless bound here
    BuiltinBinding binding;
};

// Every row of the table, in table order.
std::span<const BuiltinRow> BuiltinTable();

// Defines a script symbol of kind 274 + arity for every row bound here, the runs in the order
// of their number of arguments. Called once, after the engine has started and before any
// script runs.
void RegisterBuiltins();
