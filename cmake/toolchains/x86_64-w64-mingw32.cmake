# The 64-bit twin of the Windows program, which the tests run under wine64.
set(VARNELO_MINGW_TARGET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
