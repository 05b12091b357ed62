# Run by CPack after it has built the Debian packages. CPack gives a package
# with a shared library maintainer scripts that call ldconfig; Debian wants
# the library package to activate libc's ldconfig trigger instead (what
# dh_makeshlibs does). This rewrites the library package's control part so.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${deb}" NAME)
  if(NOT name MATCHES "^libgbwidgets1_.*\\.deb$")
    continue()
  endif()
  set(tree "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/ldconfig-trigger")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not unpack ${deb}")
  endif()
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  file(WRITE "${tree}/DEBIAN/triggers" "activate-noawait ldconfig\n")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}" RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "dpkg-deb could not pack ${deb}")
  endif()
  file(REMOVE_RECURSE "${tree}")
  message(STATUS "${name}: ldconfig trigger instead of maintainer scripts")
endforeach()
