# Writes the symbols a shared module takes from the program that loads it, as a linker's dynamic
# list: cmake -DMODULE=<module> -DNM=<nm> -DOUT=<list> [-DSHARED_DATA=ON] -P ImportList.cmake

# Appends to `body` one line per symbol of the module's dynamic table that nm lists with
# `which` (--undefined-only or --defined-only) and whose line matches `pattern`.
function(append_symbols which pattern)
  execute_process(COMMAND "${NM}" -D ${which} --format=posix "${MODULE}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${MODULE}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
      string(APPEND body "  ${CMAKE_MATCH_1};\n")
    endif()
  endforeach()
  set(body "${body}" PARENT_SCOPE)
endfunction()

set(body "{\n")
# The project's own symbols carry no version; the system's libraries' do ("name@Qt_5"), and
# weak references ("w") are not needed from the program.
append_symbols(--undefined-only "^([^ @]+) U")
# Data the module defines weakly or as unique (the static variables of inline functions and
# templates, their guards, template static members): the program's copy where it has one.
if(SHARED_DATA)
  append_symbols(--defined-only "^([^ @]+) [uV] ")
endif()
string(APPEND body "};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
