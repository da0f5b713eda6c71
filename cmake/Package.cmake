# Installing, and the Debian package a church office installs (`cpack` in the build folder
# writes package/tarvik_<version>_amd64.deb): the program, its menu entry and icon, its
# manual page. The package depends by name on what the program runs: the Qt libraries and
# the MySQL driver, the libraries it links, the report font, and the MariaDB server and
# client programs of the private server and the backup (mariadb-server-core, not
# mariadb-server, which would start a system service).
include(GNUInstallDirs)

install(TARGETS tarvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/tarvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/tarvik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(packaging/tarvik.1 ${CMAKE_BINARY_DIR}/packaging/tarvik.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz
                   COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/packaging/tarvik.1 > ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/tarvik.1)
add_custom_target(tarvik_manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tarvik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sekretariat TARVIK <sekretariat@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Administrasi jemaat satu gereja")
set(CPACK_PACKAGE_DESCRIPTION
    "Warga jemaat dan keluarga, ibadah dan persembahan, sakramen, majelis,\nattestasi, iuran, pemilihan, peminjaman barang, laporan dan dasbor,\npada database MariaDB bersama atau server pribadi di komputer ini.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX package)
set(CPACK_STRIP_FILES ON)
set(TARVIK_QT_PACKAGES libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-mysql libqt6charts6
    libqt6printsupport6 libqt6network6)
list(TRANSFORM TARVIK_QT_PACKAGES APPEND " (>= 6.4)")
list(JOIN TARVIK_QT_PACKAGES ", " TARVIK_QT_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${TARVIK_QT_DEPENDS}, libcurl4, libxlsxwriter4, libzip4, libsodium23, libzint2.11, libstdc++6, libc6, fonts-dejavu-core, mariadb-server-core, mariadb-client")
include(CPack)
