# `make uninstall`: removes every file the last `make install` of this build folder wrote, as
# listed in its install_manifest.txt, and Velto's own data folders once they are empty.
#   cmake -DMANIFEST=build/install_manifest.txt -P cmake/VeltoUninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (run make install first).")
endif()
# UTF-8: names outside ASCII (the starter library's German folders) are whole lines too.
file(STRINGS "${MANIFEST}" installed ENCODING UTF-8)
set(folders)
set(share)
foreach(file IN LISTS installed)
  # The manifest names files with the DESTDIR they were installed under.
  string(FIND "${file}" "$ENV{DESTDIR}" at)
  if(NOT at EQUAL 0)
    set(file "$ENV{DESTDIR}${file}")
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  if(file MATCHES "^(.*/share)/mime/packages/")
    set(share "${CMAKE_MATCH_1}")
  endif()
  # Folders of Velto's own (share/velto and below) go when they are empty.
  get_filename_component(folder "${file}" DIRECTORY)
  while(folder MATCHES "/share/velto(/|$)")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING) # the deepest first
foreach(folder IN LISTS folders)
  file(GLOB left LIST_DIRECTORIES true RELATIVE "${folder}" "${folder}/*" "${folder}/.*")
  list(REMOVE_ITEM left "." "..")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()

# Uninstalled from a prefix itself (no DESTDIR), the caches that install refreshed forget Velto.
if("$ENV{DESTDIR}" STREQUAL "" AND share)
  include("${CMAKE_CURRENT_LIST_DIR}/VeltoDesktopCaches.cmake")
  velto_refresh_desktop_caches("${share}")
endif()
