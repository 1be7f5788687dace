#pragma once
// The cells of a POS device's event table (TransEventConfigTable): a choice of plain text or
// regular expression (column 1, written at once) and the text to match (column 2); the
// triggered-event column is not edited. A regular expression that does not compile is drawn with
// the warning icon and named in its tooltip; its open editor, which covers the icon, is marked
// invalid with the same words and named after the column and the event. GUI thread only.

#include "widget/itemview/BorvTableDelegate.h"

class TransEventConfigDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    explicit TransEventConfigDelegate(QObject *parent = nullptr);
    ~TransEventConfigDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void SetLastEditingRow(int row);
    int GetLastEditingRow() const { return m_lastEditingRow; }
    // Whether the row's text is a regular expression that does not compile.
    static bool IsInvalidExpression(const QModelIndex &index);

public slots:
    void SlotEditorIndexChanged(int Index);
    void SlotEditorTextEdited(const QString &);

private:
    int m_lastEditingRow = -1;
};
