# Install rules and the Debian package (cpack -G DEB).
#
# The layout is relocatable: the applet finds its read-only data at ../share/breezel from its
# own folder, so the folders below are fixed rather than taken from GNUInstallDirs.
set(BREEZEL_APP_ID org.breezel.Breezel)
set(BREEZEL_SHARED_DATA share/breezel)

install(TARGETS breezel RUNTIME DESTINATION bin)

# Whatever the shipped data folders and the default settings hold; a new user's
# ~/.config/Breezel is filled from these.
foreach(folder profiles skins translations)
    install(DIRECTORY data/${folder}/ DESTINATION ${BREEZEL_SHARED_DATA}/${folder} OPTIONAL
            PATTERN .gitkeep EXCLUDE)
endforeach()
install(FILES data/Breezel.ini DESTINATION ${BREEZEL_SHARED_DATA} OPTIONAL)

# Desktop integration: one id for the menu entry, the icon and the AppStream metainfo.
set(BREEZEL_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)
configure_file(${BREEZEL_DESKTOP_DIR}/${BREEZEL_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/generated/${BREEZEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${BREEZEL_DESKTOP_DIR}/${BREEZEL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/generated/${BREEZEL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${BREEZEL_DESKTOP_DIR}/${BREEZEL_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${BREEZEL_DESKTOP_DIR}/${BREEZEL_APP_ID}-48.png DESTINATION share/icons/hicolor/48x48/apps
        RENAME ${BREEZEL_APP_ID}.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME breezel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Breezel")
set(CPACK_PACKAGE_CONTACT "Breezel maintainers <maintainers@breezel.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://breezel.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray weather applet for any weather service")
set(CPACK_PACKAGE_DESCRIPTION "Breezel shows the current temperature in the system tray, and resting the
pointer on its icon brings up the town, temperature, cloudiness, humidity,
pressure and wind speed. No weather service is built in: a weather profile
describes any service that answers an HTTP or HTTPS request with an XML or
JSON document.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Libraries from dpkg-shlibdeps; besides them the X11 platform plugin and the SVG icon engine
# Qt loads at run time, and the fonts the info window's pixel layout is designed for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates")
include(CPack)

# The desktop entry and the metainfo pass the freedesktop.org and AppStream validators.
add_test(NAME desktop_entry_valid
         COMMAND desktop-file-validate ${BREEZEL_DESKTOP_DIR}/${BREEZEL_APP_ID}.desktop)
add_test(NAME metainfo_valid COMMAND appstreamcli validate --no-net
         ${CMAKE_BINARY_DIR}/generated/${BREEZEL_APP_ID}.metainfo.xml)
set_tests_properties(desktop_entry_valid metainfo_valid PROPERTIES LABELS install)
