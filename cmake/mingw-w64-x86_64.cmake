# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads,
# which Qt's std::thread and std::mutex need). Used to build Qt for Windows
# and the program against it (the `windows` preset).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LOGIGRAM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LOGIGRAM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LOGIGRAM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LOGIGRAM_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${LOGIGRAM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Qt for Windows lives outside the MinGW root (in its cache folder) and its
# host tools come from the build machine's Qt: packages are looked up in both.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
