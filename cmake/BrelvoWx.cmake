# Interface targets for the toolkit, from wx-config:
#   brelvo::wxbase - wxBase and wxNet only (GUI-free libraries)
#   brelvo::wxgui  - the whole GUI set (core, stc, gl, aui, html, xml, net)
# GUI-free libraries link brelvo::wxbase only and mark themselves with
# brelvo_gui_free(), which compiles them with wxUSE_GUI=0: a GUI header fails
# to build there. tests/boundary/check_gui_free.sh also rejects wx GUI headers
# anywhere under interpreter/ and core/.
if(TARGET brelvo::wxbase)
  return()
endif()

# Compiles a GUI-free library without the toolkit's GUI. The definition is
# private: the window layer that links the library keeps its GUI.
function(brelvo_gui_free target)
  target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
endfunction()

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
