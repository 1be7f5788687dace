#pragma once
// STAND-IN: the delete window of the action-rule pages until the shared window of the action
// pages is built (it replaces this file; includers then take apps/actionrule/ActRuleDelWin.h).
// It lists the items 1 to count with check boxes; Save emits SigDelectAction with the ticked
// items' numbers as decimal texts and closes the window, Close only closes it. Deleted when
// closed. GUI thread only.

#include <QList>
#include <QStringList>

#include "widget/BorvWindow.h"

class BorvCheckBox;

class ActRuleDelWin : public BorvWindow
{
    Q_OBJECT
public:
    ActRuleDelWin(int count, const QString &itemWord);

    QList<BorvCheckBox *> GetCheckBoxes() const { return m_boxes; }

signals:
    void SigDelectAction(QStringList strIdxList);

public slots:
    void SlotSave();

private:
    QList<BorvCheckBox *> m_boxes;
};
