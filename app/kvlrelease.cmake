# cmake -DKV_LRELEASE=<lrelease> -DKV_QM=<file.qm> -P kvlrelease.cmake <file.ts>...
# Compiles the translation files into one .qm and fails on anything lrelease reports. With -silent it
# prints only warnings (a message held by two files, an unreadable file), and each of them means the
# compiled translation is not what the files say.
set(kv_ts_files)
foreach(i RANGE 1 ${CMAKE_ARGC})
  if(i LESS CMAKE_ARGC AND CMAKE_ARGV${i} MATCHES "\\.ts$")
    list(APPEND kv_ts_files ${CMAKE_ARGV${i}})
  endif()
endforeach()
if(NOT kv_ts_files)
  message(FATAL_ERROR "No translation file given for ${KV_QM}")
endif()
execute_process(COMMAND ${KV_LRELEASE} -silent ${kv_ts_files} -qm ${KV_QM}
  RESULT_VARIABLE kv_result OUTPUT_VARIABLE kv_output ERROR_VARIABLE kv_output)
if(NOT kv_result EQUAL 0 OR NOT kv_output STREQUAL "")
  file(REMOVE ${KV_QM})
  message(FATAL_ERROR "lrelease (${kv_result}) for ${KV_QM}:\n${kv_output}")
endif()
