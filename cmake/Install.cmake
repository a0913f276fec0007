# What `cmake --install` puts where, in three components, each a .deb of its own (cpack -G DEB):
#   program    zentrikconfig: the window, its manual, man page, desktop entry, AppStream data,
#              icons and catalogs (only with ZENTRIK_GUI)
#   cli        zentrikctl and its man page: the headless program for tills and servers, which
#              needs wxBase only, never GTK or wx's GUI libraries
#   simulator  vantorsim: the simulated reader library and its tool, so a till can take the
#              maker's library instead (cmake --install . --component program leaves it out)
# Man pages are installed gzipped, and every package carries its copyright file and changelog
# (cmake/deb/), as Debian asks of any package.

# --- man pages, compressed (gzip -n: no name or time stamp, so a rebuild is byte-identical) ---
find_program(GZIP gzip)
if(NOT GZIP)
  message(FATAL_ERROR "gzip was not found; the man pages are installed compressed.")
endif()
set(zk_man_pages vantorsim zentrikctl)
if(ZENTRIK_GUI)
  list(APPEND zk_man_pages zentrikconfig)
endif()
set(zk_man_out ${CMAKE_BINARY_DIR}/man)
set(zk_man_files "")
foreach(page ${zk_man_pages})
  # The page with the project's version filled in (@PROJECT_VERSION@ in its header line).
  configure_file(${CMAKE_SOURCE_DIR}/doc/${page}.1 ${zk_man_out}/${page}.1 @ONLY)
  add_custom_command(
    OUTPUT ${zk_man_out}/${page}.1.gz
    COMMAND ${GZIP} -9n -c ${zk_man_out}/${page}.1 > ${zk_man_out}/${page}.1.gz
    DEPENDS ${zk_man_out}/${page}.1
    VERBATIM)
  list(APPEND zk_man_files ${zk_man_out}/${page}.1.gz)
endforeach()
add_custom_target(manpages ALL DEPENDS ${zk_man_files})

# --- stripped programs without the compiler's notes -------------------------------------------
# A stripped install (cmake --install --strip, and the packages) also drops the .comment section
# (the compiler's version strings) and the bare .note section, as Debian's own tools do; the
# build id stays. zk_strip_notes(COMPONENT PATH) after the install() of PATH.
function(zk_strip_notes component path)
  if(WIN32 OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${path}\" RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR \"objcopy could not remove the notes of ${path}\")
      endif()
    endif()" COMPONENT ${component})
endfunction()

# --- each package's copyright file and changelog (share/doc/PACKAGE/) ---------------------
# zk_package_docs(COMPONENT PACKAGE)
function(zk_package_docs component package)
  set(ZK_DEB_PACKAGE ${package})
  set(dir ${CMAKE_BINARY_DIR}/deb/${package})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/deb/changelog.in ${dir}/changelog @ONLY)
  add_custom_command(
    OUTPUT ${dir}/changelog.gz
    COMMAND ${GZIP} -9n -c ${dir}/changelog > ${dir}/changelog.gz
    DEPENDS ${dir}/changelog
    VERBATIM)
  add_custom_target(changelog_${component} ALL DEPENDS ${dir}/changelog.gz)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/deb/copyright ${dir}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endfunction()

