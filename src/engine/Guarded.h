#pragma once
// Calls that may throw, guarded once here: a failure reaches `onError` with its text instead of
// unwinding through the caller. The browser build's C++ library has no exceptions, so there the
// call simply runs (nothing in it can throw; a failed allocation ends the program there anyway).

#include <exception>

namespace engine {

template <class Call, class OnError>
void CallGuarded(Call&& call, OnError&& onError) {
#if defined(__cpp_exceptions)
    try {
        call();
    } catch (const std::exception& ex) {
        onError(ex.what());
    } catch (...) {
        onError("unknown error");
    }
#else
    call();
    (void)onError;
#endif
}

}  // namespace engine
