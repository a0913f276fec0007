# The reader's output: the program's model against the simulated reader (entry points and
# simulator compiled in, as for fuzz_sim_calls). Read after readersim.cmake, whose objects it
# links.
zk_add_fuzzer(fuzz_output_diff ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_output_diff.cpp zk_logic
              readersim_core)
target_sources(fuzz_output_diff_replay PRIVATE ${CMAKE_SOURCE_DIR}/readersim/Entries.cpp)
if(TARGET fuzz_output_diff)
  target_link_libraries(fuzz_output_diff PRIVATE zk_fuzz_sim_entry_objects zk_fuzz_sim_objects)
endif()
