# The Windows program's build: one file that needs nothing but Windows' own
# DLLs, and the build steps taken from a native build of this project.
set(VARNELO_NATIVE_BUILD "" CACHE PATH "A native build of this project, whose build steps this build runs")
set(embed_tool ${VARNELO_NATIVE_BUILD}/tools/varnelo-embed-bytes)
if(NOT EXISTS ${embed_tool})
  message(FATAL_ERROR "The Windows build runs build steps of a native build: configure with "
                      "-DVARNELO_NATIVE_BUILD=<a built native build folder> (${embed_tool} is missing)")
endif()
add_executable(varnelo-embed-bytes IMPORTED GLOBAL)
set_target_properties(varnelo-embed-bytes PROPERTIES IMPORTED_LOCATION ${embed_tool})

# What objdump calls a program or DLL of this target (pei-i386: PE32 for i386).
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(VARNELO_PE_FORMAT pei-i386)
else()
  set(VARNELO_PE_FORMAT pei-x86-64)
endif()

# The C++ runtime, libgcc and winpthread linked in: nothing to ship beside.
add_link_options(-static -static-libgcc -static-libstdc++)
# Windows' own headers: no min/max macros, Unicode entry points by default.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601)

# The x86_64 build's tests run under wine64, all in the build folder's one
# prefix: the WinePrefix test makes it first (a minute the first time), and
# the tests that use it take turns, as one wine server serves the prefix.
# varnelo_wine_test(NAME COMMAND...): such a test.
if(BUILD_TESTING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  add_test(NAME WinePrefix COMMAND bash ${PROJECT_SOURCE_DIR}/tests/win32/wine_prefix.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(WinePrefix PROPERTIES FIXTURES_SETUP WinePrefix RESOURCE_LOCK wine_prefix
                                             TIMEOUT 300)
endif()
function(varnelo_wine_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED WinePrefix RESOURCE_LOCK wine_prefix
                                          TIMEOUT 300)
endfunction()
