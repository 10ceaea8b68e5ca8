# For test scripts run with cmake -P. corvane_require_tool(PATH NAME): when PATH is
# empty or not found, ends the calling script as a skip the test's
# SKIP_REGULAR_EXPRESSION reads, or fails it under the README's test command
# (CORVANE_TESTS_NEED_ALL_TOOLS=1), so CI never passes by skipping.
macro(corvane_require_tool path name)
  if(NOT ${path})
    if("$ENV{CORVANE_TESTS_NEED_ALL_TOOLS}" STREQUAL "1")
      message(FATAL_ERROR "${name} is not installed")
    endif()
    message("${name} is not installed: skipped")
    return()
  endif()
endmacro()
