#pragma once
// Turns a table column into in-place text fields: a click (release) on a cell opens a
// validating line edit of the handler's validation type with the cell's value
// (BORV_ROLE_EDIT_VALUE); an invalid or conflicting cell (BORV_ROLE_INVALID, BORV_ROLE_CONFLICT)
// opens it illegal, with the cell's tooltip as the reason. Committing a changed value writes it
// back and emits SigDataModified once; an unchanged one emits nothing. Painting: the value in a
// box, red-bordered on invalid and conflicting cells, grey-bordered on the hover row and selected
// rows, without a box otherwise; an elided value is recorded in full for the tooltip. Tooltips
// of invalid or conflicting cells show red (the table's "Legal" property). GUI thread only.

#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/DelegateHandlerBase.h"

class DelegateHandlerLineEdit : public DelegateHandlerBase
{
    Q_OBJECT
public:
    DelegateHandlerLineEdit(QObject *parent, LineEditVType type);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) override;
    bool setEditorData(QWidget *editor, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    void AfterRender(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                     int hoverRow, BorvTable *table) const override;
    bool HasEditor() const override;

signals:
    void SigDataModified(int Row, int Column);

private:
    LineEditVType m_type;
};
