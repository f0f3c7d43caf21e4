// The run loop's steps are forced inline for speed. The sanitizer build leaves inlining to the
// compiler: there every inlined step keeps stack slots of its own in the loop's frame, which
// grew so large that scripts nesting a hundred loads ran out of stack.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VM_STEP inline
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VM_STEP inline
#endif
#endif
#ifndef VM_STEP
#define VM_STEP [[gnu::always_inline]] inline
#endif
