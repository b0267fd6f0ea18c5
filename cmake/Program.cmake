# radpass_program(<target> DIST <folder> DATA <data dirs...>)
#
# Lays out the pristine program folder build/dist/<folder>/: the executable, the
# report library and the shipped tables in dbf/, and empty tmp/, archive/ and wrk/.
function(radpass_program target)
  cmake_parse_arguments(P "" "DIST" "DATA" ${ARGN})
  set(dist "${RADPASS_DIST_DIR}/${P_DIST}")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${dist}")
  file(MAKE_DIRECTORY "${dist}/dbf" "${dist}/tmp" "${dist}/archive" "${dist}/wrk")
  if(TARGET pechlib)
    # The copy runs after the program is linked: the library must be built by then.
    add_dependencies(${target} pechlib)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:pechlib> "${dist}/dbf/"
      VERBATIM)
  endif()
  if(TARGET mkdata AND P_DATA)
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${P_DIST}_data.stamp")
    set(sources)
    foreach(d ${P_DATA})
      file(GLOB_RECURSE more CONFIGURE_DEPENDS "${d}/*")
      list(APPEND sources ${more})
    endforeach()
    add_custom_command(OUTPUT "${stamp}"
      COMMAND mkdata --into "${dist}/dbf" ${P_DATA}
      COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
      DEPENDS mkdata ${sources}
      COMMENT "Shipped tables of ${P_DIST}"
      VERBATIM)
    add_custom_target(${target}_data ALL DEPENDS "${stamp}")
    add_dependencies(${target} ${target}_data)
  endif()
endfunction()
