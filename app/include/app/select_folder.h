// The folder browser: runs at once over its owner, starting at the initial folder, and keeps
// the folder chosen (empty after Cancel).
#pragma once

#include <QString>

class QWidget;

class CSelectFolder {
public:
    CSelectFolder(QWidget *owner, const QString &initial_folder, const QString &title);
    virtual ~CSelectFolder() = default;

    QString GetPath() const { return path_; }

private:
    QString path_;
};
