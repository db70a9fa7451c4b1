# Fails when a source file includes a header of a layer above its own (run by CTest as "layering"):
#   cmake -DSOURCE_DIR=<repo>/src -P cmake/CheckLayers.cmake
# Layers: runtime <- platform <- each backend; platform <- tovrina <- tessik <- game <- shell.
# A backend sees only the platform, the runtime and itself; the engine sees no backend; the shell
# sees everything (it picks the backend).

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "Give -DSOURCE_DIR=<the src folder>")
endif()

# The layer of a path relative to src/ (a source file or an include): runtime, platform,
# backend/<name>, tovrina, tessik, game, shell, or "" for anything else.
function(layer_of path out)
  if(path MATCHES "^platform/backend/([^/]+)/")
    set(${out} "backend/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^(runtime|platform|tovrina|tessik|game|shell)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(allowed_runtime runtime)
set(allowed_platform runtime platform)
set(allowed_tovrina runtime platform tovrina)
set(allowed_tessik runtime platform tovrina tessik)
set(allowed_game runtime platform tovrina tessik game)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(violations "")
foreach(file ${files})
  layer_of("${file}" own)
  if(own STREQUAL "" OR own STREQUAL "shell")
    continue()
  endif()
  if(own MATCHES "^backend/")
    set(allowed runtime platform ${own})
  else()
    set(allowed ${allowed_${own}})
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    layer_of("${header}" theirs)
    if(theirs STREQUAL "" OR theirs IN_LIST allowed)
      continue()
    endif()
    string(APPEND violations "  ${file} (${own}) includes ${header} (${theirs})\n")
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "A lower layer includes a higher one:\n${violations}")
endif()
list(LENGTH files count)
message(STATUS "Layering holds in ${count} files")
