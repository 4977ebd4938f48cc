# One QML module per view area. src/ui/<folder>/ becomes the module
# Tacta.<Name> (`import Tacta.<Name>`), backed by the static library
# tacta_ui_<folder> that holds the area's C++ view models (QML_ELEMENT types).
# Every .qml, .cpp and .h of the folder belongs to it, and every file under
# its assets/ folder is a resource at qrc:/qt/qml/Tacta/<Name>/assets/...,
# so adding a file needs no edit here.
#
#   tacta_ui_area(Settings LINK tacta_ui_design)
#
# The module's qmldir names what its QML and C++ types build on (Qt Quick,
# Controls, Layouts, what its QML files import and the areas it links), so
# qmllint and tooling resolve base types such as QQuickPaintedItem and the
# types other modules declare.

# The URI of the area whose library is `target` (tacta_ui_<folder>), read from
# the folder's tacta_ui_area() call so that it works whatever the order in
# which areas are configured.
function(tacta_ui_area_uri target out)
  string(REGEX REPLACE "^tacta_ui_" "" folder ${target})
  set(list_file ${PROJECT_SOURCE_DIR}/src/ui/${folder}/CMakeLists.txt)
  if(NOT EXISTS ${list_file})
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  file(STRINGS ${list_file} call REGEX "^tacta_ui_area\\([A-Za-z]+")
  string(REGEX MATCH "^tacta_ui_area\\(([A-Za-z]+)" _ "${call}")
  set(${out} Tacta.${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(tacta_ui_area name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(target tacta_ui_${folder})
  file(GLOB qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
  file(GLOB cpp_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
  set(qml_deps QtQuick QtQuick.Controls QtQuick.Layouts)
  foreach(qml ${qml_files})
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${qml} imports REGEX "^import +[A-Za-z][A-Za-z.]*")
    foreach(line ${imports})
      string(REGEX MATCH "^import +([A-Za-z][A-Za-z.]*)" _ "${line}")
      list(APPEND qml_deps ${CMAKE_MATCH_1})
    endforeach()
  endforeach()
  foreach(lib ${ARG_LINK})
    if(lib MATCHES "^tacta_ui_")
      tacta_ui_area_uri(${lib} uri)
      if(uri)
        list(APPEND qml_deps ${uri})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES qml_deps)
  list(REMOVE_ITEM qml_deps Tacta.${name})
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI Tacta.${name}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    DEPENDENCIES ${qml_deps}
    QML_FILES ${qml_files}
    SOURCES ${cpp_files}
    RESOURCES ${asset_files})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC tacta_app Qt6::Quick Qt6::QuickControls2 ${ARG_LINK})
  set_property(GLOBAL APPEND PROPERTY TACTA_UI_AREAS ${target})
  set_property(GLOBAL APPEND PROPERTY TACTA_UI_PLUGINS "Tacta_${name}Plugin")
endfunction()
