# Fuzz targets of zentrikctl's parsers and writer: the command line, the JSON output for any
# library text or configuration, and the settings file the window reads.
zk_add_fuzzer(fuzz_cli_args ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_cli_args.cpp zk_cli)
zk_add_fuzzer(fuzz_cli_json ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_cli_json.cpp zk_cli)
zk_add_fuzzer(fuzz_settings ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_settings.cpp zk_logic)
if(TARGET fuzz_cli_args)
  # Compiled into the fuzzers themselves, so the parsers carry the coverage feedback.
  target_sources(fuzz_cli_args PRIVATE ${CMAKE_SOURCE_DIR}/cli/CliArgs.cpp)
  target_sources(fuzz_cli_json PRIVATE ${CMAKE_SOURCE_DIR}/cli/ConfigText.cpp
                                       ${CMAKE_SOURCE_DIR}/cli/Fleet.cpp)
  target_sources(fuzz_settings PRIVATE ${CMAKE_SOURCE_DIR}/ui/SettingsRules.cpp)
endif()
