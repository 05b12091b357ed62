# The Debian packages: `cpack -G DEB` in the build folder (or the `package`
# target); scripts/package.sh builds them from scratch. The prefix is /usr;
# configure with -DCMAKE_INSTALL_PREFIX=/usr so that the library goes to the
# multiarch folder (scripts/package.sh does).
#
#   gigbell                    the program, its sound, menu entry, icons,
#                              manual page and AppStream metadata
#   libgbwidgets1              the shared widget library
#   libgbwidgets-dev           its headers, CMake package and pkg-config file
#   gbwidgets-designer-plugin  the library as a Qt Designer widget collection

# The release: the newest entry of the Debian changelog names the version and
# the date, for the packages and the AppStream metadata alike
set(GIGBELL_CHANGELOG ${PROJECT_SOURCE_DIR}/resources/debian/changelog)
file(STRINGS ${GIGBELL_CHANGELOG} gigbell_changelog_head LIMIT_COUNT 1)
file(STRINGS ${GIGBELL_CHANGELOG} gigbell_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "^gigbell \\(([^)-]+)-([^)]+)\\)" gigbell_matched "${gigbell_changelog_head}")
set(GIGBELL_DEBIAN_RELEASE ${CMAKE_MATCH_2})
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "resources/debian/changelog: its newest entry is \"${CMAKE_MATCH_1}\", the project "
                      "is ${PROJECT_VERSION}; add an entry for the new version")
endif()
string(REGEX MATCH ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " gigbell_matched "${gigbell_changelog_trailer}")
set(gigbell_year ${CMAKE_MATCH_3})
set(gigbell_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND gigbell_months "${CMAKE_MATCH_2}" gigbell_month)
math(EXPR gigbell_month "${gigbell_month} + 1")
math(EXPR gigbell_day "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^([0-9])$" "0\\1" gigbell_month ${gigbell_month})
string(REGEX REPLACE "^([0-9])$" "0\\1" gigbell_day ${gigbell_day})
set(GIGBELL_RELEASE_DATE "${gigbell_year}-${gigbell_month}-${gigbell_day}")

# The manual page and the changelog go compressed, as Debian wants them
set(GIGBELL_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package-files)
configure_file(${PROJECT_SOURCE_DIR}/resources/gigbell.1.in ${GIGBELL_PACKAGE_FILES}/source/gigbell.1 @ONLY)
configure_file(${GIGBELL_CHANGELOG} ${GIGBELL_PACKAGE_FILES}/source/changelog.Debian COPYONLY)
set(gigbell_compressed)
foreach(name gigbell.1 changelog.Debian)
  add_custom_command(OUTPUT ${GIGBELL_PACKAGE_FILES}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${GIGBELL_PACKAGE_FILES}/source/${name} ${GIGBELL_PACKAGE_FILES}/${name}
    COMMAND gzip -9nf ${GIGBELL_PACKAGE_FILES}/${name}
    DEPENDS ${GIGBELL_PACKAGE_FILES}/source/${name}
    VERBATIM)
  list(APPEND gigbell_compressed ${GIGBELL_PACKAGE_FILES}/${name}.gz)
endforeach()
add_custom_target(gigbell_package_files ALL DEPENDS ${gigbell_compressed})

set(GIGBELL_APPSTREAM_ID example.marketplace.gigbell)
set(GIGBELL_METAINFO ${GIGBELL_PACKAGE_FILES}/${GIGBELL_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/resources/gigbell.metainfo.xml.in ${GIGBELL_METAINFO} @ONLY)

install(FILES ${GIGBELL_PACKAGE_FILES}/gigbell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT gigbell)
install(FILES ${GIGBELL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT gigbell)
# every package carries the copyright and the changelog in its own folder,
# and tells lintian what is kept on purpose
set(GIGBELL_PACKAGES gigbell libgbwidgets1 libgbwidgets-dev gbwidgets-designer-plugin)
foreach(package ${GIGBELL_PACKAGES})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${GIGBELL_PACKAGE_FILES}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package} COMPONENT ${package})
endforeach()

# the metadata as the software centres read it
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  add_test(NAME tst_metainfo COMMAND ${APPSTREAMCLI} validate --no-net --explain ${GIGBELL_METAINFO})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gigbell)
set(CPACK_PACKAGE_VENDOR "Gigbell developers")
set(CPACK_PACKAGE_CONTACT "Gigbell developers <gigbell@marketplace.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${GIGBELL_PACKAGES})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${GIGBELL_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${GIGBELL_DEFAULT_SITE}/")
# the libraries the binaries link are found by dpkg-shlibdeps; our own one is
# not installed yet, so it is looked for in the build, and the program names
# its package below
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/Component)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(gigbell_exact_version "${PROJECT_VERSION}-${GIGBELL_DEBIAN_RELEASE}")

