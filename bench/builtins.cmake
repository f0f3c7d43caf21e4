# bench_selection_order: "reorder by rows" and "raise top" on 10,000 selected boxes against
# std::stable_sort of the same rectangles by the same key.
add_executable(bench_selection_order ${CMAKE_CURRENT_LIST_DIR}/builtins/bench_selection_order.cpp)
target_include_directories(bench_selection_order PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_selection_order PRIVATE builtins benchmark::benchmark)
# bench_builtins_listing: "mr_ls" of a folder of 100,000 files against `ls -f` of it, which
# gives the same names, one a line, unsorted.
find_program(BUILTINS_BENCH_LS ls REQUIRED)
add_executable(bench_builtins_listing ${CMAKE_CURRENT_LIST_DIR}/builtins/bench_listing.cpp)
target_include_directories(bench_builtins_listing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_builtins_listing PRIVATE BUILTINS_BENCH_LS="${BUILTINS_BENCH_LS}")
target_link_libraries(bench_builtins_listing PRIVATE builtins test_support benchmark::benchmark)
# bench_browser_list: the browser list over 2,000 desktop entries against `grep -l WebBrowser`
# of the same files.
find_program(BUILTINS_BENCH_GREP grep REQUIRED)
add_executable(bench_browser_list ${CMAKE_CURRENT_LIST_DIR}/builtins/bench_browser_list.cpp)
target_include_directories(bench_browser_list PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_browser_list PRIVATE BUILTINS_BENCH_GREP="${BUILTINS_BENCH_GREP}")
target_link_libraries(bench_browser_list PRIVATE builtins test_support benchmark::benchmark)
# bench_thumbnails: "meroCreateThumbnail" of 20 JPEGs of 6000 x 4000 into 160 x 120 against
# MagickCore's read (with the JPEG size hint), ThumbnailImage and write of them and against
# libvips' thumbnail; "meroEnumFonts" against the toolkit's bare family list.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BUILTINS_MAGICKCORE IMPORTED_TARGET MagickCore)
pkg_check_modules(BUILTINS_VIPS IMPORTED_TARGET vips)
if(BUILTINS_MAGICKCORE_FOUND AND BUILTINS_VIPS_FOUND)
    add_executable(bench_thumbnails ${CMAKE_CURRENT_LIST_DIR}/builtins/bench_thumbnails.cpp)
    target_include_directories(bench_thumbnails PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_thumbnails PRIVATE program_root builtins test_support
        PkgConfig::BUILTINS_MAGICKCORE PkgConfig::BUILTINS_VIPS benchmark::benchmark)
    add_dependencies(bench_thumbnails zarnImg)
else()
    message(STATUS "bench_thumbnails needs libmagickcore-6.q16-dev and libvips-dev")
endif()
# bench_ftp_builtins: "ftp_put" and "ftp_get" of a 64 MiB file through the FTP library on one
# connection against the curl program moving the same file, on the same pyftpdlib on loopback.
find_program(BUILTINS_BENCH_CURL curl REQUIRED)
add_executable(bench_ftp_builtins ${CMAKE_CURRENT_LIST_DIR}/builtins/bench_ftp_builtins.cpp)
target_include_directories(bench_ftp_builtins PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_ftp_builtins PRIVATE FTP_BENCH_CURL="${BUILTINS_BENCH_CURL}")
target_link_libraries(bench_ftp_builtins PRIVATE builtins ftp_test_servers benchmark::benchmark)
add_dependencies(bench_ftp_builtins zarnFtp)
