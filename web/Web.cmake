# The browser build, included from the top CMakeLists when KELV_WEB is on (cmake/WasmWasi.cmake).
# The window backend needs SDL, which has no wasm build here: the web backend takes its place.
# web/compat supplies, to every target, the path operations the wasm libc++ lacks.
list(REMOVE_ITEM KELV_ENGINE_LAYERS engine/backend/sdl)
list(APPEND KELV_ENGINE_LAYERS engine/backend/web)
add_library(kelv_wasi_compat STATIC ${CMAKE_CURRENT_LIST_DIR}/compat/Filesystem.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/compat/ThreadExit.cpp)
target_include_directories(kelv_wasi_compat SYSTEM PUBLIC ${CMAKE_CURRENT_LIST_DIR}/compat)
target_link_libraries(kelv_flags INTERFACE kelv_wasi_compat)

# After every folder is added: the XML record files need pugixml's sources, which only the host
# has; the stand-in says so at run time.
function(kelv_web_finish)
  get_target_property(sources kelv_serial SOURCES)
  list(FILTER sources EXCLUDE REGEX "/Xml(Format|Writer)\\.cpp$")
  list(APPEND sources ${PROJECT_SOURCE_DIR}/web/compat/XmlUnavailable.cpp)
  set_property(TARGET kelv_serial PROPERTY SOURCES ${sources})

  # The module the page runs, at the top of the build folder beside the page's files.
  add_executable(kelvarium ${PROJECT_SOURCE_DIR}/web/WebMain.cpp)
  target_link_libraries(kelvarium PRIVATE kelv_game kelv_headless kelv_web)
  # A library the page calls into (no main), its entry points exported by name.
  target_link_options(kelvarium PRIVATE -mexec-model=reactor -Wl,--export-dynamic)
  set_target_properties(kelvarium PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} SUFFIX ".wasm")
  # Debug sections are for debuggers; the names and the feature list stay for binaryen's
  # wasm-opt, which clang runs after the link when it is installed (scripts/web strips them).
  target_link_options(kelvarium PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wl,--strip-debug>)

  # The stand-ins above checked against the full library's answers, run under node's WASI.
  add_executable(compat_check ${PROJECT_SOURCE_DIR}/tests/web/CompatCheck.cpp)
  target_link_libraries(compat_check PRIVATE kelv_flags)
  set_target_properties(compat_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} SUFFIX ".wasm")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kelv_web_finish)
