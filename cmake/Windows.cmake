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

# The C++ runtime, libgcc and winpthread linked in: nothing to ship beside.
add_link_options(-static -static-libgcc -static-libstdc++)
# Windows' own headers: no min/max macros, Unicode entry points by default.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601)
