#pragma once
// One titled block of label/value rows (a section of an information page): a panel whose
// content is a table of three columns, an empty spacer, the bold titles and the contents.
//
// Contract: the rows are added once, when the panel is first shown, and only when the title
// list and the content list have the same length (else nothing is added and an error is
// logged); showing the panel again adds nothing. Selecting a row emits SigSelected(). GUI
// thread only.

#include <QStringList>

#include "widget/panel/BorvPanel.h"

class BorvFitContentHeightTable;
class QStandardItemModel;

class TablePanel : public BorvPanel
{
    Q_OBJECT
public:
    TablePanel(QWidget *parent, const QString &title, const QStringList &titles, const QStringList &contents);

    void AddRow(const QString &title, const QString &content);
    void UpdateContent();
    void ClearSelection();
    BorvFitContentHeightTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    bool IsFilled() const { return m_filled; }

signals:
    void SigSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();

    bool m_filled = false;
    QStandardItemModel *m_model = nullptr;
    BorvFitContentHeightTable *m_table = nullptr;
    QString m_title;
    QStringList m_titles;
    QStringList m_contents;
};
