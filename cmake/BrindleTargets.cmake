# Helpers that turn the source folders into targets: one library per top-level package,
# one test executable per test folder that has its own CMakeLists.txt.

# Flags every target of ours gets.
add_library(brindle_flags INTERFACE)
target_compile_options(brindle_flags INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# a * b + c rounds twice with every compiler: clang would otherwise fuse it into one multiply-add in
# code compiled for a processor that has one (the AVX2 regions, -march=native), and the rasteriser's
# edges and the engine's number rules would differ from the GCC build's.
target_compile_options(brindle_flags INTERFACE -ffp-contract=off)
if(BRINDLE_WERROR)
  target_compile_options(brindle_flags INTERFACE -Werror)
  # GCC 12 at -O3 (the Release build) reports impossible bounds and overlaps inside std::string's
  # own inlined copies (known false reports of that compiler): they stay warnings there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(brindle_flags INTERFACE -Wno-error=stringop-overflow -Wno-error=stringop-overread
                                                   -Wno-error=array-bounds -Wno-error=restrict)
  endif()
endif()
# lld where the compiler can use it: linking is most of what one changed engine file costs (it
# relinks every program above the engine), and lld needs a fraction of the default linker's CPU
# time for it. One thread per link: the build already runs the links side by side, and lld's own
# threads only add CPU time there. Without lld the default linker is used.
option(BRINDLE_LLD "Link with lld when it is installed" ON)
if(BRINDLE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld BRINDLE_HAVE_LLD)
  if(BRINDLE_HAVE_LLD)
    target_link_options(brindle_flags INTERFACE -fuse-ld=lld -Wl,--threads=1)
  endif()
endif()
if(BRINDLE_SANITIZE)
  # -O1, as sanitizer builds are commonly made: every check stays, and the tests run about three
  # times faster than unoptimised (the game's longest tests play thousands of frames). Sibling calls
  # stay calls, so that a report's stack shows every frame. GCC's maybe-uninitialized analysis gives
  # false reports on the address sanitizer's instrumented code (inside std::variant's own copies at
  # -O1); the release build keeps that warning.
  target_compile_options(brindle_flags INTERFACE -O1 -fno-optimize-sibling-calls -Wno-maybe-uninitialized
                                                 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brindle_flags INTERFACE -fsanitize=address,undefined)
