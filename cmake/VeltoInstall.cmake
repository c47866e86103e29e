# What `make install` puts where (PREFIX and DESTDIR are honoured):
#   bin/velto, bin/velto-cli
#   share/velto/velto80.jpg, share/velto/help/, share/velto/examples/   (examples/, help/)
#   share/applications, share/metainfo, share/mime/packages, share/icons/hicolor   (desktop/)
#   share/man/man1/velto.1, velto-cli.1
#   share/velto/library/   (starter-library/: the library pages copied into an empty library
#                           folder on a first start)
# The program finds its data in ../share/velto beside its own folder (base/paths.h). Library
# pages made at build time (velto_make_files with EXTENSION lib) belong in share/velto/ too,
# installed by the CMakeLists.txt that makes them.
install(TARGETS velto velto-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/velto80.jpg DESTINATION ${CMAKE_INSTALL_DATADIR}/velto)
install(FILES docs/man/velto.1 docs/man/velto-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Installed straight into a prefix (no DESTDIR, as packages use), the caches of the file types,
# icons and desktop entries are refreshed.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/VeltoDesktopCaches.cmake\")
    velto_refresh_desktop_caches(\"\${CMAKE_INSTALL_PREFIX}/share\")
  endif()
")
