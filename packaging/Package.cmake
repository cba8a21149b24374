# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by CPack's DEB generator from the install rules
# (scripts/package): korvalis_<version>_amd64.deb.

# The release date in the forms the changelog and the man pages want.
execute_process(COMMAND date -u -R -d "${KORVALIS_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE KORVALIS_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The documents Debian wants next to every package: the machine-readable copyright and
# the changelog (this is a native package: changelog.gz).
set(_changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${_changelog} @ONLY)
add_custom_command(
  OUTPUT ${_changelog}.gz
  COMMAND gzip -9nkf ${_changelog}
  DEPENDS ${_changelog}
  VERBATIM)
add_custom_target(korvalis_changelog ALL DEPENDS ${_changelog}.gz)
# (GNUInstallDirs' DOCDIR is named after the project, with a capital; Debian wants the
# package's name.)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${_changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvalis)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Korvalis project <korvalis@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browser and installer for the Korvalis game collection on CD")
# The extended description under the summary; CPack indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Korvalis is the browser of a collection of Windows games published on two
CD-ROMs, brought back to life on the Linux desktop. It searches the catalog
on the CD, pages through the screenshots seven at a time, shows a game's
details, opens its info file, unpacks it with the desktop's own ZIP program,
prints the screen and watches which CD lies in which drive. Its menus speak
Dutch.

The package also holds korvalis-catalog, which builds, dumps and queries the
catalog file of a collection.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/korvalis/korvalis)
# The shared libraries (Qt, libmdb, GLib) are found by dpkg-shlibdeps; the rest is what
# the program needs at run time without linking it: Wayland's Qt plugin for a native
# Wayland window, Qt's Dutch translations for the message boxes, the fonts of the menus,
# SDL 2 (loaded when the game controllers start, src/services/real/SdlLibrary.h), libdeflate
# (loaded at the first PNG, src/toolkit/png/Inflate.h).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core, libsdl2-2.0-0, libdeflate0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianOnly.cmake)
# Folders as Debian wants them whatever the umask of whoever builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
