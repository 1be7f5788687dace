#pragma once
// STAND-IN: the controller of mounted recordings, least form: only the hand-over to the list
// when a mounted set is chosen (SetRecListFilter: the list's filter takes the set as its source,
// not kept, and the list tab is shown). Replaced by the mount controller of recording storage and
// mounted recordings (its browser of mounted sets), which keeps this name, constructor and
// SetRecListFilter. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QVariant>

class BorvTabWidget;
class RecListWidget;
class QWidget;

class RecMountController : public QObject
{
    Q_OBJECT
public:
    RecMountController(QWidget *window, RecListWidget *list, BorvTabWidget *tabs);

    void SetRecListFilter(const QVariant &source);

private:
    QPointer<RecListWidget> m_list;
    QPointer<BorvTabWidget> m_tabs;
};
