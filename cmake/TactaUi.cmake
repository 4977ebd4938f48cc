# One QML module per view area. src/ui/<folder>/ becomes the module
# Tacta.<Name> (`import Tacta.<Name>`), backed by the static library
# tacta_ui_<folder> that holds the area's C++ view models (QML_ELEMENT types).
# Every .qml, .cpp and .h of the folder belongs to it, and every file under
# its assets/ folder is a resource at qrc:/qt/qml/Tacta/<Name>/assets/...,
# so adding a file needs no edit here.
#
#   tacta_ui_area(Settings LINK tacta_ui_design)
function(tacta_ui_area name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(target tacta_ui_${folder})
  file(GLOB qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
  file(GLOB cpp_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI Tacta.${name}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    QML_FILES ${qml_files}
    SOURCES ${cpp_files}
    RESOURCES ${asset_files})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC tacta_app Qt6::Quick Qt6::QuickControls2 ${ARG_LINK})
  set_property(GLOBAL APPEND PROPERTY TACTA_UI_AREAS ${target})
  set_property(GLOBAL APPEND PROPERTY TACTA_UI_PLUGINS "Tacta_${name}Plugin")
endfunction()
