# Fuzz targets of the keystroke language.
# The keystroke library's own files, as keys/CMakeLists.txt lists them.
get_target_property(ZK_KEYS_FUZZED_SOURCES zk_keys SOURCES)
list(TRANSFORM ZK_KEYS_FUZZED_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/keys/)
# The conversions compiled once with the fuzzers' coverage feedback and sanitizers, and linked
# into each fuzzer ahead of the plain zk_keys archive, which then contributes nothing.
zk_fuzzed_objects(zk_fuzz_keys_objects SOURCES ${ZK_KEYS_FUZZED_SOURCES} LIBS zk_keys)
foreach(name tokenize_scancode tokenize_ascii single_token cleanup)
  zk_add_fuzzer(fuzz_keys_${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_keys_${name}.cpp zk_keys)
  if(TARGET fuzz_keys_${name})
    target_link_libraries(fuzz_keys_${name} PRIVATE zk_fuzz_keys_objects)
  endif()
endforeach()
