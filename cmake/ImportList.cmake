# Writes the symbols a shared module takes from the program that loads it, as a linker's dynamic
# list: cmake -DMODULE=<module> -DNM=<nm> -DOUT=<list> -P ImportList.cmake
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
string(APPEND body "};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
