#pragma once
// The operations button of an add-on's page: a plain button when the add-on offers one operation
// (Update aside, which the page's own yellow button offers), else a split menu button whose left
// part runs the first operation and whose drop-down lists the others, the automatic-update
// switch as a checkable "Auto-update" entry. Every press is SigClicked(operation); the switch
// emits 6 when it is checked by the click, 7 when it is unchecked. A list without operations
// leaves the button as it was. GUI thread.

#include <QMap>
#include <QStackedWidget>

#include "apps/appcenter/AppCntrItemStatus.h"

class BorvButton;
class BorvMenuButton;
class QPushButton;

class BorvAppStatusButton : public QStackedWidget
{
    Q_OBJECT
public:
    BorvAppStatusButton(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);
    ~BorvAppStatusButton() override;

    void RetranslateUi();
    void SetCurStatus(APPLICATION app);

    BorvButton *GetPlainButton() const { return m_plain; }
    BorvMenuButton *GetMenuButton() const { return m_menu; }
    // The drop-down entry of an operation (Run, Open, Restore, Stop, Download, Auto-update for 6
    // and 7), or null.
    QPushButton *GetEntry(APPLICATION_OPERATION op) const;
    APPLICATION_OPERATION GetDefaultOp() const { return m_defaultOp; }

signals:
    void SigClicked(APPLICATION_OPERATION Op);

private:
    QMap<APPLICATION, AppCntrItemStatus> &m_statusMap;
    BorvButton *m_plain = nullptr;
    BorvMenuButton *m_menu = nullptr;
    QMap<APPLICATION_OPERATION, QPushButton *> m_entries;
    APPLICATION_OPERATION m_defaultOp = APPLICATION_OPERATION_RUN;
};
