// The call of a built-in's native through the pointer type of its argument count: one copy
// per count, so that the call is straight code. The arguments are given topmost first, as the
// bltin opcodes pop them.
#pragma once

#include "symbol_types.h"
#include "vm_step.h"

template <int arity> VM_STEP Symbol *call_builtin_native(const Symbol *b, Symbol *const *a) {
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
