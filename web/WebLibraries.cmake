# The libraries of the browser build, made by scripts/web-deps.sh with emcc into
# YOLKFIELD_WEB_PREFIX, under the names the native build gets from pkg-config. They install
# no pkg-config files of their own.
set(YOLKFIELD_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the web libraries")
if(NOT EXISTS "${YOLKFIELD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in '${YOLKFIELD_WEB_PREFIX}' (scripts/web-deps.sh)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${YOLKFIELD_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${YOLKFIELD_WEB_PREFIX}")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE
  "${YOLKFIELD_WEB_PREFIX}/include/SDL2" "${YOLKFIELD_WEB_PREFIX}/include")
# Dependants before what they use.
foreach(lib SDL2_ttf freetype SDL2_mixer SDL2_image SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE "${YOLKFIELD_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()
add_library(PkgConfig::JPEG INTERFACE IMPORTED)
target_link_libraries(PkgConfig::JPEG INTERFACE "${YOLKFIELD_WEB_PREFIX}/lib/libjpeg.a")
add_library(PkgConfig::LIBZIP INTERFACE IMPORTED)
target_link_libraries(PkgConfig::LIBZIP INTERFACE
  "${YOLKFIELD_WEB_PREFIX}/lib/libzip.a" "${YOLKFIELD_WEB_PREFIX}/lib/libz.a")
# WebGL 1 is GL ES 2; emcc brings its headers and library.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)
# One thread: the browser's main one.
add_library(Threads::Threads INTERFACE IMPORTED)
# The platform layer's headers: the JDK's JNI (no VM in the page, as on the desktop without one)
# and the Android log's (web/AndroidLogForWeb.cpp implements what the layer calls).
file(GLOB YOLKFIELD_JNI_INCLUDE /usr/lib/jvm/java-17-openjdk-*/include)
list(GET YOLKFIELD_JNI_INCLUDE 0 YOLKFIELD_JNI_INCLUDE)
add_library(web_platform_headers INTERFACE)
target_include_directories(web_platform_headers SYSTEM INTERFACE
  "${YOLKFIELD_JNI_INCLUDE}" "${YOLKFIELD_JNI_INCLUDE}/linux" /usr/include/android)
