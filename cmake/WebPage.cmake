# The page, put together in build/web/: index.html, rail-puzzle.js and .wasm,
# rail-puzzle.data with the shipped content and the game's font cut down to its own texts, the
# manifest and its icons (drawn from the game's models by page-icons, run under node), the
# service worker, and a gzip and a brotli copy of each (App/Page/pack.mjs).
set(RAIL_PAGE_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is put")
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_program(NODE node REQUIRED)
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
    COMMENT "Cutting the font down to the game's characters and the letters of names")
add_custom_target(page-files DEPENDS "${page_font}")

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

add_executable(page-icons Page/PageIcons.cpp)
target_link_libraries(page-icons PRIVATE scenes)
target_link_options(page-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
set_target_properties(page-icons PROPERTIES SUFFIX .js RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
set(page_skins "${PROJECT_SOURCE_DIR}/Content/Store/skins.json")
set(page_icons "${RAIL_PAGE_DIR}/icons/icon-192.png" "${RAIL_PAGE_DIR}/icons/icon-512.png"
    "${RAIL_PAGE_DIR}/icons/icon-maskable-512.png")
add_custom_command(OUTPUT ${page_icons}
    COMMAND ${NODE} --no-experimental-fetch "$<TARGET_FILE:page-icons>" "${page_skins}" "${RAIL_PAGE_DIR}/icons"
    DEPENDS page-icons "${page_skins}"
    COMMENT "Drawing the page's icons")

set(page_sources "${PROJECT_SOURCE_DIR}/App/Page/pack.mjs" "${PROJECT_SOURCE_DIR}/App/Page/index.html"
    "${PROJECT_SOURCE_DIR}/App/Page/sw.js" "${PROJECT_SOURCE_DIR}/App/Page/manifest.webmanifest"
    "${PROJECT_SOURCE_DIR}/Content/Languages/zh.json" "${PROJECT_SOURCE_DIR}/Content/Languages/en.json")
add_custom_command(OUTPUT "${RAIL_PAGE_DIR}/sw.js"
    COMMAND ${NODE} "${PROJECT_SOURCE_DIR}/App/Page/pack.mjs" "${RAIL_PAGE_DIR}" "${PROJECT_SOURCE_DIR}"
    DEPENDS rail-puzzle ${page_icons} ${page_sources}
    COMMENT "Packing the page: service worker and compressed copies")
add_custom_target(page ALL DEPENDS "${RAIL_PAGE_DIR}/sw.js")
