# Writes the bytes of INPUT into a C++ source OUTPUT as an array NAME, so a
# file the program needs is part of the executable and never read at run
# time. Run in script mode: cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR bytes "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" body "${body}")
file(WRITE "${OUTPUT}" "// Generated at build time from ${INPUT}.\n#include <cstddef>\n"
  "extern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}_size;\n"
  "alignas(4) const unsigned char ${NAME}[] = {\n${body}\n};\n"
  "const std::size_t ${NAME}_size = ${bytes};\n")
