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
# The parsers compiled once with the fuzzers' coverage feedback and sanitizers, linked into each
# fuzzer; so are the entry points and the simulator behind them, for the fuzzers of call
# sequences.
zk_fuzzed_objects(zk_fuzz_sim_objects SOURCES ${ZK_SIM_FUZZED_SOURCES} LIBS readersim_core)
zk_fuzzed_objects(zk_fuzz_sim_entry_objects LIBS readersim_core
                  SOURCES ${CMAKE_SOURCE_DIR}/readersim/Entries.cpp
                          ${CMAKE_SOURCE_DIR}/readersim/Files.cpp
                          ${CMAKE_SOURCE_DIR}/readersim/Simulator.cpp)
foreach(name template bench track tool device)
  zk_add_fuzzer(fuzz_sim_${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sim_${name}.cpp readersim_core)
  if(TARGET fuzz_sim_${name})
    target_link_libraries(fuzz_sim_${name} PRIVATE zk_fuzz_sim_objects)
  endif()
endforeach()

# Sequences of calls into the library: the entry points themselves are compiled into the
# target, with the simulator behind them.
zk_add_fuzzer(fuzz_sim_calls ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sim_calls.cpp readersim_core)
target_sources(fuzz_sim_calls_replay PRIVATE ${CMAKE_SOURCE_DIR}/readersim/Entries.cpp)
if(TARGET fuzz_sim_calls)
  target_link_libraries(fuzz_sim_calls PRIVATE zk_fuzz_sim_entry_objects zk_fuzz_sim_objects)
endif()
