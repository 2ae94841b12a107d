# Build helpers shared by every module: one library per folder, one test binary per module.

set(KESTREL_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)

# kestrel_module(<target> [DEPS ...] [PUBLIC_DEPS ...])
# Builds every .cpp of the calling folder and its sub-folders (a library split by concern) into a
# static library; headers are included by their path from the repository root
# ("engine/core/GameObject.h").
function(kestrel_module target)
  cmake_parse_arguments(M "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${KESTREL_WARNINGS})
    target_link_libraries(${target} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_PUBLIC_DEPS} ${M_DEPS})
  endif()
endfunction()

# kestrel_test(<name> LABEL <label> [SERIAL] DEPS ... [SOURCES ...])
# One GoogleTest binary from the given sources (default: every .cpp of the calling folder).
# SERIAL tests run alone: they pace many processes against the wall clock.
function(kestrel_test name)
  cmake_parse_arguments(T "SERIAL" "LABEL;TIMEOUT" "DEPS;SOURCES" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${KESTREL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} RUN_SERIAL ${T_SERIAL}
               ENVIRONMENT "KESTREL_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# kestrel_bench(<name> DEPS ... SOURCES ...)
function(kestrel_bench name)
  cmake_parse_arguments(B "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${KESTREL_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
