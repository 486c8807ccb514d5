# A cross build on Debian for YOLKFIELD_TRIPLE (aarch64-linux-gnu, arm-linux-gnueabihf): that
# triple's GCC, and the libraries and pkg-config files dpkg's multiarch put under its folders.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES YOLKFIELD_TRIPLE)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${YOLKFIELD_TRIPLE}")
set(CMAKE_C_COMPILER ${YOLKFIELD_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${YOLKFIELD_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${YOLKFIELD_TRIPLE})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${YOLKFIELD_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
# The tests run under qemu-user (the target's loader and libraries are the multiarch ones).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR})
