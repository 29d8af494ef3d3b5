# 32-bit Windows. Doubles are computed in SSE2 registers, as on 64-bit
# targets, not in the x87 unit's wider ones: every result is rounded to double
# at each step, so the pictures are the same bit for bit on every target.
set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_ARCH x86)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