endif()
if(BRINDLE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRINDLE_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Every library gets the fuzzer's coverage instrumentation and the sanitizers; brindle_fuzzer links
  # libFuzzer's driver into each target.
  target_compile_options(brindle_flags INTERFACE -O1 -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brindle_flags INTERFACE -fsanitize=address,undefined)
endif()

# Precompiled headers: the standard library headers nearly every file includes (and the test framework
# for tests), parsed once per target instead of once per file. They change no meaning: our own headers
# are never precompiled, so an edit to them rebuilds exactly what it did before.
option(BRINDLE_PCH "Precompile the standard library and test framework headers" ON)
set(BRINDLE_PCH_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>)
function(brindle_pch target)
  if(BRINDLE_PCH)
    target_precompile_headers(${target} PRIVATE ${BRINDLE_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# brindle_library(NAME DIR [EXCLUDE regex] [DEPS targets...])
# Every .cpp below DIR (recursively) forms the library; files matching EXCLUDE are left out.
function(brindle_library name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC brindle_flags ${ARG_DEPS})
    brindle_pch(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE brindle_flags ${ARG_DEPS})
  endif()
endfunction()

# The layers, lowest first. A layer's library links the one below it, so linking a layer brings
# everything under it: runtime <- platform <- (backends); platform <- tovrina <- tessik <- game <- shell.
set(BRINDLE_LAYERS runtime platform tovrina tessik game shell)

# The libraries a program of LAYER links: the layer's own (and through it those below), plus the
# headless backend from the platform up.
function(brindle_layer_libraries layer out)
  if(NOT layer IN_LIST BRINDLE_LAYERS)
    message(FATAL_ERROR "Unknown layer '${layer}': one of ${BRINDLE_LAYERS}")
  endif()
  if(layer STREQUAL "runtime")
    set(${out} runtime PARENT_SCOPE)
  else()
    set(${out} ${layer} platform_headless PARENT_SCOPE)
  endif()
endfunction()

# What every test program is compiled with; the one precompiled header they share needs the same.
function(brindle_test_settings target)
  # _REENTRANT as SDL's flags give it, so that the programs with and without SDL agree.
  target_compile_definitions(${target} PRIVATE BRINDLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" _REENTRANT)
  if(BRINDLE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 takes a std::string concatenation inlined from a precompiled header for a write out of
    # bounds (false positives of these two warnings); test code is full of such concatenations.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()

# brindle_test(NAME LAYER layer [DEPS targets...]): every .cpp in the calling folder (recursively)
# becomes one GoogleTest executable, registered with CTest. It links the library of LAYER (the lowest
# layer that holds everything the tests use) and what lies below it, on the headless backend. LAYER is
# required, so that no test program links the whole game by default.
function(brindle_test name)
  cmake_parse_arguments(ARG "" "LAYER" "DEPS" ${ARGN})
  if(NOT ARG_LAYER)
    message(FATAL_ERROR "brindle_test(${name}) needs LAYER: the lowest of ${BRINDLE_LAYERS} its tests use")
  endif()
  brindle_layer_libraries(${ARG_LAYER} libs)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${libs} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  brindle_test_settings(${name})
  if(BRINDLE_PCH)
    # One precompiled header (standard library and test framework) built once for every test program.
    if(NOT TARGET brindle_test_pch)
      file(WRITE ${PROJECT_BINARY_DIR}/brindle_test_pch.cpp "")
      add_library(brindle_test_pch OBJECT ${PROJECT_BINARY_DIR}/brindle_test_pch.cpp)
      target_link_libraries(brindle_test_pch PRIVATE brindle_flags GTest::gtest)
      brindle_test_settings(brindle_test_pch)
      brindle_pch(brindle_test_pch <gtest/gtest.h>)
    endif()
    target_precompile_headers(${name} REUSE_FROM brindle_test_pch)
    # A program whose DEPS change the flags the header was built with compiles without it (slower,
    # never wrong), and says so as a warning.
    target_compile_options(${name} PRIVATE -Wno-error=invalid-pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# brindle_bench(NAME [LAYER layer] SOURCES...): a Google Benchmark program linking LAYER's libraries as a
# test does (default shell); it prints, it never fails a build.
function(brindle_bench name)
  cmake_parse_arguments(ARG "" "LAYER" "" ${ARGN})
  if(NOT ARG_LAYER)
    set(ARG_LAYER shell)
  endif()
  brindle_layer_libraries(${ARG_LAYER} libs)
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${libs} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# brindle_fuzzer(NAME SOURCE [LAYER layer] [SEEDS folder]): a libFuzzer target (BRINDLE_FUZZ builds only)
# linking LAYER's libraries as a test does (default runtime). SEEDS is its starting corpus under fuzz/
# (default fuzz/corpus/NAME). Every target is listed in <build>/fuzz/targets.txt, which fuzz/run.sh runs.
function(brindle_fuzzer name source)
  cmake_parse_arguments(ARG "" "LAYER;SEEDS" "" ${ARGN})
  if(NOT ARG_LAYER)
    set(ARG_LAYER runtime)
  endif()
  if(NOT ARG_SEEDS)
    set(ARG_SEEDS corpus/${name})
  endif()
  brindle_layer_libraries(${ARG_LAYER} libs)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${libs})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(brindle_fuzzers ${name})
  file(APPEND ${PROJECT_BINARY_DIR}/fuzz/targets.txt "${name} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SEEDS}\n")
endfunction()
