# With TACTA_UNITY_BUILD, a target's sources are compiled eight to a batch.
function(tacta_batch_sources target)
  if(TACTA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a batch every source is an included file, so a test deriving from a
    # fixture in its file's anonymous namespace would be warned about.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()

# One static library per source folder: every .cpp in it is compiled, so adding
# a file needs no edit here. Headers are included as "folder/File.h".
function(tacta_library name folder)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  tacta_batch_sources(${name})
endfunction()

# One test executable per test folder, each test case registered with CTest.
function(tacta_test name folder)
  cmake_parse_arguments(ARG "" "" "LINK;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  tacta_batch_sources(${name})
  # A test that reaches the model keeps the data folder in the temporary folder
  # (tests/support/main); one below it links no model.
  set(main tacta_testmain)
  foreach(lib ${ARG_LINK})
    _tacta_link_closure(${lib} reached)
    if(tacta_model IN_LIST reached)
      set(main tacta_testmain_model)
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${main} tacta_testsupport ${ARG_LINK} GTest::gtest GTest::gmock)
  if(ARG_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(tacta_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
