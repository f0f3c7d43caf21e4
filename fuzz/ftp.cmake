# fuzz_ftp_replies: arbitrary bytes as FTP server replies and as LIST output.
tessary_fuzz_target(ftp_replies ${CMAKE_CURRENT_LIST_DIR}/ftp/fuzz_ftp_replies.cpp)
target_link_libraries(fuzz_ftp_replies PRIVATE ftp_engine)
