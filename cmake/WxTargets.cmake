# wxWidgets as two interface targets, so each target gets exactly the wx parts it needs:
#   zk_wxbase  strings, files, translations
#   zk_wxgui   the window libraries on top of base
# zk_window_free() marks a library as window-free: it is compiled with wxUSE_GUI=0, under which
# no wx window header compiles, so a GUI include there breaks the build instead of slipping by.
# zk_precompile(): precompiled headers, switched off with -DZENTRIK_PCH=OFF.

function(zk_wx_target name)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  separate_arguments(flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
  target_compile_options(${name} INTERFACE ${flags})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

zk_wx_target(zk_wxbase base)
if(ZENTRIK_GUI)
  zk_wx_target(zk_wxgui richtext adv html xml core base)
endif()

function(zk_window_free target)
  target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
endfunction()

# One precompiled header per family of targets. Targets that share compile flags reuse the
# first one's (REUSE_FROM), which is where the time goes: every GUI test file parses the whole
# of wx and GoogleTest otherwise.
function(zk_precompile target scope header)
  if(ZENTRIK_PCH)
    target_precompile_headers(${target} ${scope} ${CMAKE_SOURCE_DIR}/${header})
  endif()
endfunction()

function(zk_precompile_reuse target from)
  if(ZENTRIK_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
