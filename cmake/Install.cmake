# What `cmake --install` puts where, in two components: "program" (the window, its manual, man
# page, desktop entry, AppStream data, icons and catalogs) and "simulator" (the simulated reader
# library and vantorsim), so a packager shipping the maker's real library can leave the
# simulator out (cmake --install . --component program). CPack makes a .deb of both.

if(NOT ZENTRIK_GUI)
  return()
endif()

install(TARGETS zentrikconfig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES doc/zentrikconfig.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
if(ZK_HAVE_MANUAL)
  install(FILES ${ZK_MANUAL_PDF} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
endif()
install(FILES data/com.halvren.ZentrikConfig.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES data/com.halvren.ZentrikConfig.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/hicolor/${size}x${size}/apps/com.halvren.ZentrikConfig.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT program)
endforeach()

# The simulator goes on the system's library path, the last place the program searches: a
# library given with --library or VANTORAPI_LIBRARY still comes first.
install(TARGETS VantorAPI LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT simulator)
install(TARGETS vantorsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator)
install(FILES doc/vantorsim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT simulator)

# The command-line program, when the tree has it.
if(TARGET zentrikctl)
  install(TARGETS zentrikctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES doc/zentrikctl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
endif()

# --- the .deb: cpack -G DEB in the build folder ------------------------------------------------
set(CPACK_PACKAGE_NAME zentrikconfig)
set(CPACK_PACKAGE_VENDOR "Halvren")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configure magnetic-stripe card readers")
set(CPACK_PACKAGE_DESCRIPTION "ZentrikConfig finds Zentrik card readers on USB or serial ports, \
reads their flash configuration, lets you edit it and writes it back. It includes a simulated \
reader library for trying it without a reader.")
set(CPACK_PACKAGE_CONTACT "Halvren <support@halvren.com>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zentrikconfig)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
