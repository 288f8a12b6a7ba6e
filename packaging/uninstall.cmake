# cmake -DMANIFEST=FILE -P uninstall.cmake (make uninstall): removes every file the manifest of
# the last `make install` lists, then the folders of tamiru's own (share/tamiru, share/doc/tamiru
# and what is below them) that are left empty. Shared folders (bin, share/applications, the
# icon theme's folders) stay. Says what it removed, and removes the manifest last.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} does not exist (make install writes it)")
endif()
file(STRINGS "${MANIFEST}" files)
set(removed 0)
set(missing 0)
set(folders)
foreach(path IN LISTS files)
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}")
      message(FATAL_ERROR "could not remove ${path}")
    endif()
    message(STATUS "Removed: ${path}")
    math(EXPR removed "${removed} + 1")
  else()
    message(STATUS "Not there: ${path}")
    math(EXPR missing "${missing} + 1")
  endif()
  # The folders between the file and share/ or share/doc/.
  get_filename_component(folder "${path}" DIRECTORY)
  while(folder MATCHES "/share/tamiru(/|$)|/share/doc/tamiru$")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

# Deepest first, so that a folder's emptied subfolders are gone before it is looked at.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
message(STATUS "Uninstalled: ${removed} files removed, ${missing} already gone "
               "(listed in ${MANIFEST}, now removed)")
