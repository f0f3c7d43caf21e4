// The toolbar of the browser frame's bands. A press outside its buttons starts moving a
// movable bar; controls placed on it are its children and go with it.
#pragma once

#include <QToolBar>

class CRebarToolbar : public QToolBar {
public:
    explicit CRebarToolbar(QWidget *parent = nullptr);
};
