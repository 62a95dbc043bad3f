# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The caches desktops read the installed types, entries and icons from: made
# anew where files are left to cache, removed where none are (a private
# prefix after uninstalling), so nothing is left behind. A tool that is not
# there is skipped; a package's triggers do this for a distribution.
function(refresh_desktop_caches share)
  # File types.
  file(GLOB mimePackages "${share}/mime/packages/*.xml")
  find_program(updateMime update-mime-database)
  if(mimePackages AND updateMime)
    execute_process(COMMAND "${updateMime}" "${share}/mime" OUTPUT_QUIET ERROR_QUIET)
  elseif(NOT mimePackages AND EXISTS "${share}/mime")
    # Nothing but what update-mime-database made is left there.
    file(GLOB made "${share}/mime/*")
    list(FILTER made EXCLUDE REGEX "/packages$")
    if(made)
      file(REMOVE_RECURSE ${made})
    endif()
  endif()
  # Desktop entries.
  file(GLOB entries "${share}/applications/*.desktop")
  find_program(updateDesktop update-desktop-database)
  if(entries AND updateDesktop)
    execute_process(COMMAND "${updateDesktop}" -q "${share}/applications" OUTPUT_QUIET ERROR_QUIET)
  elseif(NOT entries)
    file(REMOVE "${share}/applications/mimeinfo.cache")
  endif()
  # Icons.
  file(GLOB_RECURSE icons "${share}/icons/hicolor/*.svg" "${share}/icons/hicolor/*.png")
  find_program(updateIcons gtk-update-icon-cache)
  if(icons AND updateIcons)
    execute_process(COMMAND "${updateIcons}" -q -t -f "${share}/icons/hicolor" OUTPUT_QUIET ERROR_QUIET)
  elseif(NOT icons)
    file(REMOVE "${share}/icons/hicolor/icon-theme.cache")
  endif()
endfunction()
