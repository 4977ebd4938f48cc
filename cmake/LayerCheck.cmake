# The engine and its tests stay free of the desktop's services: libpulse, xcb
# and udev are reached only through the adapters in src/adapters/. Two guards:
#  - configure fails when a guarded target links (directly or through another
#    library) one of those libraries or their include folders;
#  - the compiler fails when a guarded target's source includes one of their
#    headers, by putting a folder of same-named headers that are #error first on
#    its include path (their real headers live in /usr/include, which no target
#    can leave off).

set(TACTA_OS_LIBRARY_TARGETS PkgConfig::PULSE PkgConfig::XCB PkgConfig::UDEV)

# Every target reached from `target` through link libraries, itself included.
function(_tacta_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    foreach(dep ${deps})
      # $<LINK_ONLY:x> and similar wrappers name their target inside.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(TARGET ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_tacta_os_include_dirs out)
  set(dirs "")
  foreach(lib ${TACTA_OS_LIBRARY_TARGETS})
    get_target_property(d ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    if(d)
      list(APPEND dirs ${d})
    endif()
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Fails configure when `target` reaches libpulse, xcb or udev.
function(tacta_check_no_os_libraries target)
  _tacta_link_closure(${target} reached)
  _tacta_os_include_dirs(os_dirs)
  foreach(t ${reached})
    if(t IN_LIST TACTA_OS_LIBRARY_TARGETS)
      message(FATAL_ERROR "${target} reaches ${t}; libpulse, xcb and udev belong to the adapters in src/adapters/")
    endif()
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(libs)
      foreach(lib ${libs})
        if(lib MATCHES "(^|[/-])(lib)?(pulse|xcb|udev)([.-]|$)")
          message(FATAL_ERROR "${target} links ${lib} through ${t}; that library belongs to the adapters in src/adapters/")
        endif()
      endforeach()
    endif()
    get_target_property(incs ${t} INTERFACE_INCLUDE_DIRECTORIES)
    if(incs AND os_dirs)
      foreach(dir ${incs})
        if(dir IN_LIST os_dirs)
          message(FATAL_ERROR "${target} has ${dir} on its include path through ${t}")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# Headers of the same names as libpulse's, xcb's and udev's that stop the build.
set(_tacta_poison_dir ${CMAKE_BINARY_DIR}/os-headers-forbidden)
function(_tacta_make_poison_headers)
  set(found "")
  foreach(spec "${PULSE_INCLUDEDIR}|pulse/*.h" "${XCB_INCLUDEDIR}|xcb/*.h" "${UDEV_INCLUDEDIR}|libudev.h")
    string(REPLACE "|" ";" parts "${spec}")
    list(GET parts 0 root)
    list(GET parts 1 pattern)
    if(NOT root)
      set(root /usr/include)
    endif()
    file(GLOB headers RELATIVE ${root} ${root}/${pattern})
    list(APPEND found ${headers})
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "Found none of libpulse's, xcb's or udev's headers to guard against")
  endif()
  foreach(h ${found})
    file(CONFIGURE OUTPUT ${_tacta_poison_dir}/${h}
         CONTENT "#error \"${h}: the engine and its tests use no operating-system library; see src/adapters/\"\n")
  endforeach()
endfunction()

# Fails the build when a source of `target` includes one of those headers.
function(tacta_forbid_os_headers target)
  _tacta_make_poison_headers()
  target_include_directories(${target} BEFORE PRIVATE ${_tacta_poison_dir})
endfunction()

# Which layers a layer's sources may include, read from the folder under src/
# that each #include "folder/..." names: a lower layer never includes a higher
# one; the adapters and the D-Bus services are for the app and the views
# (`app` and `ui` stand on everything and are not listed). A layer's tests in
# tests/<layer>/ keep to the same rule; tests/support/ is no layer and open to
# all. Configure fails on a breach, naming the file and the rule.
set(TACTA_LAYER_FOLDERS platform dbus model stats engine usersounds adapters updates app ui)
set(TACTA_LAYER_RULES
  "platform:platform"
  "dbus:platform dbus"
  "model:platform model"
  "stats:platform model stats"
  "engine:platform model engine"
  "usersounds:platform model usersounds"
  "adapters/x11:platform adapters/x11"
  "adapters/wayland:platform adapters/wayland"
  "adapters/pulse:platform model engine adapters/pulse"
  "adapters/input:platform model engine adapters/input"
  "updates:platform updates")

# Sets `layer`, `allowed` (a list) and `allowed_text` (for messages) in the
# caller from one "layer:allowed ..." rule.
macro(_tacta_read_layer_rule rule)
  string(REPLACE ":" ";" _parts "${rule}")
  list(GET _parts 0 layer)
  list(GET _parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  string(REPLACE ";" "/, " allowed_text "${allowed}")
endmacro()

function(tacta_check_layer_includes)
  set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z0-9]+/[^\">]*)[\">]")
  foreach(rule ${TACTA_LAYER_RULES})
    _tacta_read_layer_rule("${rule}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp ${PROJECT_SOURCE_DIR}/src/${layer}/*.h
         ${PROJECT_SOURCE_DIR}/tests/${layer}/*.cpp ${PROJECT_SOURCE_DIR}/tests/${layer}/*.h)
    foreach(source ${sources})
      file(STRINGS ${source} lines REGEX "${include_line}")
      foreach(line ${lines})
        string(REGEX MATCH "${include_line}" _ "${line}")
        set(header "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "/.*$" "" folder "${header}")
        if(NOT folder IN_LIST TACTA_LAYER_FOLDERS)
          continue()  # generated headers (tacta/Config.h)
        endif()
        set(ok FALSE)
        foreach(a ${allowed})
          string(FIND "${header}" "${a}/" at)
          if(at EQUAL 0)
            set(ok TRUE)
          endif()
        endforeach()
        if(ok)
          continue()
        endif()
        if(folder STREQUAL "adapters")
          set(why "the adapters (libpulse, xcb, udev, Wayland) are reached only from src/app and src/ui")
        elseif(folder STREQUAL "dbus")
          set(why "the D-Bus services are only for src/app and src/ui")
        else()
          set(why "a layer never includes a higher one")
        endif()
        file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${source})
        string(REGEX REPLACE "/.*$" "" root "${where}")
        message(SEND_ERROR "Layer rule broken: ${where} includes \"${header}\"; "
                "${root}/${layer}/ may include only ${allowed_text}/ headers: ${why} "
                "(cmake/LayerCheck.cmake, README.md's layer table)")
      endforeach()
    endforeach()
  endforeach()
endfunction()

# The same rule for what a layer's test executable (tests_<layer>, "/" as "_")
# links: none of the project's libraries (tacta_<folder>) above its layer,
# directly or through another, the test support's included. Configure fails on
# a breach, naming the test and the library.
function(tacta_check_layer_links)
  set(folders ${TACTA_LAYER_FOLDERS})
  foreach(rule ${TACTA_LAYER_RULES})
    string(REGEX REPLACE ":.*$" "" layer "${rule}")
    list(APPEND folders ${layer})
  endforeach()
  foreach(rule ${TACTA_LAYER_RULES})
    _tacta_read_layer_rule("${rule}")
    string(REPLACE "/" "_" test "tests_${layer}")
    if(NOT TARGET ${test})
      continue()
    endif()
    _tacta_link_closure(${test} reached)
    foreach(lib ${reached})
      set(folder "")
      foreach(candidate ${folders})
        string(REPLACE "/" "_" name "tacta_${candidate}")
        if(lib STREQUAL name)
          set(folder ${candidate})
        endif()
      endforeach()
      if(folder AND NOT folder IN_LIST allowed)
        message(SEND_ERROR "Layer rule broken: ${test} links ${lib}; tests/${layer}/ may link only the "
                "libraries of ${allowed_text}/ and the test support (cmake/LayerCheck.cmake, "
                "README.md's layer table)")
      endif()
    endforeach()
  endforeach()
endfunction()
