# bench_browser_render: the thumbnails that handlers make against the tools users know: the first
# page of PDF files and EPS pages at the 144-pixel thumbnail size against pdftoppm -scale-to 144
# and gs -sDEVICE=png16m, the first frame of clips against ffmpeg -frames:v 1, and camera raw
# previews against the same work on LibRaw's own interface and libjpeg.
find_package(PkgConfig REQUIRED)
find_package(JPEG REQUIRED)
# The libraries alone: the package's -fopenmp is for LibRaw's own build (see browser/).
pkg_check_modules(BENCH_RENDER_LIBRAW REQUIRED libraw_r)
add_executable(bench_browser_render ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_render.cpp)
target_include_directories(bench_browser_render PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_render PRIVATE browser test_support benchmark::benchmark
    JPEG::JPEG ${BENCH_RENDER_LIBRAW_LINK_LIBRARIES})
