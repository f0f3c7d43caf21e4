// The options pages' messages: texts of the browser's string table with their "%d" filled in
// order, shown in a message box captioned with the program's name.
#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

class QWidget;

QString OptionsMessageText(std::uint32_t id, std::initializer_list<int> numbers = {});
int ShowOptionsMessage(QWidget *page, std::uint32_t id, std::uint32_t type,
                       std::initializer_list<int> numbers = {});
// The framework's own message for a number field that holds none.
void ShowNotANumber(QWidget *page);
