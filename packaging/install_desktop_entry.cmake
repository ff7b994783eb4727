# Run by `cmake --install`: writes the desktop entry with the full path of the
# installed program, so a desktop starts it whatever folder it was installed
# to and whether or not that folder's bin is on the PATH.
# In: QUELMAR_DESKTOP_TEMPLATE (the entry with "Exec=quelmar %f") and
# QUELMAR_DESKTOP_WORK (a folder of the build tree for the written entry).
get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_program "${_prefix}/bin/quelmar")

# The Exec key's rules: a program path with a blank or one of the reserved
# characters stands in double quotes, where ", `, $ and \ take a backslash;
# the key's own escapes then double every backslash; a % is written %%.
string(REGEX MATCH "[] \t\n\"'\\\\><~|&;$*?#()`[]" _reserved "${_program}")
set(_exec "${_program}")
if(_reserved)
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" _exec "${_exec}")
  set(_exec "\"${_exec}\"")
endif()
string(REPLACE "\\" "\\\\" _exec "${_exec}")
string(REPLACE "%" "%%" _exec "${_exec}")

file(READ "${QUELMAR_DESKTOP_TEMPLATE}" _entry)
string(REPLACE "\nExec=quelmar %f\n" "\nExec=${_exec} %f\n" _written "${_entry}")
if(_written STREQUAL _entry)
  message(FATAL_ERROR "${QUELMAR_DESKTOP_TEMPLATE} holds no line \"Exec=quelmar %f\"")
endif()
# Written in a folder of the prefix's own: installs to other prefixes at the
# same time (the tests run several) would otherwise write one file in turn
# and install each other's entry.
string(MD5 _key "${_prefix}")
set(_work "${QUELMAR_DESKTOP_WORK}/${_key}")
file(MAKE_DIRECTORY "${_work}")
file(WRITE "${_work}/quelmar.desktop" "${_written}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${_work}/quelmar.desktop")
