# Installation and the Debian package (cpack in a build folder makes
# vortan_<version>_<arch>.deb there).
#
# The program finds its language and help files as share/vortan in the nearest
# folder at or above its own executable: <prefix>/share/vortan installed, so
# any prefix works and the installed tree can be moved; in the build tree the
# link to data/ made here, which no installed file names.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/share/vortan SYMBOLIC)

include(GNUInstallDirs)
# The tools are defined in tools/; naming them here (not behind a TARGET
# check) makes a renamed tool a configure error instead of a silent omission.
set(installed_programs vortan vortan-sibling vortan-keytest)
install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(shipped_files VORTAN.LNG VORTAN_1.HLP VORTAN_2.HLP VORTAN_3.HLP VORTAN_4.HLP VORTAN_5.HLP
                  VORTAN_6.HLP)
list(TRANSFORM shipped_files PREPEND ${PROJECT_SOURCE_DIR}/data/)
install(FILES ${shipped_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/vortan)

# The changelog names the version: a release bumps both.
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^vortan \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "doc/changelog does not begin with version ${PROJECT_VERSION}")
endif()

# Manual pages and the changelog are installed compressed, as Debian wants
# them (gzip -n: no name or time stamp, so the bytes depend on the text alone).
set(compressed_files)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/compressed)
foreach(source IN ITEMS doc/vortan.1 doc/vortan-keytest.1 doc/vortan-sibling.1 doc/changelog)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${source} > ${compressed}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND compressed_files ${compressed})
endforeach()
add_custom_target(vortan_compressed_docs ALL DEPENDS ${compressed_files})
list(FILTER compressed_files INCLUDE REGEX "\\.1\\.gz$")
install(FILES ${compressed_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's images and the design keep their relative place, so its links
# work installed.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES doc/architecture.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)
install(DIRECTORY doc/screenshots DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc FILES_MATCHING
        PATTERN "*.svg")
install(DIRECTORY doc/terminal-colours DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc FILES_MATCHING
        PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortan)
set(VORTAN_PACKAGE_CONTACT
    "VORTAN maintainers <maintainers@vortan.example.org>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${VORTAN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration editor for VHF/UHF two-way radios (terminal)")
# The long description, in the lines the package's control file shows.
set(CPACK_PACKAGE_DESCRIPTION
    "VORTAN prepares the complete configuration of a VHF/UHF two-way radio -\n"
    "channels in groups, tone squelch, DTMF, two-tone and five-tone signalling,\n"
    "frequency table, display text, programmable keys - as one 32768-byte radio\n"
    "image edited in 80x25 full-screen forms in a terminal, saved as data files\n"
    "and handed to the radio transfer programs through a state file.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The package's dependencies are read from the binaries: the C runtime, and
# the C++ runtime of the two helper programs (vortan has its own linked in).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The default printer is the lp command when it is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
