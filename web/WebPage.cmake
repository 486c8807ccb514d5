# The browser version: web/main.cpp joining the shell and the game, on web/shell.html, with what
# a round reads of the built assets packed into one download (index.data) at /Resources.
set(YOLKFIELD_WEB_RESOURCES "" CACHE PATH "The native build's Resources folder to pack")
set(YOLKFIELD_WEB_PACKED ${CMAKE_BINARY_DIR}/packed-resources)
add_custom_target(web_resources
  COMMAND ${CMAKE_COMMAND} -DRESOURCES=${YOLKFIELD_WEB_RESOURCES} -DOUT=${YOLKFIELD_WEB_PACKED}
          -P ${CMAKE_SOURCE_DIR}/web/PackedResources.cmake
  COMMENT "What a round reads of ${YOLKFIELD_WEB_RESOURCES}")
add_executable(yolkfield_web ${CMAKE_SOURCE_DIR}/web/main.cpp ${CMAKE_SOURCE_DIR}/web/AndroidLogForWeb.cpp)
target_link_libraries(yolkfield_web PRIVATE shell app)
set_target_properties(yolkfield_web PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(yolkfield_web PRIVATE
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --preload-file "${YOLKFIELD_WEB_PACKED}@/Resources"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS
  # SDL2's audio resumes the browser's sound on the first touch and calls its mixing back
  # through these helpers (in a file: make would mangle their '$').
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  # Emscripten's HTML minifier fails on Debian.
  -sMINIFY_HTML=0)
set_property(TARGET yolkfield_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
add_dependencies(yolkfield_web web_resources)
