# kv_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>] [TIMEOUT <s>] [ARGS <args...>])
#   A Qt Test program run in an isolated environment (tests/run-isolated.sh), offscreen unless
#   ENV holds KV_QPA=xcb, with ARGS on its command line (e.g. the functions or rows to run). The test's
#   data folder is passed as KV_TEST_DATA.
# kv_add_quick_test(<name> SOURCES <setup.cpp> QML_DIR <dir> LIBS <targets...> [ENV ...])
#   A Qt Quick Test program whose QML test files lie in QML_DIR.
# Every test program links kvqmlwarnings (tests/support): a QML error written while a test runs fails it.
# A test program made without these functions links it itself.
set(KV_RUN_ISOLATED ${CMAKE_CURRENT_LIST_DIR}/run-isolated.sh)

# In a KV_SANITIZE build every report ends the test with a failure: UBSan halts (the code is built
# with -fno-sanitize-recover too). With KV_SANITIZE_LEAKS, LeakSanitizer checks every exit as well;
# leaks inside the system's own libraries are out of our hands: lsan.supp names those, nothing of ours.
# It stays off by default until the Qt Quick window tests' leaks inside Qt and Mesa are sorted out.
option(KV_SANITIZE_LEAKS "Check for leaks at the end of every test in a KV_SANITIZE build" OFF)
set(KV_SANITIZER_ENV "")
if(KV_SANITIZE)
  if(KV_SANITIZE_LEAKS)
    set(kv_detect_leaks 1)
  else()
    set(kv_detect_leaks 0)
  endif()
  set(KV_SANITIZER_ENV
    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=${kv_detect_leaks}:halt_on_error=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
endif()

# The time-out (the default when none is given) and the environment of a test, plus the sanitizer
# options in a KV_SANITIZE build.
function(_kv_set_test_properties name timeout default_timeout env)
  if(NOT timeout)
    set(timeout ${default_timeout})
  endif()
  list(APPEND env ${KV_SANITIZER_ENV})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${env}")
endfunction()

function(kv_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;ARGS" ${ARGN})
  qt_add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test kvqmlwarnings ${T_LIBS})
  target_compile_definitions(${name} PRIVATE KV_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${KV_RUN_ISOLATED} $<TARGET_FILE:${name}> ${T_ARGS})
  _kv_set_test_properties(${name} "${T_TIMEOUT}" 120 "${T_ENV}")
endfunction()

function(kv_add_quick_test name)
  cmake_parse_arguments(T "" "TIMEOUT;QML_DIR" "SOURCES;LIBS;ENV" ${ARGN})
  qt_add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::QuickTest Qt6::Quick Qt6::Qml kvqmlwarnings ${T_LIBS})
  target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${T_QML_DIR}")
  add_test(NAME ${name} COMMAND ${KV_RUN_ISOLATED} $<TARGET_FILE:${name}> -input ${T_QML_DIR})
  _kv_set_test_properties(${name} "${T_TIMEOUT}" 180 "${T_ENV}")
endfunction()
