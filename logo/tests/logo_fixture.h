// Logo bitmap files for the tests: pictures written as BMP files, and the fields of a file's
// headers patched in place to make the bitmaps the loader must refuse.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>

QByteArray bmp_file(const QImage &picture);
// A picture of distinct colours in blocks, so that misplaced rows or columns show.
QImage test_picture(int width, int height);
// A 256-colour picture: each column's index is its x, each table entry a colour of its own.
QImage indexed_test_picture(int width, int height);
void put_u32(QByteArray &file, int at, std::uint32_t value);
void put_u16(QByteArray &file, int at, std::uint16_t value);
void write_file(const std::string &path, const QByteArray &bytes);
