# Fuzz targets of the keystroke language.
# The keystroke library's own files, as keys/CMakeLists.txt lists them.
get_target_property(ZK_KEYS_FUZZED_SOURCES zk_keys SOURCES)
list(TRANSFORM ZK_KEYS_FUZZED_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/keys/)
foreach(name tokenize_scancode tokenize_ascii single_token cleanup)
  zk_add_fuzzer(fuzz_keys_${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_keys_${name}.cpp zk_keys)
  if(TARGET fuzz_keys_${name})
    # Compile the conversions into the fuzzer itself, so they carry its coverage feedback and
    # sanitizers; the plain zk_keys archive then contributes nothing to the link.
    target_sources(fuzz_keys_${name} PRIVATE ${ZK_KEYS_FUZZED_SOURCES})
  endif()
endforeach()
