# Installing, and the Debian package a church office installs (`cpack` in the build folder
# writes package/tarvik_<version>_amd64.deb): the program, its menu entry and icon, its
# manual page, the copyright file and the changelog. The package depends on the libraries
# the program links, with the versions dpkg-shlibdeps finds, and by name on what it runs
# besides: Qt's MySQL driver, the report font, and the MariaDB server and client programs
# of the private server and the backup (mariadb-server-core, not mariadb-server, which
# would start a system service).
include(GNUInstallDirs)

install(TARGETS tarvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# As Debian strips a program: the compiler's notes go too.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                                      \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarvik
                              COMMAND_ERROR_IS_FATAL ANY)")
install(FILES packaging/tarvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/tarvik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(packaging/tarvik.1 ${CMAKE_BINARY_DIR}/packaging/tarvik.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz
                   COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/packaging/tarvik.1 > ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/tarvik.1)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(tarvik_package_files ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Whoever builds the package for the offices names themselves here.
set(TARVIK_MAINTAINER "Tim Pengembang TARVIK <pengembang@tarvik.example>" CACHE STRING
    "The package's Maintainer: name and mail address of whoever builds and supports it")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TARVIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Administrasi jemaat satu gereja")
set(CPACK_PACKAGE_DESCRIPTION
    "Warga jemaat dan keluarga, ibadah dan persembahan, sakramen, majelis,\nattestasi, iuran, pemilihan, peminjaman barang, laporan dan dasbor,\npada database MariaDB bersama atau server pribadi di komputer ini.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-mysql (>= ${Qt6_VERSION}), fonts-dejavu-core, mariadb-server-core, mariadb-client")
include(CPack)
