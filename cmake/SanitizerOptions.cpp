// Built into every program of the sanitized build; ASAN_OPTIONS from the environment still
// apply on top of these.
//
// The runtime's __tls_get_addr hook guesses the size of a dynamic TLS block from a header it
// expects just before any block that starts 16 bytes past a page. This glibc keeps none there,
// so when such a block lands there (libLLVM's, loaded by Mesa's llvmpipe, sometimes does) the
// leak checker is handed the allocator's own chunk header as a range and crashes at exit
// ("Tracer caught signal 11"). Without the hook nothing goes unscanned: the blocks are
// allocations of the dynamic linker, which the leak checker keeps as roots anyway.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
