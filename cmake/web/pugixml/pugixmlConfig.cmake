# Debian ships pugixml for the host only (headers and an x86 library, no sources), so the wasm
# build has no XML reader: web/Web.cmake swaps the XML record files for a stand-in that says so.
if(NOT TARGET pugixml)
  add_library(pugixml INTERFACE IMPORTED GLOBAL)
endif()
set(pugixml_FOUND TRUE)
