include(${CMAKE_CURRENT_LIST_DIR}/../HostHeaders.cmake)
kelv_web_host_headers(nlohmann_json::nlohmann_json nlohmann)
# No <filesystem> in the wasm libc++.
set_property(TARGET nlohmann_json::nlohmann_json PROPERTY INTERFACE_COMPILE_DEFINITIONS
             JSON_HAS_FILESYSTEM=0 JSON_HAS_EXPERIMENTAL_FILESYSTEM=0)
set(nlohmann_json_FOUND TRUE)
