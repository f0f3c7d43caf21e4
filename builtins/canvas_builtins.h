// The built-ins that act on a window's canvas as a whole: repainting round an object, removing,
// restoring, moving and describing the objects of one canvas object, summing named values,
// the rubber-band area, text and font measures, pasting the object clipboard, and the image
// and drawing built-ins that only check their arguments. The arguments arrive last script
// argument first.
#pragma once

struct Symbol;

Symbol *bi_w_put_object(Symbol *object, Symbol *window);
Symbol *bi_w_canvas_delete(Symbol *source, Symbol *window);
Symbol *bi_w_canvas_undelete(Symbol *source, Symbol *window);
Symbol *bi_w_canvas_move(Symbol *dy, Symbol *dx, Symbol *source, Symbol *window);
Symbol *bi_w_canvas_get(Symbol *order, Symbol *variable, Symbol *window);
Symbol *bi_w_sum(Symbol *name, Symbol *window);
Symbol *bi_w_set_area(Symbol *object, Symbol *window);
Symbol *bi_w_def_font_size(Symbol *height, Symbol *width, Symbol *window);
Symbol *bi_w_text_size(Symbol *height, Symbol *width, Symbol *spec, Symbol *text);
Symbol *bi_w_paste(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_paste_multi(Symbol *direction, Symbol *gap, Symbol *count, Symbol *window);
// Its first script argument is not used: the table gives it three, the check needs two.
Symbol *bi_w_putimage_rect(Symbol *rectangle, Symbol *file, Symbol *unused);

// Image and drawing built-ins kept for old scripts (canvas_image_stubs.cpp).
Symbol *bi_w_putobject(Symbol *b, Symbol *a, Symbol *any, Symbol *window);
Symbol *bi_w_locate(Symbol *any2, Symbol *any, Symbol *window);
Symbol *bi_w_text_pos(Symbol *b, Symbol *a, Symbol *window);
Symbol *bi_w_putstr(Symbol *b, Symbol *a, Symbol *value, Symbol *window);
Symbol *bi_w_reverse(Symbol *any, Symbol *window);
Symbol *bi_w_highlight(Symbol *any, Symbol *window);
Symbol *bi_w_put_image(Symbol *y, Symbol *x, Symbol *name, Symbol *window);
Symbol *bi_w_clip(Symbol *object, Symbol *window);
Symbol *bi_w_erase_clip(Symbol *window);
Symbol *bi_w_save_image(Symbol *file, Symbol *window);
Symbol *bi_w_is_font(Symbol *name, Symbol *window);
Symbol *bi_w_set_image_type(Symbol *type);
Symbol *bi_w_image_dither(Symbol *flag);
Symbol *bi_w_image_dither_rgb(Symbol *blue, Symbol *green, Symbol *red);
Symbol *bi_w_jpeg_quality(Symbol *quality);
