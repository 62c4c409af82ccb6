# tactivo_library(NAME DIR [DIR...] [RECURSIVE] [EXCLUDE subdir...] [DEPS lib...])
# A static library of every .cpp file in the given folders (with RECURSIVE, their sub-folders too, except
# the `screens` sub-folder, which is a library of its own, and any folder named after EXCLUDE). A folder
# without sources yet gives an interface library, so the dependency graph can be drawn up front.
function(tactivo_library name)
  cmake_parse_arguments(ARG "RECURSIVE" "" "DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(ARG_RECURSIVE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
      list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/(.*/)?screens/")
      foreach(skip IN LISTS ARG_EXCLUDE)
        list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${skip}/")
      endforeach()
    else()
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tactivo_use_precompiled_headers(${name} tactivo_pch)
    tactivo_unity_build(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tactivo_tests(NAME DIR [DEPS lib...] [ONE_PROCESS suite|entry=filter...])
# One GoogleTest executable of every .cpp in tests/DIR, each test registered with ctest.
# Tests run in the build folder's test-work/NAME so that the files they write stay together.
# A suite named after ONE_PROCESS is one ctest test of that name, all its tests run by one process: for a suite whose
# tests share what their fixture makes once (SetUpTestSuite), such as a whole game of every nation. An entry=filter
# item does the same for the tests a GoogleTest filter names (full names joined by ':'), as the ctest test `entry`.
function(tactivo_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;ONE_PROCESS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tactivo_test_support GTest::gmock GTest::gtest_main)
  if(TACTIVO_PCH AND NOT TARGET tactivo_test_pch)
    tactivo_precompiled_headers(tactivo_test_pch ${TACTIVO_PCH_STD_HEADERS} <string> <memory> <fstream> <filesystem>
                                <map> <set> <gtest/gtest.h>)
    target_link_libraries(tactivo_test_pch PRIVATE GTest::gtest)
    tactivo_test_optimization(tactivo_test_pch)
  endif()
  tactivo_use_precompiled_headers(${name} tactivo_test_pch)
  tactivo_test_optimization(${name})
  tactivo_unity_build(${name})
  if(TACTIVO_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GoogleTest brings <string> into the tests' precompiled header: see TACTIVO_PCH_STD_HEADERS below (the same
    # false bounds show as -Wstringop-overflow in a string built from a literal and a macro's text).
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  set(work ${CMAKE_BINARY_DIR}/test-work/${name})
  file(MAKE_DIRECTORY ${work})
  set(environment "TACTIVO_VIDEO=headless;TACTIVO_SOURCE_DIR=${CMAKE_SOURCE_DIR};TACTIVO_ARTEFACTS=${CMAKE_BINARY_DIR}/artefacts")
  set(filter "")
  set(entries "")
  set(patterns "")
  foreach(item IN LISTS ARG_ONE_PROCESS)
    if(item MATCHES "^([^=]+)=(.+)$")
      list(APPEND entries ${CMAKE_MATCH_1})
      list(APPEND patterns ${CMAKE_MATCH_2})
    else()
      list(APPEND entries ${item})
      list(APPEND patterns ${item}.*)
    endif()
  endforeach()
  if(patterns)
    list(JOIN patterns ":" excluded)
    set(filter TEST_FILTER "-${excluded}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${work}
    DISCOVERY_MODE PRE_TEST
    ${filter}
    PROPERTIES ENVIRONMENT "${environment}")
  foreach(entry pattern IN ZIP_LISTS entries patterns)
    add_test(NAME ${entry} COMMAND ${name} --gtest_filter=${pattern} WORKING_DIRECTORY ${work})
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}")
  endforeach()
endfunction()

# tactivo_test_optimization(TARGET): a test program's own sources compile at TACTIVO_TEST_OPTIMIZATION (the game's
# libraries it links keep the build type's level). A test source costs its compiler about 28 % less at -O1 than at
# -O2 and the code it runs is the libraries'; the same option goes on the tests' precompiled header, which GCC takes
# only for a source compiled alike.
set(TACTIVO_TEST_OPTIMIZATION -O1 CACHE STRING "The optimization of the test programs' own sources (empty: the build type's)")
function(tactivo_test_optimization name)
  if(TACTIVO_TEST_OPTIMIZATION AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${name} PRIVATE ${TACTIVO_TEST_OPTIMIZATION})
  endif()
endfunction()

# tactivo_fuzz_target(NAME SOURCE [DEPS lib...])
# A reader fuzz target (the usual LLVMFuzzerTestOneInput entry point). With our own driver ctest feeds it seeded
# mutations of its seed inputs for a bounded number of runs; with TACTIVO_FUZZ=libfuzzer it is linked with
# clang's engine, which ctest runs as long from the target's seed inputs (written to a corpus folder first).
# Our driver compiles once, a small library every target links (its main is what the link looks for; the seeds'
# writer beside clang's engine stays in each target, since the engine's weak look-up of its hook would take nothing
# from a library).
function(tactivo_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(TACTIVO_FUZZ STREQUAL "libfuzzer")
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/libfuzzer_seeds.cpp)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_BINARY_DIR}/test-work/${name}/corpus)
    add_test(NAME ${name} COMMAND ${name} -runs=20000 -seed=1 -tactivo_seeds=${corpus} ${corpus})
  else()
    if(NOT TARGET tactivo_fuzz_driver)
      add_library(tactivo_fuzz_driver STATIC ${CMAKE_SOURCE_DIR}/tests/fuzz/driver.cpp)
      tactivo_use_precompiled_headers(tactivo_fuzz_driver tactivo_pch)
    endif()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE tactivo_fuzz_driver)
    add_test(NAME ${name} COMMAND ${name} --runs=20000)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tactivo_test_support)
  tactivo_use_precompiled_headers(${name} tactivo_pch)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TACTIVO_VIDEO=headless" LABELS fuzz)
