# The logic libraries and the tests of the logic link no Qt: only the windows
# libraries need it. Name such targets with si_without_qt(target...); once
# every target is defined, si_check_without_qt() fails the configuration when
# one of them reaches Qt or the Qt dialog layer through its links.

function(si_without_qt)
  set_property(GLOBAL APPEND PROPERTY SI_WITHOUT_QT ${ARGN})
endfunction()

# The names a link item can stand for: the item itself, or for a generator
# expression ("$<BUILD_INTERFACE:Qt6::Core>", "$<$<CONFIG:Debug>:ui_qt>")
# every name inside it, whatever the condition: no configuration may reach
# Qt. (A list inside one comes in pieces, each read the same way.)
function(si_link_names item out)
  if(item MATCHES "[<>]")
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
  else()
    set(names "${item}")
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Walks the links of each named target, its own and those of the libraries it
# links, as far as the targets this project builds.
function(si_check_without_qt)
  get_property(named GLOBAL PROPERTY SI_WITHOUT_QT)
  foreach(target IN LISTS named)
    set(pending ${target})
    set(seen)
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "^Qt6?::" OR current STREQUAL "ui_qt")
        message(FATAL_ERROR "${target} must link no Qt, but reaches ${current}")
      endif()
      if(TARGET ${current})
        get_target_property(imported ${current} IMPORTED)
        if(NOT imported)
          get_target_property(links ${current} LINK_LIBRARIES)
          if(links)
            foreach(item IN LISTS links)
              si_link_names("${item}" names)
              list(APPEND pending ${names})
            endforeach()
          endif()
        endif()
      endif()
    endwhile()
  endforeach()
endfunction()
