// The program's side of the generator for its tests: the exports the program does not have
// yet, recording what the generator asked of them. Pictures of the page are painted by the
// canvas's own painter and written as PNG, JPEG or, through the GIF writer plug-in, GIF.
#pragma once

#include "htmlgen/host_exports.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What HtmlImageID and the rectangle exports answer for one image record.
struct TestImageData {
    std::uint32_t property = 0;
    std::uint32_t key_colour = 0xFF00;
    HostRect shown{};
    HostRect opaque{};
};

// What the fill exports answer for one fill.
struct TestFillData {
    int kind = 0;
    int angle = 0;
    std::string export_name;
    bool page_specific = false;
};

// One SaveWindowImage call: its file, options, whether the window showed its objects, and
// the size of the picture written.
struct TestRender {
    std::string file;
    SaveWindowImageOptions options;
    bool objects_shown = true;
    int width = 0, height = 0;
};

struct TestHost {
    // One line per call: the export's name and its main argument.
    std::vector<std::string> calls;
    // The view's client size that HtmlGetViewClientRect answers.
    int view_width = 800;
    int view_height = 600;
    std::map<const CPV2_Image *, TestImageData> images;
    std::map<const CTextureObject *, TestFillData> fills;
    std::vector<TestRender> renders;
    // SaveWindowImage answers "no" (and writes nothing) while this is false.
    bool renders_succeed = true;
    // The window commands and object messages the generator sent, in order, as "window
    // <command>" and "<object's x>,<y> <message>"; each is carried out by the canvas's own
    // verbs on the window in memory.
    std::vector<std::string> scene_messages;

    void reset();
};

TestHost &test_host();
// The window's page as the canvas view paints it.
QImage paint_test_page(CPR_WIN *window);
