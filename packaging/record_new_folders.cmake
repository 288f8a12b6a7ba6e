# Included first by the installation (cmake_install.cmake). When make install names a list file
# in the environment (TAMIRU_NEW_FOLDERS_LIST), adds to it the folders this installation is
# about to make: each folder of TAMIRU_INSTALL_FOLDERS (relative to the prefix, or absolute) and
# its parents, as far up as they do not exist yet, with DESTDIR in front. make uninstall removes
# these again once no file is left below them, and no other folder.
#
# Folders of an earlier installation still on the list stay on it: installing again over an
# installation makes no folder, and its folders must still go when it is uninstalled.
set(list_file "$ENV{TAMIRU_NEW_FOLDERS_LIST}")
if(list_file STREQUAL "")
  return()
endif()

set(new_folders)
if(EXISTS "${list_file}")
  file(STRINGS "${list_file}" new_folders)
endif()
foreach(folder IN LISTS TAMIRU_INSTALL_FOLDERS)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  set(path "$ENV{DESTDIR}${folder}")
  cmake_path(NORMAL_PATH path)
  string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
  # "/" always exists, so this ends.
  while(NOT EXISTS "${path}")
    list(APPEND new_folders "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES new_folders)
list(SORT new_folders)

# Made anew: an earlier list may belong to another user (a sudo make install before).
file(REMOVE "${list_file}")
set(text "")
foreach(path IN LISTS new_folders)
  string(APPEND text "${path}\n")
endforeach()
file(WRITE "${list_file}" "${text}")
