# The include rules that keep the layers honest, run as a test:
#   cmake -DKELV_SOURCE_DIR=<tree> "-DKELV_FRAMEWORK_FOLDERS=core;actions;..." -P CheckBoundaries.cmake
# - no engine file (src/engine, backends included) includes a framework or game header;
# - no framework or game-script file includes a backend header (only the program picks one).
set(framework_pattern "")
foreach(folder IN LISTS KELV_FRAMEWORK_FOLDERS ITEMS game app)
  list(APPEND framework_pattern "${folder}/")
endforeach()
list(JOIN framework_pattern "|" framework_pattern)

set(problems "")
function(check_files glob pattern rule)
  file(GLOB_RECURSE files ${glob})
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel ${KELV_SOURCE_DIR} ${file})
      string(STRIP "${line}" line)
      string(APPEND problems "${rel}: ${line} (${rule})\n")
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

check_files("${KELV_SOURCE_DIR}/src/engine/*.[ch]*" "${framework_pattern}" "the engine knows nothing of the framework")
foreach(folder IN LISTS KELV_FRAMEWORK_FOLDERS ITEMS game)
  check_files("${KELV_SOURCE_DIR}/src/${folder}/*.[ch]*" "engine/backend/" "only the program picks a backend")
endforeach()
if(problems)
  message(FATAL_ERROR "Include boundaries crossed:\n${problems}")
endif()
message(STATUS "include boundaries hold")
