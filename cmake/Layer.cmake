# radpass_layer(<target> LIBS <libraries...>)
#
# One static library of every .cpp and .h below the calling folder (the fuzz_*.cpp
# entry points excepted), included as "layer/file.h" from src/.
function(radpass_layer target)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX ".*/fuzz_[^/]*\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC radpass_options ${L_LIBS})
  radpass_follow_new_sources(${target} ${sources})
  set(${target}_SOURCES ${sources} PARENT_SCOPE)
endfunction()

# When a folder's glob finds new files, Qt's moc step of the target does not notice
# them by itself (it only watches the headers it has already seen): forget its stamp
# so that the next build runs it again.
function(radpass_follow_new_sources target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  string(JOIN "\n" now ${ARGN})
  if(EXISTS "${list_file}")
    file(READ "${list_file}" before)
    if(NOT before STREQUAL now)
      file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
  endif()
  file(WRITE "${list_file}" "${now}")
endfunction()
