# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Copies the help pages from SRC to DST on every build. They are part of the
# program, not user settings, so a newer page replaces the one beside it.
foreach(name hilfe.htm help.htm)
  file(COPY_FILE "${SRC}/${name}" "${DST}/${name}" ONLY_IF_DIFFERENT)
endforeach()
