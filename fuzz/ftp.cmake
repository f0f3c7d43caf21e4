# fuzz_ftp_replies: arbitrary bytes as FTP server replies and as LIST output.
tessary_fuzz_target(ftp_replies ${CMAKE_CURRENT_LIST_DIR}/ftp/fuzz_ftp_replies.cpp)
target_link_libraries(fuzz_ftp_replies PRIVATE ftp_engine)

# fuzz_ftp_library: hostile listings through FTP_List, profile files, proxy lists and report
# lines of the FTP library.
find_package(Qt6 REQUIRED COMPONENTS Core)
tessary_fuzz_target(ftp_library ${CMAKE_CURRENT_LIST_DIR}/ftp/fuzz_ftp_library.cpp)
target_link_libraries(fuzz_ftp_library PRIVATE zarnFtp zarnFtp_internal_headers Qt6::Core)
