# Java for the platform SDK: javac builds the jars, jni.h comes from the same JDK, and the
# JVM itself is found when the game first needs it.
find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -encoding UTF-8 -Xlint:all -Werror)

get_filename_component(rail_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
get_filename_component(rail_java_bin "${rail_javac}" DIRECTORY)
get_filename_component(RAIL_JAVA_HOME "${rail_java_bin}" DIRECTORY)
find_path(RAIL_JNI_INCLUDE jni.h HINTS "${RAIL_JAVA_HOME}/include" NO_DEFAULT_PATH REQUIRED)
set(RAIL_JNI_INCLUDE_DIRS "${RAIL_JNI_INCLUDE}" "${RAIL_JNI_INCLUDE}/linux")

# A jar for the JVM's class path; the engine puts every one of them there.
function(rail_platform_jar target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.java")
    add_jar(${target} SOURCES ${sources} OUTPUT_NAME ${target})
    get_target_property(jar ${target} JAR_FILE)
    set_property(GLOBAL APPEND PROPERTY RAIL_PLATFORM_JARS "${jar}")
    set_property(GLOBAL APPEND PROPERTY RAIL_PLATFORM_JAR_TARGETS ${target})
endfunction()
