# Written by the include-face tool: the test folders, and one probe per face
# (folder, a target of it, one of its private headers).
set(TESSARY_TEST_FOLDERS
    app/tests
    bench
    browser/tests
    builtins/tests
    calc/chart/tests
    calc/tests
    canvas/editing/tests
    canvas/tests
    dataio/tests
    effects/tests
    engine/tests
    fields/tests
    filters/tests
    flash/tests
    ftp/tests
    fuzz
    launchers/frontdoor/tests
    htmlgen/tests
    imaging/controls/tests
    imaging/export/tests
    imaging/tests
    platform/base/tests
    platform/gui/tests
    platform/media/tests
    platform/shell/tests
    program/tests
    text/html_host/tests
    text/tests
    timer/tests
    util/tests)
set(TESSARY_FACE_PROBES
    app app_shell app/printing/print_texts.h
    builtins builtins builtins/dialogs/common_dialog_builtins.h
    calc calc calc/frame/calc_view_maker.h
    calc/chart calc_chart calc/chart/chart_pie.h
    canvas canvas canvas/editing/area_tools.h
    effects zarnEffects effects/hsl.h
    engine engine engine/compiler/codegen.h
    fields fields fields/caption_step.h
    filters/gif_in zarnGif_in filters/gif_in/gif_lzw.h
    filters/gif_out zarnGif_out filters/gif_out/gif_lzw_encoder.h
    filters/jpg_in zarnJpg_in filters/jpg_in/jpeg_decoder.h
    filters/png_in zarnPng_in filters/png_in/png_record.h
    filters/png_out zarnPng_out filters/png_out/filter_choice.h
    filters/sfw_in zarnSfw_in filters/sfw_in/sfw_record.h
    flash swf_engine flash/swf/actions.h
    ftp ftp_engine ftp/client/client_dialog.h
    htmlgen htmls_text htmlgen/attributes.h
    imaging zarnImg imaging/bitmaps/bitmap_loading.h
    imaging/controls image_controls imaging/controls/picture_placement.h
    platform/gui platform_gui platform/gui/control_kinds.h
    platform/media platform_media platform/media/qt_camera_device.h
    text text text/glyph_mask.h
    text/html_host html_host text/html_host/ambient_dispatch.h
    platform/shell platform_shell platform/shell/file_system_folder.h
    timer timer timer/caller_memory.h)
