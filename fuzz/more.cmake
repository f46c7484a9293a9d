# Fuzz targets for the resource lookup and the spin edit's text. Included from
# fuzz/CMakeLists.txt. The spin edit's rule lives inside its widget, so that
# target needs the platform library, built instrumented: configure the whole
# tree with -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link (scripts/fuzz.sh does).

set(GONDRAVI_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# The lookup and the table it searches, without the toolkit.
add_executable(gondravi_fuzz_resource_lookup
    ${CMAKE_CURRENT_LIST_DIR}/resource_lookup.cpp
    ${PROJECT_SOURCE_DIR}/src/assets/Resources.cpp
    ${PROJECT_BINARY_DIR}/src/assets/generated/ResourceData.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/Stream.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/qt/ProgramResources.cpp)
# The table is generated for the assets library; build that first.
add_dependencies(gondravi_fuzz_resource_lookup gondravi_assets)
target_include_directories(gondravi_fuzz_resource_lookup PRIVATE
    ${PROJECT_SOURCE_DIR}/src/assets ${PROJECT_SOURCE_DIR}/src/platform)
target_compile_options(gondravi_fuzz_resource_lookup PRIVATE ${GONDRAVI_FUZZ_FLAGS})
target_link_options(gondravi_fuzz_resource_lookup PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(gondravi_fuzz_resource_lookup PRIVATE gondravi_warnings)

add_executable(gondravi_fuzz_spin_text ${CMAKE_CURRENT_LIST_DIR}/spin_text.cpp)
target_compile_options(gondravi_fuzz_spin_text PRIVATE ${GONDRAVI_FUZZ_FLAGS})
target_link_options(gondravi_fuzz_spin_text PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(gondravi_fuzz_spin_text PRIVATE gondravi_platform gondravi_warnings)
