# Included by the installation (cmake_install.cmake) to install the two desktop entries with
# the paths the program and the demo game have where they are being installed:
#   ID.desktop       opens a game folder: "tamiru %f"
#   ID.Demo.desktop  plays the installed demo: "tamiru DATADIR/tamiru/demo"
# Variables (set by the installation before): TAMIRU_APP_ID, TAMIRU_DATADIR and
# TAMIRU_GAMES_DIR (relative to the prefix, or absolute), TAMIRU_PACKAGING_SOURCE (the
# templates' folder), TAMIRU_PACKAGING_BINARY (the entries are written to its applications/
# before they are installed).

# An installation folder as an absolute path.
function(installed_path folder out)
  if(IS_ABSOLUTE "${folder}")
    set(${out} "${folder}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

# A path as one argument of an Exec key: quoted when it holds a character reserved in an Exec
# key (a space, a quote, a shell character), with ", `, $ and \ escaped, and every \ doubled
# again because the key's value is itself an escaped string.
function(exec_argument path out)
  if(path MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" path "${path}")
    string(REPLACE "\"" "\\\"" path "${path}")
    string(REPLACE "`" "\\`" path "${path}")
    string(REPLACE "$" "\\$" path "${path}")
    string(REPLACE "\\" "\\\\" path "${path}")
    set(path "\"${path}\"")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

installed_path("${TAMIRU_GAMES_DIR}" games_dir)
installed_path("${TAMIRU_DATADIR}" data_dir)
exec_argument("${games_dir}/tamiru" TAMIRU_EXEC)
exec_argument("${data_dir}/tamiru/demo" TAMIRU_DEMO)

set(entries)
foreach(entry ${TAMIRU_APP_ID}.desktop ${TAMIRU_APP_ID}.Demo.desktop)
  set(written ${TAMIRU_PACKAGING_BINARY}/applications/${entry})
  configure_file(${TAMIRU_PACKAGING_SOURCE}/${entry}.in ${written} @ONLY)
  list(APPEND entries ${written})
endforeach()
file(INSTALL DESTINATION "${data_dir}/applications" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     FILES ${entries})
