# The keyboard-access helper run through pkexec, and its polkit policy. The
# helper's path is fixed at build time; the program passes it no arguments.
include(GNUInstallDirs)
set(TACTA_INPUT_ACCESS_HELPER ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tacta/tacta-input-access)
set(TACTA_INPUT_ACCESS_POLICY ${CMAKE_BINARY_DIR}/share/polkit-1/actions/org.tacta.Tacta.input-access.policy)
target_compile_definitions(tacta_engine PRIVATE TACTA_INPUT_ACCESS_HELPER="${TACTA_INPUT_ACCESS_HELPER}")
configure_file(${PROJECT_SOURCE_DIR}/src/engine/input-access/org.tacta.Tacta.input-access.policy.in
               ${TACTA_INPUT_ACCESS_POLICY} @ONLY)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/src/engine/input-access/tacta-input-access
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tacta)
install(FILES ${TACTA_INPUT_ACCESS_POLICY} DESTINATION ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)
