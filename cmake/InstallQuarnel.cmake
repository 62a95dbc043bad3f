# Runs at install time: the settings files only where none exist yet, so a
# reinstall keeps the user's settings; the desktop entry points at the
# installed program folder.
set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/quarnel")
foreach(name endungen.ini optionen.ini)
  if(NOT EXISTS "${dir}/${name}")
    file(INSTALL "${QUARNEL_SOURCE_DIR}/config/${name}" DESTINATION "${dir}")
  endif()
endforeach()
set(QUARNEL_DIR "${CMAKE_INSTALL_PREFIX}/lib/quarnel")
configure_file("${QUARNEL_SOURCE_DIR}/packaging/quarnel.desktop.in"
               "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/quarnel.desktop" @ONLY)
file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
file(CREATE_LINK "../lib/quarnel/quarnel" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/quarnel" SYMBOLIC)
