# Interface targets for the toolkit, from wx-config:
#   brelvo::wxbase - wxBase and wxNet only (GUI-free libraries)
#   brelvo::wxgui  - the whole GUI set (core, stc, gl, aui, html, xml, net)
# GUI-free libraries link brelvo::wxbase only, so a GUI class used there
# fails to link; tests/gui_free_includes.sh also rejects wx GUI headers in them.
if(TARGET brelvo::wxbase)
  return()
endif()

find_program(WX_CONFIG_EXECUTABLE NAMES wx-config REQUIRED)

function(_brelvo_wx_target name components)
  execute_process(COMMAND ${WX_CONFIG_EXECUTABLE} --cxxflags ${components}
                  OUTPUT_VARIABLE _cxx OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG_EXECUTABLE} --libs ${components}
                  OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(_cxx UNIX_COMMAND "${_cxx}")
  separate_arguments(_libs UNIX_COMMAND "${_libs}")
  set(_defs)
  set(_incs)
  set(_opts)
  foreach(f ${_cxx})
    if(f MATCHES "^-D(.*)")
      list(APPEND _defs ${CMAKE_MATCH_1})
    elseif(f MATCHES "^-I(.*)")
      list(APPEND _incs ${CMAKE_MATCH_1})
    else()
      list(APPEND _opts ${f})
    endif()
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "${_defs}"
    INTERFACE_INCLUDE_DIRECTORIES "${_incs}"
    INTERFACE_COMPILE_OPTIONS "${_opts}"
    INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

_brelvo_wx_target(brelvo::wxbase "base,net")
_brelvo_wx_target(brelvo::wxgui "std,stc,gl,aui,html,xml,net")
