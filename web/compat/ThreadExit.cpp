// wasi-libc has no threads and so no __cxa_thread_atexit, which a thread_local with a destructor
// needs. The only thread is the main one, whose thread_locals end with the program: they are
// handed to the program's own exit list.
extern "C" int __cxa_atexit(void (*destructor)(void*), void* object, void* dso);

extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso) {
    return __cxa_atexit(destructor, object, dso);
}
