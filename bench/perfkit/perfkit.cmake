# perf_executable(NAME SOURCES ... [LIBS ...] [NEEDS ...]): a benchmark
# program with the perfkit headers; NEEDS names the programs it starts.
include_guard(GLOBAL)
function(perf_executable name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS;NEEDS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(P_NEEDS)
    add_dependencies(${name} ${P_NEEDS})
  endif()
endfunction()
