# cmake -DKV_QMLLINT=<qmllint> -DKV_FILES=<a|b|...> -DKV_IMPORTS=<dir|...> -DKV_RESOURCES=<qrc|...>
#   -DKV_SETTLED=<major.minor> -P kvqmllint.cmake
# Lints the files of one QML module as its <module>_qmllint target does (--bare, the build's module folder
# and Qt's, the module's resource files), each file in a qmllint run of its own: qmllint 6.4 crashes now
# and then when one run holds several of the holiday pages. The .qmllint.ini at the top of the sources
# says which findings are accepted and why; any other warning fails.
#
# The QML was cleared of warnings with the qmllint of KV_SETTLED (Qt 6.4, the oldest Qt the program
# builds with). Another version's qmllint knows other types and has categories of its own, so its
# warnings are printed for reading and the test is reported as skipped, never as passed or failed.
foreach(kv_var KV_QMLLINT KV_FILES KV_SETTLED)
  if(NOT DEFINED ${kv_var} OR "${${kv_var}}" STREQUAL "")
    message(FATAL_ERROR "kvqmllint.cmake: ${kv_var} is not set")
  endif()
endforeach()

string(REPLACE "|" ";" kv_files "${KV_FILES}")
set(kv_arguments --bare)
if(DEFINED KV_IMPORTS AND NOT KV_IMPORTS STREQUAL "")
  string(REPLACE "|" ";" kv_imports "${KV_IMPORTS}")
  foreach(kv_dir IN LISTS kv_imports)
    list(APPEND kv_arguments -I "${kv_dir}")
  endforeach()
endif()
if(DEFINED KV_RESOURCES AND NOT KV_RESOURCES STREQUAL "")
  string(REPLACE "|" ";" kv_resources "${KV_RESOURCES}")
  foreach(kv_qrc IN LISTS kv_resources)
    list(APPEND kv_arguments --resource "${kv_qrc}")
  endforeach()
endif()

execute_process(COMMAND "${KV_QMLLINT}" --version OUTPUT_VARIABLE kv_version ERROR_VARIABLE kv_version
  RESULT_VARIABLE kv_result)
string(REGEX MATCH "[0-9]+\\.[0-9]+" kv_minor "${kv_version}")
if(NOT kv_result EQUAL 0 OR kv_minor STREQUAL "")
  message(FATAL_ERROR "kvqmllint.cmake: cannot run ${KV_QMLLINT} --version: ${kv_version}")
endif()

set(kv_failed "")
foreach(kv_file IN LISTS kv_files)
  execute_process(COMMAND "${KV_QMLLINT}" ${kv_arguments} "${kv_file}"
    RESULT_VARIABLE kv_result OUTPUT_VARIABLE kv_output ERROR_VARIABLE kv_output)
  if(NOT kv_result EQUAL 0)
    message("${kv_output}")
    list(APPEND kv_failed "${kv_file} (${kv_result})")
  endif()
endforeach()

list(LENGTH kv_files kv_count)
if(kv_failed STREQUAL "")
  message("qmllint ${kv_minor}: ${kv_count} files without warnings")
elseif(kv_minor VERSION_EQUAL KV_SETTLED)
  list(JOIN kv_failed "\n  " kv_list)
  message(FATAL_ERROR "qmllint ${kv_minor} warns about (exit code in brackets):\n  ${kv_list}")
else()
  list(JOIN kv_failed "\n  " kv_list)
  message("qmllint ${kv_minor}, not ${KV_SETTLED}: warnings for reading only, in\n  ${kv_list}")
  message("KV_QMLLINT_UNSETTLED")
endif()
