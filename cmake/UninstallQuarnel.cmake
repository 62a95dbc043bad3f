# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Removes every file listed in MANIFEST (the install_manifest.txt of the last
# install), and the program's own share/quarnel folder once it is empty.
# Folders other programs share (bin, share/applications ...) stay, and so do
# the users' settings, which no install ever wrote.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing (nothing was installed from this build folder).")
endif()
file(STRINGS "${MANIFEST}" installed)
set(ownFolders "")
foreach(file IN LISTS installed)
  # The manifest names each file as installed, under DESTDIR when there was one.
  set(path "${file}")
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    string(FIND "${file}" "$ENV{DESTDIR}" at)
    if(NOT at EQUAL 0)
      set(path "$ENV{DESTDIR}${file}")
    endif()
  endif()
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    message(STATUS "Removed ${path}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  get_filename_component(folderName "${folder}" NAME)
  if(folderName STREQUAL "quarnel")
    list(APPEND ownFolders "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES ownFolders)
foreach(folder IN LISTS ownFolders)
  # rmdir takes a folder only when it is empty.
  execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
  if(kept EQUAL 0)
    message(STATUS "Removed ${folder}")
  endif()
endforeach()

# The desktop's caches, refreshed by a plain install, follow: made anew
# without the program's files, or removed where nothing is left to cache.
if("$ENV{DESTDIR}" STREQUAL "")
  foreach(file IN LISTS installed)
    if(file MATCHES "^(.*)/bin/quarnel$")
      include("${CMAKE_CURRENT_LIST_DIR}/RefreshDesktopCaches.cmake")
      refresh_desktop_caches("${CMAKE_MATCH_1}/share")
      break()
    endif()
  endforeach()
endif()
