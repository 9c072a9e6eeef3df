# Turns a binary file into a C++ source defining a byte array, so resources
# are compiled into the program without any tool beyond CMake itself.
#
# Usage: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DHEADER=<include path>
#              -DNAMESPACE=<ns> -DDATA_NAME=<array> -DSIZE_NAME=<size constant>
#              -P embed_file.cmake

foreach(required INPUT OUTPUT HEADER NAMESPACE DATA_NAME SIZE_NAME)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "embed_file.cmake: ${required} is not set")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
    message(FATAL_ERROR "embed_file.cmake: ${INPUT} is empty")
endif()

# 16 bytes per line keeps the generated file readable in a diff or debugger.
# CMake's regular expressions have no {n} repetition, so spell the line out.
string(REPEAT "[0-9a-f]" 32 sixteen_bytes)
string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n" hex_lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${hex_lines}")
string(REGEX REPLACE " \n" "\n    " bytes "${bytes}")
string(STRIP "${bytes}" bytes)

get_filename_component(input_name "${INPUT}" NAME)
set(content "// Generated from ${input_name} by embed_file.cmake; do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

const unsigned char ${DATA_NAME}[] = {
    ${bytes}
};
const std::size_t ${SIZE_NAME} = sizeof(${DATA_NAME});

}  // namespace ${NAMESPACE}
")

file(WRITE "${OUTPUT}" "${content}")