# the program
set(CPACK_DEBIAN_GIGBELL_PACKAGE_NAME gigbell)
set(CPACK_DEBIAN_GIGBELL_PACKAGE_SECTION net)
set(CPACK_COMPONENT_GIGBELL_DESCRIPTION
    "tray notifier for a job marketplace\n"
    "Gigbell lives in the system tray, logs in to the job marketplace's XML API\n"
    "with your account and polls new projects, private-message folders, contacts\n"
    "and messages on a timer. It keeps everything in a local SQLite database and\n"
    "tells you about news with pop-ups and a sound.")
# besides what dpkg-shlibdeps finds, what Qt loads at run time: the SQLite
# driver, the sound back end (GStreamer's WAV/MP3 decoders and its PulseAudio
# sink; Qt's GStreamer plug-in itself comes with libqt6multimedia6) and Qt's
# own catalogues for its standard dialogs and buttons
set(CPACK_DEBIAN_GIGBELL_PACKAGE_DEPENDS
    "libgbwidgets1 (= ${gigbell_exact_version}), libqt6sql6-sqlite, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
# the widgets stand in Liberation Sans for Trebuchet MS; an https marketplace
# is checked against the system's authorities (Qt's TLS plug-ins come with
# libqt6network6); QtKeychain loads libsecret at run time to reach the
# desktop's keyring (without it the password stays enciphered in the database);
# on a Wayland desktop Qt needs its Wayland plug-in (else it falls back to X11)
set(CPACK_DEBIAN_GIGBELL_PACKAGE_RECOMMENDS "fonts-liberation2, ca-certificates, libsecret-1-0, qt6-wayland")

# the library
set(CPACK_DEBIAN_LIBGBWIDGETS1_PACKAGE_NAME libgbwidgets1)
set(CPACK_DEBIAN_LIBGBWIDGETS1_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBGBWIDGETS1_DESCRIPTION
    "Gigbell widget library\n"
    "Qt 6 widgets of the Gigbell tray notifier: top and left menus with a filter\n"
    "switch, a paging notification pop-up that fades out, login and password\n"
    "edits, a play/pause button, a fading label and frames.\n"
    "\n"
    "This package holds the shared library.")
set(CPACK_DEBIAN_LIBGBWIDGETS1_PACKAGE_RECOMMENDS "fonts-liberation2")

# what other programs build against
set(CPACK_DEBIAN_LIBGBWIDGETS-DEV_PACKAGE_NAME libgbwidgets-dev)
set(CPACK_DEBIAN_LIBGBWIDGETS-DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_LIBGBWIDGETS-DEV_DESCRIPTION
    "Gigbell widget library - development files\n"
    "Qt 6 widgets of the Gigbell tray notifier: top and left menus with a filter\n"
    "switch, a paging notification pop-up that fades out, login and password\n"
    "edits, a play/pause button, a fading label and frames.\n"
    "\n"
    "This package holds the headers, the CMake package (find_package(GbWidgets))\n"
    "and the pkg-config file (gbwidgets).")
set(CPACK_DEBIAN_LIBGBWIDGETS-DEV_PACKAGE_DEPENDS "libgbwidgets1 (= ${gigbell_exact_version}), qt6-base-dev")

# the Qt Designer plug-in
set(CPACK_DEBIAN_GBWIDGETS-DESIGNER-PLUGIN_PACKAGE_NAME gbwidgets-designer-plugin)
set(CPACK_DEBIAN_GBWIDGETS-DESIGNER-PLUGIN_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_GBWIDGETS-DESIGNER-PLUGIN_DESCRIPTION
    "Gigbell widget library - Qt Designer plug-in\n"
    "Qt 6 widgets of the Gigbell tray notifier: top and left menus with a filter\n"
    "switch, a paging notification pop-up that fades out, login and password\n"
    "edits, a play/pause button, a fading label and frames.\n"
    "\n"
    "This package makes the widgets available in Qt Designer, in the\n"
    "Gigbell group of its widget box.")
set(CPACK_DEBIAN_GBWIDGETS-DESIGNER-PLUGIN_PACKAGE_DEPENDS "libgbwidgets1 (= ${gigbell_exact_version})")
set(CPACK_DEBIAN_GBWIDGETS-DESIGNER-PLUGIN_PACKAGE_ENHANCES "designer-qt6")

# the library's package activates the ldconfig trigger
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-ldconfig-trigger.cmake)

foreach(var CPACK_COMPONENT_GIGBELL_DESCRIPTION CPACK_COMPONENT_LIBGBWIDGETS1_DESCRIPTION
            CPACK_COMPONENT_LIBGBWIDGETS-DEV_DESCRIPTION CPACK_COMPONENT_GBWIDGETS-DESIGNER-PLUGIN_DESCRIPTION)
  string(REPLACE ";" "" ${var} "${${var}}")
endforeach()

include(CPack)
