# `cpack` in a Release build folder makes the two ways Tacta is handed out:
#   - a .deb (package tacta) for /usr, its library dependencies found by
#     dpkg-shlibdeps, plus what the program loads at run time and no scan sees
#     (QML modules, Qt plugins, the relaunch script's tools);
#   - a portable tar.zst of the copy's tree (bin/tacta, share/...), to be
#     unpacked into a folder anywhere (~/Applications/Tacta) and updated in place.
# Configure the build with -DCMAKE_INSTALL_PREFIX=/usr: the keyboard-access
# helpers' paths are compiled in and named by the polkit policy.
set(TACTA_PACKAGE_MAINTAINER "Tacta developers <maintainers@tacta.invalid>"
  CACHE STRING "Maintainer field of the .deb")

set(CPACK_PACKAGE_NAME tacta)
set(CPACK_PACKAGE_VENDOR "Tacta")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mechanical-keyboard sounds as you type")
set(CPACK_PACKAGE_DESCRIPTION
  "Tacta plays the sound of a mechanical keyboard for each key you press, in every
application of the desktop session. It comes with switch packs and fun packs,
takes recorded sounds, lets any key have its own sound and volume, keeps
profiles, counts typing, mutes itself where asked, and lives in the system
tray.")
set(CPACK_GENERATOR "DEB;TZST")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TACTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS [[
qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates,
qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-shapes,
qml6-module-qtqml, qml6-module-qtqml-workerscript, procps, libglib2.0-bin, qt6-wayland]])
string(REGEX REPLACE "[\n ]+" " " CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
string(STRIP "${CPACK_DEBIAN_PACKAGE_DEPENDS}" CPACK_DEBIAN_PACKAGE_DEPENDS)
# FFmpeg is opened with dlopen, which no scan sees: its packages are named
# after the sonames (libavformat.so.59 is in libavformat59).
foreach(soname ${TACTA_LIBAVUTIL_SONAME} ${TACTA_LIBAVCODEC_SONAME} ${TACTA_LIBAVFORMAT_SONAME})
  string(REGEX REPLACE "^(lib[a-z]+)\\.so\\.([0-9]+)$" "\\1\\2" package ${soname})
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${package}")
endforeach()
# Sound goes through a PulseAudio server (PipeWire's counts); key access on
# Wayland goes through pkexec and udev, and is granted with setfacl (acl). (Qt's Wayland plugin is a dependency:
# without it Qt aborts on a Wayland session that has no XWayland.)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, pkexec, udev, acl")

# What the .deb carries beside the program (the `system` component, with the
# keyboard-access helpers): the change log, compressed as Debian keeps it, a
# copyright file in Debian's machine-readable form that names the bundled
# symbols as the Credits list them, and a postrm that takes back the keyboard
# access granted while the package was installed.
include(GNUInstallDirs)
find_program(TACTA_GZIP gzip REQUIRED)
set(deb_doc ${CMAKE_BINARY_DIR}/share/doc/tacta)
# Made when configuring (a change to the log configures again), so that every
# install, whatever it builds, finds it.
set(changelog ${PROJECT_SOURCE_DIR}/resources/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(MAKE_DIRECTORY ${deb_doc})
execute_process(COMMAND ${TACTA_GZIP} -9n -c ${changelog} OUTPUT_FILE ${deb_doc}/changelog.gz
  RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
  message(FATAL_ERROR "Could not compress ${changelog} (${gzip_result})")
endif()
set(symbols_credits ${PROJECT_SOURCE_DIR}/resources/Credits/LICENSE-symbols.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${symbols_credits})
file(STRINGS ${symbols_credits} credited_symbols REGEX "^- [^ ]+\\.svg$")
set(TACTA_COPYRIGHT_SYMBOLS "")
foreach(line ${credited_symbols})
  string(SUBSTRING "${line}" 2 -1 symbol)
  string(APPEND TACTA_COPYRIGHT_SYMBOLS "\n src/ui/design/assets/symbols/${symbol}")
endforeach()
string(SUBSTRING "${TACTA_COPYRIGHT_SYMBOLS}" 1 -1 TACTA_COPYRIGHT_SYMBOLS)
# The year of this release (SOURCE_DATE_EPOCH, when set, fixes it).
string(TIMESTAMP TACTA_COPYRIGHT_YEAR "%Y" UTC)
configure_file(${PROJECT_SOURCE_DIR}/resources/deb/copyright.in ${CMAKE_BINARY_DIR}/copyright.head @ONLY)
# Files of the package are named as installed, without the leading slash.
string(REGEX REPLACE "^/+" "" copyright_datadir "${CMAKE_INSTALL_FULL_DATADIR}")
# The sounds' paragraph comes from the credits the About window shows, once the
# packs are made: one source for the licence both state. (A name of its own:
# a tree configured before wrote a copyright file that must not pass for it.)
set(deb_copyright ${CMAKE_BINARY_DIR}/copyright.deb)
add_custom_command(
  OUTPUT ${deb_copyright}
  COMMAND ${CMAKE_COMMAND} -DHEAD=${CMAKE_BINARY_DIR}/copyright.head
          -DCREDITS=${TACTA_BUILD_RESOURCE_DIR}/Credits/sounds.md
          -DDATADIR=${copyright_datadir} -DYEAR=${TACTA_COPYRIGHT_YEAR} -DOUT=${deb_copyright}
          -P ${CMAKE_CURRENT_LIST_DIR}/SoundsCopyright.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/copyright.head ${CMAKE_BINARY_DIR}/resources/packs.stamp
          ${CMAKE_CURRENT_LIST_DIR}/SoundsCopyright.cmake
  COMMENT "Writing the package's copyright file"
  VERBATIM)
add_custom_target(tacta_deb_copyright ALL DEPENDS ${deb_copyright})
add_dependencies(tacta_deb_copyright tacta_packs)
install(FILES ${deb_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tacta COMPONENT system)
install(FILES ${deb_copyright} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tacta RENAME copyright COMPONENT system)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/resources/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(TACTA_PACKAGE_SANITIZED OFF)
if(TACTA_SANITIZE OR TACTA_TSAN)
  set(TACTA_PACKAGE_SANITIZED ON)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackagingGenerators.cmake.in
  ${CMAKE_BINARY_DIR}/PackagingGenerators.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackagingGenerators.cmake)

include(CPack)