# --- the window ------------------------------------------------------------------------------
if(ZENTRIK_GUI)
  install(TARGETS zentrikconfig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  zk_strip_notes(program ${CMAKE_INSTALL_BINDIR}/zentrikconfig)
  install(FILES ${zk_man_out}/zentrikconfig.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT program)
  if(ZK_HAVE_MANUAL)
    install(FILES ${ZK_MANUAL_PDF} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
    # The manual registered with doc-base, so that documentation browsers list it. It names
    # the manual by its full path, known only when installing (a package installs into /usr).
    install(CODE "
      file(READ \"${CMAKE_SOURCE_DIR}/cmake/deb/zentrikconfig.doc-base.in\" text)
      string(REPLACE \"@ZK_MANUAL_INSTALLED@\"
             \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/Manual_Zentrik.pdf\" text \"\${text}\")
      file(WRITE \"${CMAKE_BINARY_DIR}/deb/zentrikconfig.zentrikconfig-manual\" \"\${text}\")
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/doc-base\"
           TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
           FILES \"${CMAKE_BINARY_DIR}/deb/zentrikconfig.zentrikconfig-manual\")"
            COMPONENT program)
  endif()
  # What lintian reports that is so on purpose, each with the reason.
  install(FILES cmake/deb/zentrikconfig.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME zentrikconfig
          COMPONENT program)
  # Reaching a USB reader as a normal user: an example rule with the reader's ids to fill in
  # (the manual's "Device access" section walks through it), never installed as a live rule.
  install(FILES data/udev/70-zentrik-reader.rules DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          COMPONENT program)
  install(FILES data/com.halvren.ZentrikConfig.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
  install(FILES data/com.halvren.ZentrikConfig.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
  foreach(size 16 32 48 64 128 256)
    install(FILES data/icons/hicolor/${size}x${size}/apps/com.halvren.ZentrikConfig.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT program)
  endforeach()
  zk_package_docs(program zentrikconfig)
endif()

# --- zentrikctl ------------------------------------------------------------------------------
install(TARGETS zentrikctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
zk_strip_notes(cli ${CMAKE_INSTALL_BINDIR}/zentrikctl)
install(FILES ${zk_man_out}/zentrikctl.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT cli)
# Where bash-completion looks for a command's completion when it is first completed.
set(zk_completions ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES data/completions/zentrikctl DESTINATION ${zk_completions} COMPONENT cli)
install(FILES data/udev/70-zentrik-reader.rules
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zentrikctl/examples COMPONENT cli)
zk_package_docs(cli zentrikctl)

# --- the simulator ---------------------------------------------------------------------------
# libVantorAPI.so is a plugin the programs load by file name, not a library anything links
# against: no soname, no ldconfig, no -dev package. It goes into a folder of its own,
# PREFIX/lib/zentrikconfig/simulator, which the programs search last (reader/LibraryRules.cpp),
# after the system's library path where the maker's library is installed: installing the maker's
# library needs no change to this package, and removing this package leaves no stray library on
# the system's path. (One level below lib/zentrikconfig: CPack takes any library directly in a
# folder of /usr/lib for a public one and would add ldconfig calls to the package.)
install(TARGETS VantorAPI LIBRARY DESTINATION lib/zentrikconfig/simulator COMPONENT simulator)
zk_strip_notes(simulator lib/zentrikconfig/simulator/libVantorAPI.so)
install(TARGETS vantorsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator)
zk_strip_notes(simulator ${CMAKE_INSTALL_BINDIR}/vantorsim)
install(FILES ${zk_man_out}/vantorsim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT simulator)
install(FILES data/completions/vantorsim DESTINATION ${zk_completions} COMPONENT simulator)
zk_package_docs(simulator vantorsim)

# --- the packages: cpack -G DEB in the build folder -----------------------------------------
set(CPACK_PACKAGE_NAME zentrikconfig)
set(CPACK_PACKAGE_VENDOR "Halvren")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Halvren <support@halvren.com>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zentrikconfig)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
if(ZENTRIK_GUI)
  set(CPACK_COMPONENTS_ALL program cli simulator)
else()
  set(CPACK_COMPONENTS_ALL cli simulator)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders 0755 whatever the umask of the machine that packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)

# Descriptions: a synopsis, then lines under 80 characters.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME zentrikconfig)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "configure magnetic-stripe card readers
ZentrikConfig finds Zentrik card readers on USB or serial ports, reads their
flash configuration (tracks, user fields, keystrokes, LEDs, beeps), lets you
edit it and writes it back, saves and opens templates, and shows what a
swiped card produces.")
# wxWidgets' own texts (standard buttons, file chooser) in the desktop's language.
# The simulated library too: without it or the maker's library the window finds no library and
# says so; a site with the maker's library leaves it out.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "wx3.2-i18n, vantorsim")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS "zentrikctl")
set(CPACK_DEBIAN_CLI_PACKAGE_NAME zentrikctl)
set(CPACK_DEBIAN_CLI_DESCRIPTION "configure fleets of magnetic-stripe card readers without a window
zentrikctl lists the Zentrik card readers of a computer, shows and saves their
configuration, applies a template to many readers at once (flash, read back,
verify) and compares configurations, with JSON output for scripts and
configuration managers. It needs no display and no GUI toolkit.")
set(CPACK_DEBIAN_CLI_PACKAGE_SUGGESTS "vantorsim")
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_NAME vantorsim)
set(CPACK_DEBIAN_SIMULATOR_DESCRIPTION "simulated Zentrik card reader library
A stand-in for the maker's reader library: a bench of simulated USB and serial
readers with flash memory kept between runs, card swipes with real track
encodings and fault injection, driven by the vantorsim tool. ZentrikConfig and
zentrikctl use it when the maker's library is not installed.")
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_SECTION devel)
# vantorsim types a simulated USB reader's keystrokes through XTest when it is there (loaded at
# run time; without it the tool says so and the card still reaches the program).
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_SUGGESTS "libxtst6")
include(CPack)

# Everything the installation and the packages take, built plain: `--target programs` (the test
# command builds these without sanitizers for the install and package tests).
add_custom_target(programs)
add_dependencies(programs zentrikctl VantorAPI vantorsim manpages changelog_cli changelog_simulator)
if(ZENTRIK_GUI)
  add_dependencies(programs zentrikconfig changelog_program)
endif()
foreach(part manual translations)
  if(TARGET ${part})
    add_dependencies(programs ${part})
  endif()
endforeach()
