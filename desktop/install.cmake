# The install: the game binary in bin/, its assets in share/yolkfield/ (where the binary looks
# from ../share/yolkfield when there is no Resources folder next to it), a desktop entry and
# the icon in the freedesktop places.
install(TARGETS yolkfield RUNTIME DESTINATION bin)
# The Android log library lives outside the linker's usual folders (android-liblog on Debian).
set_target_properties(yolkfield PROPERTIES INSTALL_RPATH_USE_LINK_PATH TRUE)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/yolkfield.desktop DESTINATION share/applications)
if(TARGET assets)
  # The contact sheet is for reviewing the pictures, not for playing.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ DESTINATION share/yolkfield
    PATTERN contact-sheet.png EXCLUDE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(ICON_DIR ${CMAKE_BINARY_DIR}/icon)
  add_custom_command(OUTPUT ${ICON_DIR}/yolkfield.svg ${ICON_DIR}/yolkfield.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/assets/icon/make_icon.py ${ICON_DIR}/yolkfield.svg
    COMMAND ${RSVG_CONVERT} -w 256 -h 256 ${ICON_DIR}/yolkfield.svg -o ${ICON_DIR}/yolkfield.png
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon/make_icon.py ${CMAKE_SOURCE_DIR}/assets/tools/art.py
    COMMENT "Drawing the icon" VERBATIM)
  add_custom_target(icon ALL DEPENDS ${ICON_DIR}/yolkfield.svg ${ICON_DIR}/yolkfield.png)
  install(FILES ${ICON_DIR}/yolkfield.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${ICON_DIR}/yolkfield.png DESTINATION share/icons/hicolor/256x256/apps)
endif()
