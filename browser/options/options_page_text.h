// What every options page starts with: its explaining text and an etched line below it.
#pragma once

class QString;
class QVBoxLayout;

void AddPageText(QVBoxLayout *layout, const QString &text);
