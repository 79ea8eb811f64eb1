include(${CMAKE_CURRENT_LIST_DIR}/../HostHeaders.cmake)
kelv_web_host_headers(Boost::headers boost)
set(Boost_FOUND TRUE)
