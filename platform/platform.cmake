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
