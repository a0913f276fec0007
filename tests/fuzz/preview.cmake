# Fuzz target of the preview's field extraction, checked against the simulated reader's cut.
zk_add_fuzzer(fuzz_preview_extract ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_preview_extract.cpp
              zk_logic readersim_core)
if(TARGET fuzz_preview_extract)
  # Compiled into the fuzzer itself, so the extraction carries its coverage feedback and
  # sanitizers.
  target_sources(fuzz_preview_extract PRIVATE ${CMAKE_SOURCE_DIR}/preview/ExtractRules.cpp
                                              ${CMAKE_SOURCE_DIR}/readersim/Track.cpp)
endif()
