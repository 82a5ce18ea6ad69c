# Debian packages of the two deliverables, one per install component: tickvale (the desktop
# application) and tickvale-syncd (the sync server). `cpack -G DEB` in a build tree makes them.
set(CPACK_PACKAGE_NAME tickvale)
set(CPACK_PACKAGE_VENDOR "The Tickvale developers")
set(CPACK_PACKAGE_CONTACT "The Tickvale developers <dev@tickvale.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tickvale tickvale-syncd)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TICKVALE_BUILD})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tickvale.org/)

set(CPACK_DEBIAN_TICKVALE_PACKAGE_NAME tickvale)
set(CPACK_DEBIAN_TICKVALE_PACKAGE_SECTION utils)
# Plug-ins Qt loads at run time, which the linked libraries do not reveal: the platforms and the
# QML modules the window imports (with those QtQuick itself imports).
string(JOIN ", " CPACK_DEBIAN_TICKVALE_PACKAGE_DEPENDS
  qt6-qpa-plugins qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qt-labs-qmlmodels)
set(CPACK_DEBIAN_TICKVALE_PACKAGE_RECOMMENDS "qt6-wayland, fonts-noto-color-emoji")
set(CPACK_COMPONENT_TICKVALE_DESCRIPTION "Reminders typed as one line of text
Type one line in Russian, English or French and Tickvale finds the date and
time, keeps the rest as the title and reminds you with a desktop notification
when it is due.")

set(CPACK_DEBIAN_TICKVALE-SYNCD_PACKAGE_NAME tickvale-syncd)
set(CPACK_DEBIAN_TICKVALE-SYNCD_PACKAGE_SECTION net)
set(CPACK_DEBIAN_TICKVALE-SYNCD_PACKAGE_DEPENDS systemd)
set(CPACK_DEBIAN_TICKVALE-SYNCD_PACKAGE_CONTROL_EXTRA
  "${PROJECT_SOURCE_DIR}/server/packaging/debian/conffiles;${PROJECT_SOURCE_DIR}/server/packaging/debian/postinst;${PROJECT_SOURCE_DIR}/server/packaging/debian/prerm;${PROJECT_SOURCE_DIR}/server/packaging/debian/postrm")
set(CPACK_COMPONENT_TICKVALE-SYNCD_DESCRIPTION "Sync server for Tickvale
The self-hostable server that Tickvale's “Sync across devices” talks to,
storing its accounts in SQLite or PostgreSQL. It listens on loopback; put a TLS
reverse proxy in front of it.")

# Every Debian package carries its copyright file and a changelog. The date honours
# SOURCE_DATE_EPOCH and gzip -n leaves out the file's time, so rebuilds give the same files.
set(version ${PROJECT_VERSION}-${TICKVALE_BUILD})
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(package tickvale tickvale-syncd)
  set(doc ${CMAKE_CURRENT_BINARY_DIR}/${package})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${doc}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${doc}/changelog.Debian @ONLY)
  execute_process(COMMAND gzip -9nf ${doc}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${doc}/copyright ${doc}/changelog.Debian.gz
          DESTINATION share/doc/${package} COMPONENT ${package})
endforeach()

set(CPACK_GENERATOR DEB)
include(CPack)
