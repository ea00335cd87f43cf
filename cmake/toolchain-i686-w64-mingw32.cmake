set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(BK_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${BK_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BK_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BK_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${BK_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The i686 compilers evaluate double expressions on the x87 unit in 80-bit precision by
# default, so 10 * 1.9 is 18.999999999999999 there and truncates to 18 where the 64-bit
# program (SSE2, true double precision) pays 19. Money must come out the same on both, so
# every double operation is done in SSE2 registers, rounded to double after each step.
# Every CPU that runs a supported 32-bit Windows has SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# 32-bit Windows programs run under Debian's 32-bit Wine (package wine32:i386).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;/usr/lib/wine/wine)
