# Fuzz target of the library search: the reader of the loader's cache. Its source is compiled
# into the target, so that it carries the coverage feedback.
zk_add_fuzzer(fuzz_loader_cache ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_loader_cache.cpp vantor_contract)
target_sources(fuzz_loader_cache_replay PRIVATE ${CMAKE_SOURCE_DIR}/reader/LibraryRules.cpp)
target_include_directories(fuzz_loader_cache_replay PRIVATE ${CMAKE_SOURCE_DIR})
if(TARGET fuzz_loader_cache)
  target_sources(fuzz_loader_cache PRIVATE ${CMAKE_SOURCE_DIR}/reader/LibraryRules.cpp)
  target_include_directories(fuzz_loader_cache PRIVATE ${CMAKE_SOURCE_DIR})
endif()
