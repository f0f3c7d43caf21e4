# bench_ftp: 64 MiB uploaded and downloaded through the FTP engine and through libcurl, both
# in this process, to the same system FTP daemon on loopback in the same run.
find_package(CURL REQUIRED)
add_executable(bench_ftp ${CMAKE_CURRENT_LIST_DIR}/ftp/bench_ftp.cpp)
target_include_directories(bench_ftp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_ftp PRIVATE ftp_engine ftp_test_servers CURL::libcurl benchmark::benchmark)

# bench_ftp_list: FTP_List of a folder of 20,000 files against the curl program's listing of it.
find_program(FTP_BENCH_CURL curl REQUIRED)
add_executable(bench_ftp_list ${CMAKE_CURRENT_LIST_DIR}/ftp/bench_ftp_list.cpp)
target_include_directories(bench_ftp_list PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_ftp_list PRIVATE FTP_BENCH_CURL="${FTP_BENCH_CURL}")
target_link_libraries(bench_ftp_list PRIVATE zarnFtp zarnFtp_internal_headers ftp_test_servers
    benchmark::benchmark)

# bench_ftp_panes: a local pane's sorted listing against QDir's, and a server pane's folder-tree
# download against wget --mirror, from the same vsftpd on loopback.
find_program(FTP_BENCH_WGET wget REQUIRED)
add_executable(bench_ftp_panes ${CMAKE_CURRENT_LIST_DIR}/ftp/bench_ftp_panes.cpp)
target_include_directories(bench_ftp_panes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_ftp_panes PRIVATE FTP_BENCH_WGET="${FTP_BENCH_WGET}"
    QT_NO_KEYWORDS)
target_link_libraries(bench_ftp_panes PRIVATE zarnFtp zarnFtp_internal_headers ftp_test_servers
    Qt6::Widgets benchmark::benchmark)

# bench_ftp_client: a 64 MiB download through the open client window (progress, log and message
# pump on) against the curl program fetching the same file from the same vsftpd.
add_executable(bench_ftp_client ${CMAKE_CURRENT_LIST_DIR}/ftp/bench_ftp_client.cpp)
target_include_directories(bench_ftp_client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_ftp_client PRIVATE FTP_BENCH_CURL="${FTP_BENCH_CURL}"
    QT_NO_KEYWORDS)
target_link_libraries(bench_ftp_client PRIVATE zarnFtp zarnFtp_internal_headers ftp_test_servers
    platform_gui Qt6::Widgets benchmark::benchmark)
