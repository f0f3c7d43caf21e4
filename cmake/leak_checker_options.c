// The leak checker's defaults for the programs of the sanitizer tree.
//
// Glibc allocates the thread-local block of a library loaded after start-up (a plug-in's
// dependency, such as the JPEG library behind an image plug-in) with malloc on its first use.
// The sanitizer runtime of this compiler watches __tls_get_addr and, when such a block happens to
// start 16 bytes into a page, takes it for an old glibc's layout and reads the two words before
// it (the allocator's own chunk header) as the block's start and size; at exit the leak checker's
// scanning thread then faults on that range and the program fails after its tests have passed.
// Which runs meet it depends only on where earlier allocations left the heap. With a glibc of
// 2.25 or later the watching records such blocks with no size, so nothing is lost without it:
// the blocks stay reachable through the thread's own storage, which is scanned as before.
const char *__lsan_default_options(void);
const char *__lsan_default_options(void) {
    return "intercept_tls_get_addr=0";
}
