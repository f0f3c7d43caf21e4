# A root file of arbitrary bytes and arbitrary operations through the registry stand-in and
# the profile files under it; what a write reports as done must read back.
tessary_fuzz_target(registry ${CMAKE_CURRENT_LIST_DIR}/platform/fuzz_registry.cpp)
target_link_libraries(fuzz_registry PRIVATE platform_base)
