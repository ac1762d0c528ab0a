# Where a Windows build finds the DLLs its programs need at run time: Qt's
# (and its plugins) and the MinGW runtime's (libstdc++, libgcc, winpthread).
#   LOGIGRAM_WINDOWS_DLL_DIRS   the folders holding the DLLs
#   LOGIGRAM_WINDOWS_RUNTIME    the MinGW runtime DLLs themselves
#   LOGIGRAM_QT_PLUGIN_DIR      Qt's plugin folder
set(LOGIGRAM_WINDOWS_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} knows no ${dll}")
  endif()
  list(APPEND LOGIGRAM_WINDOWS_RUNTIME ${path})
endforeach()
set(LOGIGRAM_WINDOWS_DLL_DIRS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(path IN LISTS LOGIGRAM_WINDOWS_RUNTIME)
  get_filename_component(dir ${path} DIRECTORY)
  list(APPEND LOGIGRAM_WINDOWS_DLL_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES LOGIGRAM_WINDOWS_DLL_DIRS)
set(LOGIGRAM_QT_PLUGIN_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
