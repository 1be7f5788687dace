# Writes the version script of a module that shows only what others take from it:
#   cmake -DNM=<nm> -DOBJECTS=<file listing the module's objects> -DENTRY=<entry point>
#         -DIMPORTS=<import lists of the modules that take symbols from it> -DOUT=<script>
#         -P ExportList.cmake
# Global stay the entry point, the symbols the listed modules take from this one, and the data
# the objects define weakly or as unique (the static variables of inline functions and templates,
# their guards, vague vtables and type data): where the program that loads the module has them
# too, the module's references go to the program's copy. Every other symbol is bound inside the
# module, out of its dynamic symbol table.
include("${CMAKE_CURRENT_LIST_DIR}/NmSymbols.cmake")
file(STRINGS "${OBJECTS}" objects)
nm_symbols(names "^([^ :]+) [uV] " --defined-only ${objects})
list(APPEND names "${ENTRY}")
foreach(imports IN LISTS IMPORTS)
  file(STRINGS "${imports}" lines REGEX "^  [^ ]+;$")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^  ([^ ]+);$" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(body "{\n  global:\n")
foreach(name IN LISTS names)
  string(APPEND body "    ${name};\n")
endforeach()
string(APPEND body "  local:\n    *;\n};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
