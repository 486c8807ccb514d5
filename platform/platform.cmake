# The platform bridge's dependencies, for its layer: the JDK's JNI headers (OpenJDK 17
# from Debian) and the Android log library (Debian's android-liblog-dev on Linux).
if(NOT JAVA_HOME)
  file(GLOB YOLKFIELD_JDK17 /usr/lib/jvm/java-17-openjdk-*)
  if(YOLKFIELD_JDK17)
    list(GET YOLKFIELD_JDK17 0 JAVA_HOME)
  endif()
endif()
# Only the headers are used (the VM is not linked), so no JVM library is looked for: a cross
# build or the NDK has none for its target. The JDK's jni.h includes its jni_md.h, from the
# folder named after the system; the NDK's includes none.
find_path(JNI_INCLUDE_DIR jni.h HINTS ${JAVA_HOME}/include REQUIRED)
find_path(JNI_MD_INCLUDE_DIR jni_md.h HINTS ${JAVA_HOME}/include/linux ${JNI_INCLUDE_DIR}/linux)
set(JNI_INCLUDE_DIRS ${JNI_INCLUDE_DIR})
if(JNI_MD_INCLUDE_DIR)
  list(APPEND JNI_INCLUDE_DIRS ${JNI_MD_INCLUDE_DIR})
endif()
# Debian's layout first (android-liblog-dev); elsewhere (the NDK's sysroot) the usual places,
# or the cache variables set by hand.
find_path(ANDROID_LOG_INCLUDE_DIR android/log.h HINTS /usr/include/android REQUIRED)
find_library(ANDROID_LOG_LIBRARY log HINTS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/android REQUIRED)

target_include_directories(platform PUBLIC ${JNI_INCLUDE_DIRS} ${ANDROID_LOG_INCLUDE_DIR})
target_link_libraries(platform PUBLIC ${ANDROID_LOG_LIBRARY})
