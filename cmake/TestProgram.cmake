# Writes the source of one test program from the test files of a folder (see
# tests/support/TestProgram.h): every header the files include first, then each file in a
# namespace of its own, an anonymous one within it (nothing of one file is seen by another).
# The headers are all read before the first namespace opens, so the files' own #include
# lines find them included already.
#   cmake -DOUTPUT=<file.cpp> -DFOLDER=<tests/...> -DSOURCES=<a.cpp|b.cpp|...> -P TestProgram.cmake
string(REPLACE "|" ";" sources "${SOURCES}")
set(includes "")
foreach(src ${sources})
  file(STRINGS ${src} own_main REGEX "^int main\\(")
  if(own_main)
    message(FATAL_ERROR "${src} has a main() of its own now: run cmake again, to build it as a program of its own")
  endif()
  file(STRINGS ${src} lines REGEX "^#include ")
  foreach(line ${lines})
    if(NOT line MATCHES "\\.moc\"$")
      list(APPEND includes "${line}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES includes)
list(JOIN includes "\n" includes)

set(text "// Made by the build: the tests of ${FOLDER} as one program.\n#include \"support/TestProgram.h\"\n")
string(APPEND text "${includes}\n")
foreach(src ${sources})
  get_filename_component(name ${src} NAME_WE)
  string(APPEND text "\nnamespace ${name} { namespace {\n#define TARVIK_TEST_NAME \"${name}\"\n#include \"${src}\"\n#undef TARVIK_TEST_NAME\n} }\n")
endforeach()
string(APPEND text "\nint main(int argc, char *argv[])\n{\n    return TestProgram::run(argc, argv);\n}\n")

file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
