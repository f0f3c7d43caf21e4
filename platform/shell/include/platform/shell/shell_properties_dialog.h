// The properties of one shell item: its name, kind, place, size, time and, for a link, its
// target.
#pragma once

#include "platform/shell/shell_folder.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class ShellPropertiesDialog : public QDialog {
public:
    ShellPropertiesDialog(ShellFolder &folder, const ItemIdList &item, QWidget *parent = nullptr);
};

// "12,345 bytes"; with a shorter size in front from 1 KB on: "1.2 MB (1,234,567 bytes)".
QString SizeText(std::int64_t bytes);
