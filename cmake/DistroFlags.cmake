# The distribution's compile and link flags for what is installed and packaged: stack protector,
# _FORTIFY_SOURCE, format checks, full RELRO with immediate binding (-z relro -z now), as Debian's
# own packages are built. They come from dpkg-buildflags with every hardening feature on; CMake
# reads neither CPPFLAGS nor dpkg's defaults, so the preprocessor flags are folded into the
# compile flags here. Our warnings stay errors with them (-DZENTRIK_WERROR=ON).
#
# Left out: the sanitized and fuzzing builds (the sanitizers bring their own checks, and
# _FORTIFY_SOURCE hides calls from them), cross builds (dpkg-buildflags speaks for this machine),
# and the file-path rewriting of dpkg's reproducibility options, which would put the build
# folder's absolute path into every compile command and keep ccache from sharing objects
# between folders.
# Off by default so that a change of it does not rebuild every developer's tree; the test
# command turns it on for the plain build it installs and packages, and a packager should too.
option(ZENTRIK_DISTRO_FLAGS "Build with the distribution's hardening flags (dpkg-buildflags)" OFF)

if(ZENTRIK_DISTRO_FLAGS AND NOT ZENTRIK_SANITIZE AND NOT ZENTRIK_FUZZ AND NOT CMAKE_CROSSCOMPILING
   AND NOT WIN32)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    set(zk_flags "")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed; configure with "
                            "-DZENTRIK_DISTRO_FLAGS=OFF to build without the hardening flags")
      endif()
      separate_arguments(value UNIX_COMMAND "${value}")
      # The build type chooses optimisation and debug information.
      list(FILTER value EXCLUDE REGEX "^(-O[0-9sgz]?|-g[0-9]?)$")
      set(zk_${kind} ${value})
      list(JOIN value " " text)
      string(APPEND zk_flags " ${text}")
    endforeach()
    # _FORTIFY_SOURCE needs the optimiser (glibc warns without it, an error with -Werror): a
    # Debug build keeps the rest of the flags.
    foreach(flag ${zk_CPPFLAGS})
      if(flag MATCHES "^-D_FORTIFY_SOURCE")
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
      else()
        add_compile_options(${flag})
      endif()
    endforeach()
    add_compile_options(${zk_CXXFLAGS})
    # What later dpkg-buildflags add on this architecture and Debian 12's do not yet: stack
    # clash protection and control-flow protection (CET), each when the compiler has it.
    include(CheckCXXCompilerFlag)
    foreach(flag -fstack-clash-protection -fcf-protection)
      string(MAKE_C_IDENTIFIER "ZK_HAVE${flag}" have)
      if(NOT flag IN_LIST zk_CXXFLAGS AND NOT "${zk_CXXFLAGS}" MATCHES "${flag}=")
        check_cxx_compiler_flag(${flag} ${have})
        if(${have})
          add_compile_options(${flag})
          string(APPEND zk_flags " ${flag}")
        endif()
      endif()
    endforeach()
    add_link_options(${zk_LDFLAGS})
    message(STATUS "Hardening flags (dpkg-buildflags and the compiler's):${zk_flags}")
  else()
    message(STATUS "dpkg-buildflags not found (Debian's dpkg-dev): built without the "
                   "distribution's hardening flags")
  endif()
endif()
