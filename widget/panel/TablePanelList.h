#pragma once
// A scrolling stack of table panels (the sections of an information page), from the top, in
// the kit's scroll area with its floating bar and fade masks. Selecting a row in one panel
// clears the selection of every other panel. GUI thread only.

#include <QList>
#include <QPointer>
#include <QStringList>

#include "widget/scroll/BorvScrollArea.h"

class QVBoxLayout;
class TablePanel;

class TablePanelList : public BorvScrollArea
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
