# logigram_widget_free(target folder...)
#
# The build of target fails while a C++ file in one of the folders includes
# a Qt header of any module but Qt Core (and Qt Test, for the tests): no
# <QWidget>, <QtWidgets/QLabel>, <QKeyEvent> or <QtGui>. Linking Qt Core alone
# keeps most of them out already, but Qt's include root holds every module's
# folder, so <QtWidgets/QWidget> would still compile; this check says plainly
# which file and line is at fault.
#
# Run as a script (cmake -P) it does the check itself:
#   -DQT_HEADERS=<Qt's include root> -DFOLDERS=<folder,folder...> -DSTAMP=<file>

set(LOGIGRAM_WIDGET_FREE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(logigram_widget_free target)
  set(files)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  get_target_property(qt_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER qt_core_dirs INCLUDE REGEX "/QtCore$")
  list(GET qt_core_dirs 0 qt_core_dir)
  get_filename_component(qt_headers ${qt_core_dir} DIRECTORY)
  set_property(GLOBAL PROPERTY LOGIGRAM_QT_HEADERS ${qt_headers})
  string(JOIN "," folders ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-widget-free.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DQT_HEADERS=${qt_headers} -DFOLDERS=${folders} -DSTAMP=${stamp}
            -P ${LOGIGRAM_WIDGET_FREE_SCRIPT}
    DEPENDS ${files} ${LOGIGRAM_WIDGET_FREE_SCRIPT}
    COMMENT "Checking that ${target} includes no widget or GUI header"
    VERBATIM)
  add_custom_target(${target}_widget_free DEPENDS ${stamp})
  add_dependencies(${target} ${target}_widget_free)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  set(allowed QtCore QtTest)
  string(REPLACE "," ";" folders "${FOLDERS}")
  set(faults)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files ${folder}/*.h ${folder}/*.cpp)
    foreach(file IN LISTS files)
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
        string(REGEX MATCH "^[^/]+" first "${header}")
        set(refused FALSE)
        if(header MATCHES "/")
          # <Module/Header>: a Qt module's folder other than the allowed ones.
          if(IS_DIRECTORY ${QT_HEADERS}/${first} AND NOT first IN_LIST allowed)
            set(refused TRUE)
          endif()
        elseif(NOT EXISTS ${QT_HEADERS}/QtCore/${header} AND NOT EXISTS ${QT_HEADERS}/QtTest/${header})
          # <Header>: refused when another module has it (<QWidget>, or a
          # module's own name such as <QtWidgets>).
          file(GLOB elsewhere ${QT_HEADERS}/*/${header})
          if(elsewhere OR (IS_DIRECTORY ${QT_HEADERS}/${header} AND NOT header IN_LIST allowed))
            set(refused TRUE)
          endif()
        endif()
        if(refused)
          list(APPEND faults "${file}: #include <${header}>")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " listed)
    message(FATAL_ERROR "The widget-free core includes a widget or GUI header (Qt Core only):\n  ${listed}")
  endif()
  file(TOUCH ${STAMP})
endif()
