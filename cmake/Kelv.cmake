# Shared build settings and the one-library-per-folder helper.

add_library(kelv_flags INTERFACE)
target_compile_options(kelv_flags INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# Number text and approximate equality rely on IEEE subnormals: never fast-math or flush-to-zero.
target_compile_options(kelv_flags INTERFACE -fno-fast-math)
# GCC before 13 warns falsely about -Wrestrict inside libstdc++'s string code at -O2.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kelv_flags INTERFACE -Wno-restrict)
endif()
if(KELV_WERROR)
  target_compile_options(kelv_flags INTERFACE -Werror)
endif()
if(KELV_SANITIZE)
  target_compile_options(kelv_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  # Position-dependent executables: the sanitizers' per-check data would otherwise need a
  # relocation each, a third of every test binary.
  target_link_options(kelv_flags INTERFACE -fsanitize=address,undefined
                                              $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# kelv_library(<name> [DEPS lib...]): a library kelv_<name> (shared with KELV_SHARED) from the .cpp files of the
# current folder (not its subfolders). Include paths are rooted at src/.
# A framework folder (one of KELV_FRAMEWORK_FOLDERS) adds its files and dependencies to the one
# kelv_framework library instead.
function(kelv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(name IN_LIST KELV_FRAMEWORK_FOLDERS)
    list(REMOVE_ITEM ARG_DEPS kelv_framework)
    target_sources(kelv_framework PRIVATE ${sources})
    target_link_libraries(kelv_framework PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(kelv_${name} ${sources})
  target_include_directories(kelv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kelv_${name} PUBLIC kelv_flags ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# kelv_test(<name> DEPS lib... [WINDOW_TESTS filter]): one GoogleTest executable from the .cpp
# files of the current test folder, registered with CTest test by test. Tests matching the
# WINDOW_TESTS filter open a real window: they run without the leak checker, whose stop-the-world
# at exit can crash on the display driver's threads (seen under load), and everything else keeps it.
function(kelv_test name)
  cmake_parse_arguments(ARG "" "WINDOW_TESTS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_${name} PRIVATE kelv_flags ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    KELV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KELV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_WINDOW_TESTS)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "-${ARG_WINDOW_TESTS}"
      PROPERTIES ENVIRONMENT "KELV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${ARG_WINDOW_TESTS}"
      PROPERTIES ENVIRONMENT "KELV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                 ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
  else()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "KELV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
