# Run at build time, once the packs are synthesized: writes the package's
# copyright file from its configured head and the sound credits the About
# window shows, so both name the one licence the credits give.
#   cmake -DHEAD=<configured copyright.in> -DCREDITS=<Credits/sounds.md>
#         -DDATADIR=<usr/share, as installed> -DYEAR=<year> -DOUT=<copyright> -P SoundsCopyright.cmake
foreach(var HEAD CREDITS DATADIR YEAR OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SoundsCopyright.cmake needs -D${var}=...")
  endif()
endforeach()

# The credits' tables: | Pack | Kind | Source | Licence |, one row a pack.
file(STRINGS ${CREDITS} rows REGEX "^\\|")
set(licences)
foreach(row ${rows})
  string(REGEX MATCH "^\\|[^|]*\\|[^|]*\\|[^|]*\\|([^|]*)\\|$" cells "${row}")
  string(STRIP "${CMAKE_MATCH_1}" licence)
  if(licence STREQUAL "" OR licence STREQUAL "Licence" OR licence MATCHES "^-+$")
    continue()
  endif()
  list(APPEND licences ${licence})
endforeach()
list(REMOVE_DUPLICATES licences)
list(LENGTH licences count)
if(NOT count EQUAL 1)
  # The credits name packs, not folders: a pack under another licence needs
  # a paragraph of its own here.
  message(FATAL_ERROR "${CREDITS} gives ${count} licences (${licences}); the copyright file knows one for every pack")
endif()
set(text /usr/share/common-licenses/${licences})
if(NOT EXISTS ${text})
  message(FATAL_ERROR "No ${text}: the copyright file cannot point at the text of ${licences}")
endif()

# Files paragraphs first, then the licences' texts.
file(READ ${HEAD} head)
string(REGEX REPLACE "\n+$" "" head "${head}")
string(FIND "${head}" "\n\nLicense:" texts_at)
if(texts_at EQUAL -1)
  string(LENGTH "${head}" texts_at)
endif()
string(SUBSTRING "${head}" 0 ${texts_at} files)
string(SUBSTRING "${head}" ${texts_at} -1 texts)
file(WRITE ${OUT} "${files}

Files: ${DATADIR}/tacta/Packs/* ${DATADIR}/tacta/FunPacks/*
Copyright: ${YEAR} the Tacta developers
License: ${licences}
Comment: The sounds of the switch packs and fun packs, synthesized when
 Tacta is built (so named as installed), under the licence the sound
 credits give them.${texts}

License: ${licences}
 On Debian systems, the complete text of this licence can be found in
 ${text}.
")
