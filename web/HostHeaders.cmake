# nlohmann-json for the WebAssembly build. It is header-only, but Debian's
# package config points at /usr/include, and that folder also holds the
# host's C library, which must not shadow Emscripten's. So the package is
# given a config of our own whose include folder holds nlohmann's headers
# and nothing else.
find_path(QUILLMERE_HOST_NLOHMANN_INCLUDE nlohmann/json.hpp
    PATHS /usr/include /usr/local/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    REQUIRED)
set(QUILLMERE_HOST_HEADERS_DIR ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${QUILLMERE_HOST_HEADERS_DIR}/include)
file(CREATE_LINK ${QUILLMERE_HOST_NLOHMANN_INCLUDE}/nlohmann ${QUILLMERE_HOST_HEADERS_DIR}/include/nlohmann SYMBOLIC)
file(WRITE ${QUILLMERE_HOST_HEADERS_DIR}/nlohmann_jsonConfig.cmake
    "add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
    "set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
    "    INTERFACE_INCLUDE_DIRECTORIES ${QUILLMERE_HOST_HEADERS_DIR}/include)\n")
set(nlohmann_json_DIR ${QUILLMERE_HOST_HEADERS_DIR})
