# The browser build (configured through emcmake): FreeType and SQLite as cmake/web-deps.sh built
# them, the header-only libraries taken one folder at a time from the system (all of
# /usr/include would bring the desktop's C library along), and the same target names the
# desktop build finds, so the layers link alike.
set(RAIL_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "FreeType and SQLite built for the browser")
if(NOT EXISTS "${RAIL_WEB_DEPS}/lib/libsqlite3.a" OR NOT EXISTS "${RAIL_WEB_DEPS}/lib/libfreetype.a")
    message(FATAL_ERROR "No browser builds of FreeType and SQLite in ${RAIL_WEB_DEPS}: run cmake/web-deps.sh")
endif()

set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir glm nlohmann stb)
    file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()

# Coroutines under their standard names, and the OpenAL extension header the browser lacks.
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web/include")
# Symmetric transfer between coroutines compiles to tail calls. No other call may become one:
# this compiler's tail calls free the caller's copies of arguments passed by value (a struct)
# before the callee reads them.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${web_headers}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_headers}")
set(STB_INCLUDE_DIRS "${web_headers}/stb")

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${RAIL_WEB_DEPS}/lib/libsqlite3.a"
    INTERFACE_INCLUDE_DIRECTORIES "${RAIL_WEB_DEPS}/include")
add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION "${RAIL_WEB_DEPS}/lib/libfreetype.a"
    INTERFACE_INCLUDE_DIRECTORIES "${RAIL_WEB_DEPS}/include/freetype2")

# Built into emscripten: one thread, WebGL 2 for GL ES 3.0 and EGL, its own OpenAL.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(PkgConfig::EGL INTERFACE IMPORTED)
target_link_options(PkgConfig::EGL INTERFACE -lEGL)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
target_link_options(PkgConfig::GLESV2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# A page has no JVM: the platform SDK stays behind the seam a desktop built without Java uses,
# and the game starts as it does there, with the platform reporting itself unavailable.
set(RAIL_JAVA OFF)
