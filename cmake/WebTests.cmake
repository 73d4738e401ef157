# The tests of the engine, the framework and the solver that need no window, GPU, sound device,
# JVM or network, built for the browser's machine and run under node: the same code, on the
# page's compiler, C++ library and 32-bit WebAssembly. One ctest entry per suite; built by the
# node-tests target only, so the page alone builds quickly.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
find_program(NODE node REQUIRED)
enable_testing()
add_custom_target(node-tests)

function(rail_node_suite name dir)
    cmake_parse_arguments(ARG "" "" "EXCEPT;LINK" ${ARGN})
    rail_sources(files "Tests/${dir}")
    foreach(skipped IN LISTS ARG_EXCEPT)
        list(FILTER files EXCLUDE REGEX "/${skipped}\\.cpp$")
    endforeach()
    add_executable(${name} EXCLUDE_FROM_ALL ${files})
    add_dependencies(node-tests ${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} gtest_main gmock)
    target_compile_definitions(${name} PRIVATE RAIL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # The real file system, for the tests' temporary folders and the shipped content.
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
    set_target_properties(${name} PROPERTIES SUFFIX .js RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
    # emscripten 3.1.6 would fetch() its .wasm from a file path on a node that has fetch.
    add_test(NAME ${name} COMMAND ${NODE} --no-experimental-fetch "$<TARGET_FILE:${name}>")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "RAIL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Left out: a sound device's loopback, HTTP servers, SDL's key codes, a second process, and threads.
rail_node_suite(engine_node_tests Engine LINK engine
    EXCEPT OpenALAudioBackendTest WebRequestTest WindowInputTest)
rail_node_suite(core_node_tests Core LINK core EXCEPT UnwritableSavesTest BusySavesTest)
rail_node_suite(solver_node_tests Solver LINK solver)
# The board's and scenery's models, as the page's compiler builds them (no drawing).
rail_node_suite(models_node_tests Render LINK scenes
    EXCEPT GameScreenshotTest OffscreenDrawingTest StoreScreenshotTest TextDrawingTest TextFitTest)

# Players' names arrive at run time: the page's cut font must still draw the letters of
# European names, or "Zoë" shows as "Zo" and a box.
# Debian's own python, whose fontTools cut the font (pyftsubset).
find_program(FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME page_font_draws_names COMMAND ${FONT_PYTHON} -c
    "import sys; from fontTools.ttLib import TTFont; m = TTFont(sys.argv[1]).getBestCmap(); \
missing = [c for c in sys.argv[2] if ord(c) not in m]; \
print('font lacks', missing) if missing else None; sys.exit(1 if missing else 0)"
    "${CMAKE_BINARY_DIR}/page/font.ttf" "Zoë Łukasz Núñez Søren Ægir Ðorđe Šárka Gößl 关卡")
