# vortan_folder_library(name dir...): a static library of every .cpp directly in
# the given folders (new files are picked up at the next build).
function(vortan_folder_library name)
    set(sources)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        # Folders that hold no code yet still give a library, so links stay valid.
        set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
        file(WRITE ${stub} "// ${name} has no sources yet\n")
        set(sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# vortan_test(name folder libs...): one GoogleTest executable of every .cpp in
# tests/<folder>, registered with CTest under the label of its folder.
function(vortan_test name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # Tests read the shipped files and the sources from the source tree.
    target_compile_definitions(${name} PRIVATE VORTAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name} PROPERTIES LABELS ${folder} DISCOVERY_TIMEOUT 60)
endfunction()
