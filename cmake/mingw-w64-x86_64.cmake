# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler, posix
# thread model (package g++-mingw-w64-x86-64-posix).
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The result links everything statically (libgcc, libstdc++, winpthread), so
# the .exe needs nothing but DLLs that ship with Windows. Only the MinGW
# sysroot is searched for headers, libraries and packages: anything else the
# build needs (a cross-built GLFW, GLM's header folder) must be named
# explicitly, e.g. with -Dglfw3_DIR=... and -DGLM_INCLUDE_DIR=....

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(MINGW_SYSROOT /usr/${MINGW_TRIPLE})

set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
# CMake cannot derive the binutils prefix from a compiler name ending in
# "-posix", so name the tools instead of risking the host's ar/ranlib.
set(CMAKE_AR ${MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")
set(CMAKE_NM ${MINGW_TRIPLE}-gcc-nm-posix CACHE FILEPATH "nm")
set(CMAKE_OBJDUMP ${MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump")
set(CMAKE_STRIP ${MINGW_TRIPLE}-strip CACHE FILEPATH "strip")

# Fully static: no libgcc_s_seh-1.dll, libstdc++-6.dll or libwinpthread-1.dll
# next to the .exe. -static also makes the linker take libwinpthread.a.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Headers, libraries and CMake packages come from the MinGW sysroot only;
# programs (code generators such as glad) are the host's.
set(CMAKE_FIND_ROOT_PATH ${MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Never look in the host's package registry or the system prefixes of the
# host's CMake packages (/usr/lib/x86_64-linux-gnu/cmake/glfw3 and the like).
set(CMAKE_FIND_USE_PACKAGE_REGISTRY OFF)
set(CMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY OFF)

# pkg-config, if anything asks for it, must not report the host's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${MINGW_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

