# Writes the symbols a shared module takes from the program that loads it, as a linker's dynamic
# list: cmake -DMODULE=<module> -DNM=<nm> -DOUT=<list> [-DSHARED_DATA=ON] -P ImportList.cmake
execute_process(COMMAND "${NM}" -D --undefined-only --format=posix "${MODULE}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(body "{\n")
# The project's own symbols carry no version; the system's libraries' do ("name@Qt_5"), and
# weak references ("w") are not needed from the program.
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ @]+) U")
    string(APPEND body "  ${CMAKE_MATCH_1};\n")
  endif()
endforeach()
# Data the module defines weakly or as unique (the static variables of inline functions and
# templates, their guards, template static members): the program's copy where it has one.
if(SHARED_DATA)
  execute_process(COMMAND "${NM}" -D --defined-only --format=posix "${MODULE}"
                  OUTPUT_VARIABLE defined RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${MODULE}")
  endif()
  string(REPLACE "\n" ";" lines "${defined}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ @]+) [uV] ")
      string(APPEND body "  ${CMAKE_MATCH_1};\n")
    endif()
  endforeach()
endif()
string(APPEND body "};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
