# The Debian package: `cpack -G DEB` in the build folder (or the `package`
# target). The prefix is /usr; configure with -DCMAKE_INSTALL_PREFIX=/usr so
# that the library goes to the multiarch folder (scripts/package.sh does).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gigbell)
set(CPACK_PACKAGE_VENDOR "Gigbell developers")
set(CPACK_PACKAGE_CONTACT "Gigbell developers <gigbell@marketplace.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray notifier for a job marketplace")
set(CPACK_PACKAGE_DESCRIPTION
    "Gigbell lives in the system tray, logs in to the job marketplace's XML API\n"
    "with your account and polls new projects, private-message folders, contacts\n"
    "and messages on a timer. It keeps everything in a local SQLite database and\n"
    "tells you about news with pop-ups and a sound.\n"
    "\n"
    "The package also holds the widget library gbwidgets, which serves as a\n"
    "widget collection for Qt Designer.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${GIGBELL_DEFAULT_SITE}/")
# the libraries the binaries link are found by dpkg-shlibdeps; what Qt loads
# at run time is not: the SQLite driver, and the sound back end (GStreamer's
# WAV/MP3 decoders and its PulseAudio sink; Qt's GStreamer plug-in itself
# comes with libqt6multimedia6), and Qt's own texts in the user's language
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
# the widgets stand in Liberation Sans for Trebuchet MS; an https marketplace
# is checked against the system's authorities (Qt's TLS plug-ins come with
# libqt6network6)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, ca-certificates")

include(CPack)
