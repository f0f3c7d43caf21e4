// A built-in's call from compiled code, once its arguments are off the stack: the handlers of
// blt to bltin4 pop them, the run loop's fused step reads them from the pushes before it.
#pragma once

#include "errcodes.h"
#include "history.h"
#include "symbol_types.h"
#include "value.h"
#include "vm_step.h"
#include "wellknown.h"

inline bool is_builtin(const Symbol *b) {
    return b->kind >= KIND_BUILTIN0 && b->kind <= KIND_CONVERSION && b->value.native;
}

// One copy per argument count, so that the call and the releases are straight code.
template <int arity> VM_STEP Symbol *call_native(const Symbol *b, Symbol *const *a) {
    if constexpr (arity == 0)
        return reinterpret_cast<NativeBuiltin0>(b->value.native)();
    else if constexpr (arity == 1)
        return reinterpret_cast<NativeBuiltin1>(b->value.native)(a[0]);
    else if constexpr (arity == 2)
        return reinterpret_cast<NativeBuiltin2>(b->value.native)(a[0], a[1]);
    else if constexpr (arity == 3)
        return reinterpret_cast<NativeBuiltin3>(b->value.native)(a[0], a[1], a[2]);
    else
        return reinterpret_cast<NativeBuiltin4>(b->value.native)(a[0], a[1], a[2], a[3]);
}

// Calls built-in b with the popped arguments a (the last script argument first), releases
// every argument but the result, and answers what is to be pushed.
template <int arity> VM_STEP Symbol *call_builtin_with(Symbol *b, Symbol *const *a) {
    // Stored code may name a built-in with the opcode of another argument count; its native
    // must never be called through a pointer of the wrong type.
    bool kind_fits = b->kind == KIND_BUILTIN0 + arity || (arity == 1 && b->kind == KIND_CONVERSION);
    bool builtin = is_builtin(b);
    if (builtin && !kind_fits) {
        for (int i = 0; i < arity; ++i)
            release_value(a[i]);
        report_fatal_error(b, nil_symbol(), ERR_INTERNAL);
    }
    Symbol *result = builtin ? call_native<arity>(b, a) : nil_symbol();
#pragma GCC unroll 4
    for (int i = 0; i < arity; ++i)
        if (a[i] != result) release_value(a[i]);
    return result ? result : nil_symbol();
}
