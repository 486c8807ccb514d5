# What the browser version downloads: the native build's Resources as a round reads them.
#   cmake -DRESOURCES=DIR -DOUT=DIR -P web/PackedResources.cmake
# A picture in an atlas is drawn from its page: its own file is only looked at for being there
# (taking a picture's file away takes the picture away, atlas or not), so it is packed empty.
# The contact sheet is for people, not for the game.
if(NOT RESOURCES OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DRESOURCES=DIR -DOUT=DIR -P PackedResources.cmake")
endif()
get_filename_component(RESOURCES "${RESOURCES}" ABSOLUTE)
get_filename_component(OUT "${OUT}" ABSOLUTE)
file(STRINGS "${RESOURCES}/atlas/atlases.txt" index_lines REGEX "^frame\t")
set(in_atlas "")
foreach(line IN LISTS index_lines)
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 1 name)
  list(APPEND in_atlas "${name}")
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(GLOB_RECURSE files RELATIVE "${RESOURCES}" "${RESOURCES}/*")
foreach(name IN LISTS files)
  if(name STREQUAL "contact-sheet.png")
    continue()
  endif()
  list(FIND in_atlas "${name}" atlased)
  if(atlased GREATER -1)
    file(WRITE "${OUT}/${name}" "")
  else()
    get_filename_component(folder "${OUT}/${name}" DIRECTORY)
    file(COPY "${RESOURCES}/${name}" DESTINATION "${folder}")
  endif()
endforeach()