endfunction()

# tactivo_benchmark(NAME SOURCE [DEPS lib...]): a Google Benchmark executable, never run by ctest.
function(tactivo_benchmark name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  tactivo_use_precompiled_headers(${name} tactivo_pch)
endfunction()

# Precompiled headers (TACTIVO_PCH): the standard headers most sources include, parsed once for the libraries,
# benchmarks and fuzz targets (tactivo_pch) and once, with GoogleTest, for every test executable
# (tactivo_test_pch). Every other target takes one of the two as it is (REUSE_FROM), so a build makes two.
# The libraries' list leaves out <string> and <memory> (which brings <string> in): under a precompiled header GCC 12
# no longer knows the string code inlined into a source for code of a system header, and warns of its own false
# bounds (-Warray-bounds) in every `std::string(...) + text`. It leaves out <cmath> too, whose C functions (y1, j0,
# gamma...) would clash with the game's names of the same spelling in sources that never include it.
set(TACTIVO_PCH_STD_HEADERS <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <vector>)

# tactivo_precompiled_headers(NAME HEADER...): a small library whose only work is the precompiled header of the
# given headers. The compiler's output of it differs from build to build, so beside it goes a checksum of the
# headers' contents (the .sum file the compiler cache takes in its place: see TACTIVO_CCACHE_SLOPPINESS).
function(tactivo_precompiled_headers name)
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/precompiled.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir)
  set(definitions $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  set(includes $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD}
            "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},$<SEMICOLON>-D>>"
            "$<$<BOOL:${includes}>:-I$<JOIN:${includes},$<SEMICOLON>-I>>"
            -M -MF ${dir}/pch_headers.d -x c++-header ${dir}/cmake_pch.hxx
    COMMAND ${CMAKE_COMMAND} -DDEPFILE=${dir}/pch_headers.d -DSUM=${dir}/cmake_pch.hxx.gch.sum
            -DCOMPILER=${CMAKE_CXX_COMPILER} -P ${CMAKE_SOURCE_DIR}/cmake/pch_sum.cmake
    COMMAND_EXPAND_LISTS VERBATIM)
endfunction()

# tactivo_use_precompiled_headers(TARGET PCH_TARGET): TARGET's sources are compiled with PCH_TARGET's header.
function(tactivo_use_precompiled_headers name pch)
  if(TACTIVO_PCH AND TARGET ${pch})
    target_precompile_headers(${name} REUSE_FROM ${pch})
  endif()
endfunction()

# tactivo_unity_build(TARGET): with TACTIVO_UNITY, TARGET's C++ sources compile in batches of TACTIVO_UNITY_BATCH,
# in the order of their names. The sources of a batch share one translation unit, so two of them must not give one
# name to two things of their own (in an unnamed namespace, or static) nor leave a macro for the next one:
# tools/unity_clashes.py lists what a build folder's batches mix up. The sources of cmake/unity_alone.txt keep
# such names for now and compile alone.
# A file-scope using-directive reaches the sources after it in the batch, so a source with one is batched only with
# sources that make the same directives (the same namespaces, each written at the top of the file): what reaches a
# later source is what it makes itself. The round tables' months and weekdays (cup_dates) are constants only: where
# one of them meets a name of a later source, that source's use is ambiguous and stops the compiler, so it never
# takes the other thing silently, and their directive may cross into any batch.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/unity_alone.txt)
function(tactivo_unity_build name)
  if(NOT TACTIVO_UNITY)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC warns of a class using a type of an unnamed namespace when the class is defined outside the main file (a
    # header's fault), and in a batch every source is outside it: a test's fixture in an unnamed namespace and its
    # TEST_F classes would warn.
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/unity_alone.txt alone REGEX "^[^#]")
  get_target_property(sources ${name} SOURCES)
  # The batches' keys in order of first use: "plain" for the sources without a directive, else the namespaces named.
  set(keys "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(relative IN_LIST alone)
      continue()
    endif()
    file(READ ${source} text)
    string(REGEX MATCHALL "(^|\n)using namespace [A-Za-z0-9_:]+" directives "${text}")
    list(TRANSFORM directives REPLACE "^\n?using namespace " "")
    list(FILTER directives EXCLUDE REGEX "^cup_dates$")
    if(directives)
      list(REMOVE_DUPLICATES directives)
      list(SORT directives)
      list(JOIN directives "_" key)
      string(REPLACE "::" "_" key ${key})
    else()
      set(key plain)
    endif()
    if(NOT key IN_LIST keys)
      list(APPEND keys ${key})
      set(members_${key} "")
    endif()
    list(APPEND members_${key} ${source})
  endforeach()
  foreach(key IN LISTS keys)
    set(count 0)
    foreach(source IN LISTS members_${key})
      math(EXPR batch "${count} / ${TACTIVO_UNITY_BATCH}")
      math(EXPR count "${count} + 1")
      if(key STREQUAL "plain")
        set(group ${batch})
      else()
        set(group ${key}_${batch})
      endif()
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
  endforeach()
endfunction()
