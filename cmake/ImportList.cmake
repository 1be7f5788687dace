# Writes the symbols a shared module takes from the program that loads it, as a linker's dynamic
# list: cmake -DMODULE=<module> -DNM=<nm> -DOUT=<list> -P ImportList.cmake
execute_process(COMMAND "${NM}" -D --undefined-only --format=posix "${MODULE}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(body "{\n")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ @]+" name "${line}")
  if(name)
    string(APPEND body "  ${name};\n")
  endif()
endforeach()
string(APPEND body "};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
