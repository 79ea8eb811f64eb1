# Toolchain for the browser build: clang 16 for wasm32-wasi with Debian's wasi-libc and libc++.
# That libc++ has no <filesystem> library and no exceptions; web/compat supplies the few path
# operations the tree uses, and nlohmann-json runs in its non-throwing mode.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_EXECUTABLE_SUFFIX ".wasm")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem /usr/include/wasm32-wasi/c++/v1 -fno-exceptions")
# wasm-ld gives 64 KiB of stack unless told; the loader recurses through nested design data.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wno-unused-command-line-argument -fuse-ld=lld -Wl,-z,stack-size=4194304")

# Only the wasm sysroot; host packages are found through the small config files in cmake/web,
# which expose header-only libraries without the host's /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE NEVER)
set(CMAKE_PREFIX_PATH ${CMAKE_CURRENT_LIST_DIR}/web)

set(KELV_WEB ON CACHE BOOL "Build for the browser" FORCE)
