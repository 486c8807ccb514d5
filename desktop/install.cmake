# The install: the game binary in bin/, its assets in share/games/yolkfield/ (where the binary
# looks from ../share/games/yolkfield when there is no Resources folder next to it: never the
# per-user data folder, share/yolkfield under the user's home, even when the prefix is
# ~/.local), and what a Linux desktop looks for: a desktop entry, AppStream metadata, the icon
# at the hicolor sizes and a man page.
set(APP_ID org.yolkfield.Yolkfield)
install(TARGETS yolkfield RUNTIME DESTINATION bin)
# The Android log library lives outside the linker's usual folders (android-liblog on Debian).
set_target_properties(yolkfield PROPERTIES INSTALL_RPATH_USE_LINK_PATH TRUE)

# The desktop entry starts the binary by its full path (~/.local/bin is not always on a
# session's PATH): written when installing, for the prefix installed to.
set(DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/install/${APP_ID}.desktop)
install(CODE "set(DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/desktop/yolkfield.desktop.in\")
  set(DESKTOP_ENTRY \"${DESKTOP_ENTRY}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/desktop/desktop-entry.cmake)
install(FILES ${DESKTOP_ENTRY} DESTINATION share/applications)
configure_file(${CMAKE_SOURCE_DIR}/desktop/yolkfield.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/install/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/yolkfield.6 DESTINATION share/man/man6)

if(TARGET assets)
  # The contact sheet is for reviewing the pictures, not for playing.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ DESTINATION share/games/yolkfield
    PATTERN contact-sheet.png EXCLUDE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(ICON_DIR ${CMAKE_BINARY_DIR}/icon)
  # The sizes desktops and menus ask for; 64 is the window's own (next to the built binary).
  set(ICON_SIZES 16 24 32 48 64 128 256 512)
  set(ICON_PNGS)
  set(ICON_COMMANDS)
  foreach(size ${ICON_SIZES})
    list(APPEND ICON_PNGS ${ICON_DIR}/yolkfield-${size}.png)
    list(APPEND ICON_COMMANDS COMMAND ${RSVG_CONVERT} -w ${size} -h ${size}
      ${ICON_DIR}/yolkfield.svg -o ${ICON_DIR}/yolkfield-${size}.png)
    install(FILES ${ICON_DIR}/yolkfield-${size}.png
      DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME yolkfield.png)
  endforeach()
  add_custom_command(OUTPUT ${ICON_DIR}/yolkfield.svg ${ICON_PNGS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/assets/icon/make_icon.py ${ICON_DIR}/yolkfield.svg
    ${ICON_COMMANDS}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon/make_icon.py ${CMAKE_SOURCE_DIR}/assets/tools/art.py
    COMMENT "Drawing the icon" VERBATIM)
  add_custom_target(icon ALL DEPENDS ${ICON_DIR}/yolkfield.svg ${ICON_PNGS})
  install(FILES ${ICON_DIR}/yolkfield.svg DESTINATION share/icons/hicolor/scalable/apps)
endif()

# What ./play builds: the game and what it plays with, no tests.
add_custom_target(game)
add_dependencies(game yolkfield)
if(TARGET assets)
  add_dependencies(game assets icon)
endif()
