# The target `content` builds data/ from content/. The builder itself finds what changed, so it always runs.
find_package(Python3 3.10 REQUIRED COMPONENTS Interpreter)
add_custom_target(content ALL
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/content/build.py ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}
    COMMENT "Building content"
    VERBATIM)
