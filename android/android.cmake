# The game as the native library of the Java side: every library of the game whole (its native
# entry points and library-load hook included), the shell, and the activity's native side
# (android/), the entry that joins them like the desktop main.
file(GLOB ANDROID_ACTIVITY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/android/*.cpp)
file(GLOB ANDROID_ACTIVITY_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/android/*.h)
add_library(yolkfield_native SHARED ${ANDROID_ACTIVITY_SOURCES})
yolkfield_headers(yolkfield_native PRIVATE ${ANDROID_ACTIVITY_HEADERS})
set_target_properties(yolkfield_native PROPERTIES OUTPUT_NAME yolkfield)
# (The entry links these libraries normally too, so CMake's WHOLE_ARCHIVE feature cannot be used.)
set(WHOLE_GAME)
foreach(layer ${GAME_LAYERS})
  list(APPEND WHOLE_GAME $<TARGET_FILE:${layer}>)
endforeach()
list(JOIN WHOLE_GAME "," WHOLE_GAME)
target_link_options(yolkfield_native PRIVATE
  "LINKER:--whole-archive,${WHOLE_GAME},--no-whole-archive" "LINKER:--no-undefined")
target_link_libraries(yolkfield_native PRIVATE shell app)
