# Helpers shared by every folder's CMakeLists.txt.

# quelmar_library(name DEPS ...): the static library of the calling folder,
# built from every .cpp in it. Headers are included as "folder/file.h"
# relative to src/.
function(quelmar_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(A_DEPS)
      target_link_libraries(${name} PUBLIC ${A_DEPS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    if(A_DEPS)
      target_link_libraries(${name} INTERFACE ${A_DEPS})
    endif()
  endif()
endfunction()

# quelmar_tests(prefix DEPS ...): one GoogleTest executable per *_test.cpp of
# the calling folder, named prefix_<file>, each test registered with CTest.
# Other .cpp files of the folder (shared fixtures) are linked into each.
# Tests find their fixtures through QUELMAR_TEST_DATA.
function(quelmar_tests prefix)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_support ${_all})
  if(_tests)
    list(REMOVE_ITEM _support ${_tests})
  endif()
  foreach(_t IN LISTS _tests)
    get_filename_component(_stem ${_t} NAME_WE)
    set(_exe ${prefix}_${_stem})
    add_executable(${_exe} ${_t} ${_support})
    target_include_directories(${_exe} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${_exe} PRIVATE ${A_DEPS} test_temp_folder GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${_exe} PRIVATE
      QUELMAR_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
      QUELMAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${_exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# quelmar_benchmarks(DEPS ...): one Google Benchmark executable per *_bench.cpp.
function(quelmar_benchmarks)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(_b IN LISTS _benches)
    get_filename_component(_stem ${_b} NAME_WE)
    add_executable(${_stem} ${_b})
    target_link_libraries(${_stem} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()
