# Builds the console attachment of the Windows build into a GUI program with
# MinGW-w64, runs it under wine and checks its standard output byte for byte: a
# printed job's CR LF must not become CR CR LF, nor a LF turn into CR LF.
# In: CXX, RUNNER (wine), SOURCE_DIR, OUT_DIR.
include(${SOURCE_DIR}/tests/support/RequireTool.cmake)
corvane_require_tool(CXX "MinGW-w64 (x86_64-w64-mingw32-g++)")
corvane_require_tool(RUNNER "wine")
set(exe ${OUT_DIR}/ConsoleWinDriver.exe)
execute_process(
  COMMAND ${CXX} -std=c++17 -Wall -Wextra -Werror -static -mwindows -I${SOURCE_DIR}/platform
          ${SOURCE_DIR}/platform/ConsoleWin.cpp ${SOURCE_DIR}/tests/platform/ConsoleWinDriver.cpp
          -o ${exe}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cross-compiling the console attachment failed")
endif()
set(ENV{WINEPREFIX} ${OUT_DIR}/wineprefix)
set(ENV{WINEDEBUG} -all)
# Into a file: an output variable would get its CR LF made LF.
execute_process(COMMAND ${RUNNER} ${exe} OUTPUT_FILE ${OUT_DIR}/console-out.bin RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the console driver failed (${rc})")
endif()
file(READ ${OUT_DIR}/console-out.bin hex HEX)
if(NOT hex STREQUAL "610d0a620a")
  message(FATAL_ERROR "standard output carried ${hex}, not the bytes written (610d0a620a)")
endif()
