# The keyboard-access helpers run through pkexec (one grants, one takes the
# grant back), and their polkit policy. Their paths are fixed at build time;
# the program passes them no arguments. They are of use only to a system-wide
# install (pkexec runs nothing else), so they are the `system` component, which
# the portable tarball leaves out.
include(GNUInstallDirs)
set(TACTA_INPUT_ACCESS_HELPER ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tacta/tacta-input-access)
set(TACTA_INPUT_ACCESS_REVOKE_HELPER ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tacta/tacta-input-access-revoke)
set(TACTA_INPUT_ACCESS_POLICY ${CMAKE_BINARY_DIR}/share/polkit-1/actions/org.tacta.Tacta.input-access.policy)
target_compile_definitions(tacta_adapters_input PRIVATE
  TACTA_INPUT_ACCESS_HELPER="${TACTA_INPUT_ACCESS_HELPER}"
  TACTA_INPUT_ACCESS_REVOKE_HELPER="${TACTA_INPUT_ACCESS_REVOKE_HELPER}")
configure_file(${PROJECT_SOURCE_DIR}/src/adapters/input/input-access/org.tacta.Tacta.input-access.policy.in
               ${TACTA_INPUT_ACCESS_POLICY} @ONLY)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/src/adapters/input/input-access/tacta-input-access
                 ${PROJECT_SOURCE_DIR}/src/adapters/input/input-access/tacta-input-access-revoke
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tacta COMPONENT system)
install(FILES ${TACTA_INPUT_ACCESS_POLICY} DESTINATION ${CMAKE_INSTALL_DATADIR}/polkit-1/actions
        COMPONENT system)
