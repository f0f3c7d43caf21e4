// The list model of a pane: its rows are the pane's records in display order; the model holds
// no text of its own, every column text is read from the record when it is drawn.
#pragma once

#include <QAbstractTableModel>

class CFtpFileList;

class FtpFileModel : public QAbstractTableModel {
public:
    explicit FtpFileModel(CFtpFileList *pane);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The end of an in-place edit: the pane renames; the row shows the record's name after.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The pane changed its rows: all of them, one appended, one taken out, one changed.
    void rowsReplaced();
    void beginAppend(int row);
    void endAppend();
    void beginRemove(int row);
    void endRemove();
    void rowChanged(int row);

private:
    CFtpFileList *pane_;
};
