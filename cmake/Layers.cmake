# Each layer is one static library built from every source under its folders, so adding
# a file never needs a build edit.
function(rail_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    # Browser*.cpp are the web's backends; the SDL window, libcurl, the blocking window loop and
    # the offscreen script runner are the desktop's.
    if(EMSCRIPTEN)
        list(FILTER files EXCLUDE REGEX "/Engine/Platform/SdlWindow\\.cpp$|/Engine/Web/CurlWebBackend\\.cpp$|/App/(Play|Script|main|GameRun)\\.cpp$")
    else()
        list(FILTER files EXCLUDE REGEX "/Browser[^/]*\\.cpp$")
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Tests never see the player's own saves: the data folder of every test is one in the build
# tree, and Tests/CMakeLists.txt checks after the run that nothing was saved there.
set(RAIL_TEST_PLAYER_DATA "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/player-data")

# A test suite: every .cpp under Tests/<dir>, one executable, cases discovered by ctest.
function(rail_test_suite name dir)
    rail_sources(files "Tests/${dir}")
    if(NOT files)
        return()
    endif()
    add_executable(${name} ${files})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE RAIL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES
        ENVIRONMENT "${RAIL_TEST_PLAYER_DATA}"
        FIXTURES_REQUIRED player_data)
endfunction()

# A layer library; until its folder holds sources it is an interface target, so the
# layers above it still configure.
function(rail_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
endfunction()
