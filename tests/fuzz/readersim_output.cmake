# The reader's output: the program's model against the simulated reader (entry points and
# simulator compiled in, as for fuzz_sim_calls). Read after readersim.cmake, whose source list
# it uses.
zk_add_fuzzer(fuzz_output_diff ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_output_diff.cpp zk_logic
              readersim_core)
target_sources(fuzz_output_diff_replay PRIVATE ${CMAKE_SOURCE_DIR}/readersim/Entries.cpp)
if(TARGET fuzz_output_diff)
  target_sources(fuzz_output_diff PRIVATE ${CMAKE_SOURCE_DIR}/readersim/Entries.cpp
                 ${CMAKE_SOURCE_DIR}/readersim/Files.cpp ${CMAKE_SOURCE_DIR}/readersim/Simulator.cpp
                 ${ZK_SIM_FUZZED_SOURCES})
endif()
