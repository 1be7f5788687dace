#pragma once
// A scrolling stack of table panels (the sections of an information page), from the top. Selecting
// a row in one panel clears the selection of every other panel. GUI thread only.

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>

class QVBoxLayout;
class TablePanel;

class TablePanelList : public QScrollArea
{
    Q_OBJECT
public:
    explicit TablePanelList(QWidget *parent = nullptr);

    // Adds a panel below those already there.
    TablePanel *AddTable(const QString &title, const QStringList &titles, const QStringList &contents);
    QList<TablePanel *> GetTables() const;

public slots:
    void SlotTableSelected();

private:
    void Init();

    QVBoxLayout *m_layout = nullptr;
    QList<QPointer<TablePanel>> m_tables;
};
