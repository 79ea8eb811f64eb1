#pragma once
// <stdlib.h> for the wasm build: wasi-libc leaves out mkdtemp; web/compat/Filesystem.cpp has it.
#include_next <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif
char* mkdtemp(char* pattern);
#ifdef __cplusplus
}
#endif
