# bench_ftp: 64 MiB uploaded and downloaded through the FTP engine and through libcurl, both
# in this process, to the same system FTP daemon on loopback in the same run.
find_package(CURL REQUIRED)
add_executable(bench_ftp ${CMAKE_CURRENT_LIST_DIR}/ftp/bench_ftp.cpp)
target_include_directories(bench_ftp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_ftp PRIVATE ftp_engine ftp_test_servers CURL::libcurl benchmark::benchmark)
