# velto_refresh_desktop_caches(<share folder>): the caches of file types, icons and desktop
# entries under a share folder, made anew where their tools exist (install and uninstall of a
# prefix; packages leave this to their triggers).
function(velto_refresh_desktop_caches share)
  find_program(update_mime update-mime-database)
  find_program(update_icons gtk-update-icon-cache)
  find_program(update_desktop update-desktop-database)
  if(update_mime AND IS_DIRECTORY "${share}/mime")
    execute_process(COMMAND ${update_mime} "${share}/mime" RESULT_VARIABLE ignored ERROR_QUIET)
  endif()
  if(update_icons AND IS_DIRECTORY "${share}/icons/hicolor")
    execute_process(COMMAND ${update_icons} -q -t "${share}/icons/hicolor" RESULT_VARIABLE ignored ERROR_QUIET)
  endif()
  if(update_desktop AND IS_DIRECTORY "${share}/applications")
    execute_process(COMMAND ${update_desktop} -q "${share}/applications" RESULT_VARIABLE ignored ERROR_QUIET)
  endif()
endfunction()
