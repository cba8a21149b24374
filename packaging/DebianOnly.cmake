# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after the install into its staging folder, before the .deb is packed: the
# files only a Debian package carries, which a plain cmake --install leaves out.
# (file(COPY_FILE), not file(INSTALL): CPack's DESTDIR is still set here. The modes are
# set by hand so that no umask reaches the package.)
set(_lintian ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian)
file(MAKE_DIRECTORY ${_lintian}/overrides)
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides ${_lintian}/overrides/korvalis)
file(CHMOD ${_lintian} ${_lintian}/overrides DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${_lintian}/overrides/korvalis FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# CPack's strip leaves the compiler's .comment and the .note section; strip them the way
# Debian's own packaging (dh_strip) does.
foreach(_program games/korvalis bin/korvalis-catalog)
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note
            ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${_program}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
