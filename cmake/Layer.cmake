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
  set(${target}_SOURCES ${sources} PARENT_SCOPE)
endfunction()
