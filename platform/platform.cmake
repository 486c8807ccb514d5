# The platform bridge's dependencies, for its layer: the JDK's JNI headers (OpenJDK 17
# from Debian) and the Android log library (Debian's android-liblog-dev on Linux).
if(NOT JAVA_HOME)
  file(GLOB YOLKFIELD_JDK17 /usr/lib/jvm/java-17-openjdk-*)
  if(YOLKFIELD_JDK17)
    list(GET YOLKFIELD_JDK17 0 JAVA_HOME)
  endif()
endif()
# Only the headers are used (no AWT, which the headless JDK lacks; the VM is not linked).
find_package(JNI REQUIRED COMPONENTS JVM)
find_path(ANDROID_LOG_INCLUDE_DIR android/log.h PATHS /usr/include/android NO_DEFAULT_PATH REQUIRED)
find_library(ANDROID_LOG_LIBRARY log
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/android NO_DEFAULT_PATH REQUIRED)

target_include_directories(platform PUBLIC ${JNI_INCLUDE_DIRS} ${ANDROID_LOG_INCLUDE_DIR})
target_link_libraries(platform PUBLIC ${ANDROID_LOG_LIBRARY})

# The game as the native library of the Java side: every library of the game whole (its native
# entry points and library-load hook included), the shell, and the activity's side
# (platform/android), an entry on top of the shell like the desktop main.
file(GLOB ANDROID_ACTIVITY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/android/*.cpp)
file(GLOB ANDROID_ACTIVITY_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/android/*.h)
add_library(yolkfield_native SHARED ${ANDROID_ACTIVITY_SOURCES})
yolkfield_headers(yolkfield_native PRIVATE ${ANDROID_ACTIVITY_HEADERS})
set_target_properties(yolkfield_native PROPERTIES OUTPUT_NAME yolkfield)
# (The shell links these libraries normally too, so CMake's WHOLE_ARCHIVE feature cannot be used.)
set(WHOLE_GAME)
foreach(layer ${GAME_LAYERS})
  list(APPEND WHOLE_GAME $<TARGET_FILE:${layer}>)
endforeach()
list(JOIN WHOLE_GAME "," WHOLE_GAME)
target_link_options(yolkfield_native PRIVATE
  "LINKER:--whole-archive,${WHOLE_GAME},--no-whole-archive" "LINKER:--no-undefined")
target_link_libraries(yolkfield_native PRIVATE shell)
