# How the project's libraries, programs and test programs are declared.

# klondike_library(NAME FOLDER...): a library of the sources in the given folders of src/.
# Its include path holds links to those folders alone, so an include against the direction of dependency fails.
function(klondike_library name)
    set(include_dir ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${include_dir})
    set(patterns)
    foreach(folder ${ARGN})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${include_dir}/${folder} SYMBOLIC)
        list(APPEND patterns ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    file(CONFIGURE OUTPUT ${include_dir}.cpp CONTENT "")
    add_library(${name} STATIC ${sources} ${include_dir}.cpp)
    target_include_directories(${name} PUBLIC ${include_dir})
endfunction()

# klondike_program(NAME SOURCES ... LIBRARIES ...): a program in the top of the build folder.
# Components register themselves from their own files, so their libraries are linked whole.
function(klondike_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
        LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,engine,sdk,framework,game")
endfunction()

# klondike_tests(NAME FOLDERS ... LIBRARIES ...): a test program of the sources in the given folders of tests/.
function(klondike_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LIBRARIES")
    list(TRANSFORM arg_FOLDERS REPLACE ".+" "${PROJECT_SOURCE_DIR}/tests/\\0/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDERS})
    if(NOT sources)
        return()
    endif()
    klondike_program(${name} SOURCES ${sources} LIBRARIES ${arg_LIBRARIES} GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        KLONDIKE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KLONDIKE_DATA_DIR="${CMAKE_BINARY_DIR}/data")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# klondike_fuzz_target(DOOR LIBRARIES ...): the fuzz target tests/fuzz/DOOR_fuzz.cpp, as the program fuzz-DOOR.
# Under KLONDIKE_FUZZ it is a libFuzzer program, which tools/fuzz.sh runs. Otherwise it is linked with a main that
# replays the committed cases, and the test fuzz.DOOR replays the files of tests/fuzz/DOOR/ (not of its subfolders:
# tests/fuzz/DOOR/pending/ holds the findings whose mend has not landed).
# The target sees KLONDIKE_SOURCE_DIR and KLONDIKE_DATA_DIR, the built content.
function(klondike_fuzz_target door)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
    set(folder ${PROJECT_SOURCE_DIR}/tests/fuzz)
    set(name fuzz-${door})
    if(KLONDIKE_FUZZ)
        klondike_program(${name} SOURCES ${folder}/${door}_fuzz.cpp LIBRARIES ${arg_LIBRARIES})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzz-targets ${name})
    else()
        klondike_program(${name} SOURCES ${folder}/${door}_fuzz.cpp ${folder}/replay_main.cpp LIBRARIES ${arg_LIBRARIES})
        add_test(NAME fuzz.${door} COMMAND ${name} ${folder}/${door})
        set_tests_properties(fuzz.${door} PROPERTIES TIMEOUT 600)
    endif()
    add_dependencies(${name} content)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        KLONDIKE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KLONDIKE_DATA_DIR="${CMAKE_BINARY_DIR}/data")
endfunction()
