# Writes the symbols a shared module takes from the program that loads it, as a linker's dynamic
# list: cmake -DMODULE=<module> -DNM=<nm> -DOUT=<list> [-DSHARED_DATA=ON] -P ImportList.cmake
include("${CMAKE_CURRENT_LIST_DIR}/NmSymbols.cmake")
# The project's own symbols carry no version; the system's libraries' do ("name@Qt_5"), and
# weak references ("w") are not needed from the program.
nm_symbols(names "^([^ @]+) U" -D --undefined-only "${MODULE}")
# Data the module defines weakly or as unique (the static variables of inline functions and
# templates, their guards, template static members): the program's copy where it has one.
if(SHARED_DATA)
  nm_symbols(shared "^([^ @]+) [uV] " -D --defined-only "${MODULE}")
  list(APPEND names ${shared})
endif()
set(body "{\n")
foreach(name IN LISTS names)
  string(APPEND body "  ${name};\n")
endforeach()
string(APPEND body "};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
