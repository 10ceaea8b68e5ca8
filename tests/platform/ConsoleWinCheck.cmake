# Builds the console attachment of the Windows build into a GUI program with
# MinGW-w64, runs it under wine and checks its standard output byte for byte: a
# printed job's CR LF must not become CR CR LF, nor a LF turn into CR LF; and an
# argument outside the ANSI code page must reach the program whole, as UTF-8.
# In: CXX, RUNNER (wine), SOURCE_DIR, OUT_DIR.
include(${SOURCE_DIR}/tests/support/RequireTool.cmake)
corvane_require_tool(CXX "MinGW-w64 (x86_64-w64-mingw32-g++)")
corvane_require_tool(RUNNER "wine")
set(exe ${OUT_DIR}/ConsoleWinDriver.exe)
execute_process(
  COMMAND ${CXX} -std=c++17 -Wall -Wextra -Werror -static -mwindows -I${SOURCE_DIR}/platform
          ${SOURCE_DIR}/platform/ConsoleWin.cpp ${SOURCE_DIR}/platform/SysServicesWin.cpp
          ${SOURCE_DIR}/tests/platform/ConsoleWinDriver.cpp -lshell32 -lversion -luser32
          -o ${exe}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cross-compiling the console attachment failed")
endif()
set(ENV{WINEPREFIX} ${OUT_DIR}/wineprefix)
set(ENV{WINEDEBUG} -all)
# wine reads the Unix arguments in the locale's encoding.
set(ENV{LC_ALL} C.UTF-8)
# "out-ä €.264" (U+00E4, U+20AC: no ANSI code page has both) and a plain word; the
# output into a file, as an output variable would get its CR LF made LF.
execute_process(COMMAND ${RUNNER} ${exe} "out-ä €.264" plain OUTPUT_FILE ${OUT_DIR}/console-out.bin RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the console driver failed (${rc})")
endif()
file(READ ${OUT_DIR}/console-out.bin hex HEX)
set(expected "610d0a620a" "6f75742dc3a420e282ac2e32363400" "706c61696e00")
string(JOIN "" expected ${expected})
if(NOT hex STREQUAL expected)
  message(FATAL_ERROR "standard output carried ${hex}, not the bytes written (${expected})")
endif()
