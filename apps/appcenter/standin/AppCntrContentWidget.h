#pragma once
// Stand-in for the add-on's content page (screenshots and the status button with its menu):
// until it exists the page shows the add-on's large icon, name, version, status line and
// description with its links, and one button per operation the add-on offers (labelled as the
// operations are; Update as "Update") whose click emits SigTriggerOp. It reads the window's
// record of the add-on set with SetItemStatus on every SlotUpdateAppStatus. Replaced by the
// content page and status button of the application centre. GUI thread.

#include <QMap>
#include <QWidget>

#include "apps/appcenter/AppCntrItemStatus.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

class AppCntrContentWidget : public QWidget
{
    Q_OBJECT
public:
    AppCntrContentWidget(QWidget *parent, QMap<APPLICATION_TAG, AppCntrTag> &tags,
                         QMap<APPLICATION, AppCntrItemStatus> &statusMap);

    void SetItemStatus(APPLICATION app);
    APPLICATION GetApp() const { return m_app; }
    QLabel *GetNameLabel() const { return m_name; }
    QLabel *GetStatusLabel() const { return m_status; }
    QLabel *GetDescLabel() const { return m_desc; }
    QList<QPushButton *> GetOpButtons() const { return m_opButtons; }

signals:
    void SigTriggerOp(APPLICATION App, APPLICATION_OPERATION Op);

public slots:
    void SlotUpdateAppStatus();

private:
    QMap<APPLICATION, AppCntrItemStatus> &m_statusMap;
    APPLICATION m_app = APPLICATION_NONE;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_desc = nullptr;
    QHBoxLayout *m_opRow = nullptr;
    QList<QPushButton *> m_opButtons;
};
