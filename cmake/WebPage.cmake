# The page, put together in build/web/: index.html, rail-puzzle.js and .wasm, and
# rail-puzzle.data with the shipped content and the game's font cut down to its own texts.
set(RAIL_PAGE_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is put")
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(RAIL_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The CJK font the page's is cut from")

# Every file whose text may reach the screen.
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/Project Data/*.cpp" "${PROJECT_SOURCE_DIR}/Project Data/*.h"
    "${PROJECT_SOURCE_DIR}/Extra Components/*.cpp" "${PROJECT_SOURCE_DIR}/Extra Components/*.h"
    "${PROJECT_SOURCE_DIR}/Scripts/*.cpp" "${PROJECT_SOURCE_DIR}/Scripts/*.h"
    "${PROJECT_SOURCE_DIR}/Core/*.cpp" "${PROJECT_SOURCE_DIR}/Core/*.h"
    "${PROJECT_SOURCE_DIR}/Scenes/*.cpp" "${PROJECT_SOURCE_DIR}/Scenes/*.h"
    "${PROJECT_SOURCE_DIR}/Engine/*.cpp" "${PROJECT_SOURCE_DIR}/Engine/*.h"
    "${PROJECT_SOURCE_DIR}/App/*.cpp" "${PROJECT_SOURCE_DIR}/App/*.h")
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Content/*")
set(page_font "${CMAKE_BINARY_DIR}/page/font.ttf")
add_custom_command(OUTPUT "${page_font}"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/web-font.py" "${PROJECT_SOURCE_DIR}" "${RAIL_WEB_FONT}" "${page_font}"
    DEPENDS "${PROJECT_SOURCE_DIR}/cmake/web-font.py" ${text_sources} ${content_files}
    COMMENT "Cutting the font down to the game's characters")
set(page_shell "${RAIL_PAGE_DIR}/index.html")
add_custom_command(OUTPUT "${page_shell}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/App/Page/index.html" "${page_shell}"
    DEPENDS "${PROJECT_SOURCE_DIR}/App/Page/index.html")
add_custom_target(page-files DEPENDS "${page_font}" "${page_shell}")

add_executable(rail-puzzle BrowserMain.cpp)
target_link_libraries(rail-puzzle PRIVATE app)
add_dependencies(rail-puzzle page-files)
set_target_properties(rail-puzzle PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${RAIL_PAGE_DIR}"
    LINK_DEPENDS "${page_font};${content_files}"
    # emcc's optimiser runs on node and looks for its parser there.
    RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
target_link_options(rail-puzzle PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[FS]
    -lidbfs.js -lopenal
    "SHELL:--preload-file '${PROJECT_SOURCE_DIR}/Content@/game/Content'"
    "SHELL:--exclude-file '*recipe.json'"
    "SHELL:--preload-file '${page_font}@/game/font.ttf'")
