# Fuzz targets of the simulated reader library's parsers: template and flash files, the bench
# file with the tool's command files, and track text with field cutting.
set(ZK_SIM_FUZZED_SOURCES
  ${CMAKE_SOURCE_DIR}/readersim/Bench.cpp
  ${CMAKE_SOURCE_DIR}/readersim/Config.cpp
  ${CMAKE_SOURCE_DIR}/readersim/Text.cpp
  ${CMAKE_SOURCE_DIR}/readersim/Track.cpp)
foreach(name template bench track)
  zk_add_fuzzer(fuzz_sim_${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sim_${name}.cpp readersim_core)
  if(TARGET fuzz_sim_${name})
    # Compiled into the fuzzer itself so that the parsers carry its coverage feedback and
    # sanitizers.
    target_sources(fuzz_sim_${name} PRIVATE ${ZK_SIM_FUZZED_SOURCES})
  endif()
endforeach()
