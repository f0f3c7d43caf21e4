// Starting documents and programs through the desktop, making folders, the sizes and page
// counts of images, image file conversion, and the list of ActiveX controls, which finds none
// on this system. The arguments arrive last script argument first.
#pragma once

#include <string>
#include <vector>

struct Symbol;

// How a document is handed on: the program, its arguments and the folder it runs in. No
// shell ever reads them.
struct ShellCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
};

// The command of a verb on a document: "open" through the desktop's opener (or the program
// itself with the parameters, for an executable file), "print" through the print spooler;
// false for any other verb. The document's folder, when it names one, is the working folder.
bool ShellCommandFor(const std::string &verb, const std::string &document,
                     const std::string &parameters, ShellCommand &command);

Symbol *bi_ShellExecute(Symbol *document);
Symbol *bi_ShellExecuteFile(Symbol *parameters, Symbol *file);
Symbol *bi_mkdir(Symbol *folder);
Symbol *bi_get_num_pages(Symbol *object, Symbol *window);
// The source picture's pixel size into two int variables: of a canvas image or image field of
// an open window, else of the image named by a text or an image container number.
Symbol *bi_w_imagesize(Symbol *height, Symbol *width, Symbol *image, Symbol *window);
// Where a canvas image told "scale yes" is drawn: a frame with the corners as POINT00001 and
// POINT00002; the object itself when it is not scaled.
Symbol *bi_w_image_scale_size(Symbol *object, Symbol *window);
// An image file written anew in the format of the destination's extension.
Symbol *bi_SaveFileToFile(Symbol *options, Symbol *destination, Symbol *source);

// The frame of the registered ActiveX controls: none here.
Symbol *bi_ocx_list();
