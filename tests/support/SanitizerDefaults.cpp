// Linked into every program of the sanitizer build (the game too, which the tests start).
//
// The leak checker scans each thread's dynamic TLS blocks, the ones a library opened with dlopen
// gets (the software GL opens several). This runtime guesses where a block starts and how long
// it is: one that starts 16 bytes into a page is taken to follow an old C library's header, and
// the header is read. The blocks come from the checked heap, where those 16 bytes are the
// allocator's own header, so about one GL process in a few hundred scanned from a bogus address
// and died at exit with "Tracer caught signal 11". Without the hook the blocks are not tracked
// and not scanned; what only they point to lies inside the GL libraries, which are suppressed.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
