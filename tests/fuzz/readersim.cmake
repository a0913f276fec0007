# Fuzz targets of the simulated reader library's parsers: template and flash files, the bench
# file with the tool's command files, track text with field cutting, the tool's command line, and
# the reader state files of the state folder.
set(ZK_SIM_FUZZED_SOURCES
  ${CMAKE_SOURCE_DIR}/readersim/Bench.cpp
  ${CMAKE_SOURCE_DIR}/readersim/Config.cpp
  ${CMAKE_SOURCE_DIR}/readersim/DeviceState.cpp
  ${CMAKE_SOURCE_DIR}/readersim/Text.cpp
  ${CMAKE_SOURCE_DIR}/readersim/ToolArgs.cpp
  ${CMAKE_SOURCE_DIR}/readersim/Track.cpp
  ${CMAKE_SOURCE_DIR}/readersim/UsbOutput.cpp)
foreach(name template bench track tool device)
  zk_add_fuzzer(fuzz_sim_${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sim_${name}.cpp readersim_core)
  if(TARGET fuzz_sim_${name})
    # Compiled into the fuzzer itself so that the parsers carry its coverage feedback and
    # sanitizers.
    target_sources(fuzz_sim_${name} PRIVATE ${ZK_SIM_FUZZED_SOURCES})
  endif()
endforeach()

# Sequences of calls into the library: the entry points themselves are compiled into the
# target, with the simulator behind them.
zk_add_fuzzer(fuzz_sim_calls ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sim_calls.cpp readersim_core)
target_sources(fuzz_sim_calls_replay PRIVATE ${CMAKE_SOURCE_DIR}/readersim/Entries.cpp)
if(TARGET fuzz_sim_calls)
  target_sources(fuzz_sim_calls PRIVATE ${CMAKE_SOURCE_DIR}/readersim/Entries.cpp
                 ${CMAKE_SOURCE_DIR}/readersim/Files.cpp ${CMAKE_SOURCE_DIR}/readersim/Simulator.cpp
                 ${ZK_SIM_FUZZED_SOURCES})
endif()
