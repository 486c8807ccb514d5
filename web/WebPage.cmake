# The browser version: web/main.cpp joining the shell and the game, on web/shell.html, with the built assets
# packed into one download (index.data) at /Resources.
set(YOLKFIELD_WEB_RESOURCES "" CACHE PATH "The native build's Resources folder to pack")
add_executable(yolkfield_web ${CMAKE_SOURCE_DIR}/web/main.cpp ${CMAKE_SOURCE_DIR}/web/AndroidLogForWeb.cpp)
target_link_libraries(yolkfield_web PRIVATE shell app)
set_target_properties(yolkfield_web PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(yolkfield_web PRIVATE
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --preload-file "${YOLKFIELD_WEB_RESOURCES}@/Resources"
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
