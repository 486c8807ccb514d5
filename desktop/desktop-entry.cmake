# Writes the desktop entry at install time, its Exec= the installed binary's full path (run by
# `cmake --install`, where CMAKE_INSTALL_PREFIX is the prefix installed to):
#   DESKTOP_TEMPLATE (desktop/yolkfield.desktop.in) and DESKTOP_ENTRY (the file to write).
set(binary "${CMAKE_INSTALL_PREFIX}/bin/yolkfield")
# A string value escapes a backslash as \\ ...
string(REPLACE "\\" "\\\\" DESKTOP_TRY_EXEC "${binary}")
# ... and Exec= quotes its argument: inside double quotes, \ " ` and $ get a backslash (again
# escaped as a string), and % is %%.
string(REPLACE "\\" "\\\\\\\\" quoted "${binary}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\\\${special}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
set(DESKTOP_EXEC "\"${quoted}\"")
configure_file("${DESKTOP_TEMPLATE}" "${DESKTOP_ENTRY}" @ONLY)
