# Helpers that turn the source folders into targets: one library per top-level package,
# one test executable per test folder that has its own CMakeLists.txt.

# Flags every target of ours gets.
add_library(brindle_flags INTERFACE)
target_compile_options(brindle_flags INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(BRINDLE_WERROR)
  target_compile_options(brindle_flags INTERFACE -Werror)
endif()
if(BRINDLE_SANITIZE)
  target_compile_options(brindle_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brindle_flags INTERFACE -fsanitize=address,undefined)
endif()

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
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE brindle_flags ${ARG_DEPS})
  endif()
endfunction()

# brindle_test(NAME [DEPS targets...]): every .cpp in the calling folder (recursively) becomes
# one GoogleTest executable on the headless backend, registered with CTest.
function(brindle_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE brindle_all_headless ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BRINDLE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             BRINDLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# brindle_bench(NAME SOURCES...): a Google Benchmark program; it prints, it never fails a build.
function(brindle_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE brindle_all_headless benchmark::benchmark benchmark::benchmark_main)
endfunction()
