# JPEG::JPEG for the Windows program: libjpeg-turbo compiled for the target
# from Debian's source package, the same code as the Linux build's
# libjpeg62-turbo: one decoder on both platforms, so a picture is whole or
# refused alike on each (Debian's MinGW-w64 has no libjpeg of its own).
#
# tools/install-dependencies.sh fetches the source once into the user's cache
# folder (outside every checkout and build folder: one download serves all
# builds and the source is never committed). Each build folder compiles it
# once, only the static library and with its SIMD code (nasm), and keeps it.
include(ExternalProject)

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(cache_home $ENV{XDG_CACHE_HOME})
else()
  set(cache_home $ENV{HOME}/.cache)
endif()
set(VARNELO_LIBJPEG_TURBO_SOURCE ${cache_home}/varnelo-build/libjpeg-turbo CACHE PATH
    "libjpeg-turbo's source from Debian's source package (tools/install-dependencies.sh fetches it)")
if(NOT EXISTS ${VARNELO_LIBJPEG_TURBO_SOURCE}/jpeglib.h)
  message(FATAL_ERROR "The Windows build compiles libjpeg-turbo from Debian's source package, which is not in "
                      "${VARNELO_LIBJPEG_TURBO_SOURCE}: run tools/install-dependencies.sh")
endif()
find_program(VARNELO_NASM nasm)
if(NOT VARNELO_NASM)
  message(FATAL_ERROR "libjpeg-turbo's SIMD code needs nasm: run tools/install-dependencies.sh")
endif()

# The sub-build gets the same cross compilers: the toolchain file, absolute
# (a relative one is looked up in the build folder first, then the source).
set(toolchain ${CMAKE_TOOLCHAIN_FILE})
if(NOT IS_ABSOLUTE ${toolchain})
  if(EXISTS ${CMAKE_BINARY_DIR}/${toolchain})
    set(toolchain ${CMAKE_BINARY_DIR}/${toolchain})
  else()
    set(toolchain ${CMAKE_SOURCE_DIR}/${toolchain})
  endif()
endif()

set(turbo_dir ${CMAKE_BINARY_DIR}/libjpeg-turbo)
set(turbo_include ${turbo_dir}/include)
set(turbo_library ${turbo_dir}/lib/libjpeg.a)
file(MAKE_DIRECTORY ${turbo_include})  # an imported target's folder must exist when configured
ExternalProject_Add(libjpeg-turbo
  SOURCE_DIR ${VARNELO_LIBJPEG_TURBO_SOURCE}
  PREFIX ${turbo_dir}
  BINARY_DIR ${turbo_dir}/build
  INSTALL_DIR ${turbo_dir}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${toolchain}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_ASM_NASM_COMPILER=${VARNELO_NASM}
    # Its default on Windows, c:/libjpeg-turbo..., is no path on this machine.
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON
  # The library alone: its tools and test programs would double the time.
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  # Its install step would build everything; the library and the four
  # headers libjpeg's users include are all this build needs.
  INSTALL_COMMAND
    ${CMAKE_COMMAND} -E copy_if_different <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jmorecfg.h
                     <SOURCE_DIR>/jerror.h <BINARY_DIR>/jconfig.h ${turbo_include}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different <BINARY_DIR>/libjpeg.a ${turbo_library}
  BUILD_BYPRODUCTS ${turbo_library}
  LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)

add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES IMPORTED_LOCATION ${turbo_library}
                                            INTERFACE_INCLUDE_DIRECTORIES ${turbo_include})
add_dependencies(JPEG::JPEG libjpeg-turbo)
