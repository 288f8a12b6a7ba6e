# Checks the shape of the house on every build (cmake -DSOURCE=<repository> -P check_house.cmake):
#
# 1. Only platform/ speaks to the operating system: <unistd.h>, <fcntl.h> and <sys/...> may be
#    included there and nowhere else in the product (the tests, fuzz targets and benchmarks may
#    use them to set up what they check).
# 2. Includes run down the folders, never up:
#      platform -> graphics, resources, input -> layers, sound -> script -> records
#      -> screens -> shell
#    (the tools and the demo's generator sit above them all).
# 3. Inside screens/, a screen's helpers never include a screen: the screens use their helpers,
#    and only the screen machine holds the screens.
# A breach stops the build with the file, the line and the rule.

cmake_policy(SET CMP0057 NEW)

set(levels platform 0 graphics 1 resources 1 input 1 layers 2 sound 2 script 3 records 4
           screens 5 shell 6 tools 7 demo 7)
set(screen_files logo_screen title_screen scenario_screen save_load_screen config_screen
                 backlog_screen gallery_screen music_room shortcut_menu)

function(level_of folder out)
  list(FIND levels ${folder} at)
  if(at EQUAL -1)
    set(${out} -1 PARENT_SCOPE)
  else()
    math(EXPR next "${at} + 1")
    list(GET levels ${next} value)
    set(${out} ${value} PARENT_SCOPE)
  endif()
endfunction()

set(breaches "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE}
     ${SOURCE}/platform/*.h ${SOURCE}/platform/*.cpp
     ${SOURCE}/graphics/*.h ${SOURCE}/graphics/*.cpp
     ${SOURCE}/resources/*.h ${SOURCE}/resources/*.cpp
     ${SOURCE}/input/*.h ${SOURCE}/input/*.cpp
     ${SOURCE}/layers/*.h ${SOURCE}/layers/*.cpp
     ${SOURCE}/sound/*.h ${SOURCE}/sound/*.cpp
     ${SOURCE}/script/*.h ${SOURCE}/script/*.cpp
     ${SOURCE}/records/*.h ${SOURCE}/records/*.cpp
     ${SOURCE}/screens/*.h ${SOURCE}/screens/*.cpp
     ${SOURCE}/shell/*.h ${SOURCE}/shell/*.cpp
     ${SOURCE}/tools/*.h ${SOURCE}/tools/*.cpp
     ${SOURCE}/demo/*.h ${SOURCE}/demo/*.cpp)
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" folder ${source})
  level_of(${folder} own)
  get_filename_component(stem ${source} NAME_WE)
  file(STRINGS ${SOURCE}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    if(NOT folder STREQUAL "platform" AND header MATCHES "^(unistd\\.h|fcntl\\.h|sys/)")
      list(APPEND breaches "${source}: includes <${header}>: only platform/ speaks to the "
                           "operating system")
    endif()
    if(header MATCHES "^([a-z_]+)/([a-z_0-9]+)\\.h$")
      set(to ${CMAKE_MATCH_1})
      set(to_stem ${CMAKE_MATCH_2})
      level_of(${to} target)
      if(own GREATER_EQUAL 0 AND target GREATER own)
        list(APPEND breaches "${source}: includes ${header}: ${folder}/ lies below ${to}/")
      endif()
      if(folder STREQUAL "screens" AND to STREQUAL "screens" AND NOT stem STREQUAL "screen_machine"
         AND NOT stem IN_LIST screen_files AND to_stem IN_LIST screen_files)
        list(APPEND breaches "${source}: includes ${header}: a screen's helper includes a screen")
      endif()
    endif()
  endforeach()
endforeach()

if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "The house is out of shape:\n  ${text}")
endif()
