#pragma once
// The row filter of a privilege table (PrivilegeEditForm), installed in its group filter model.
// An object row passes when its master row ("all cameras" and so on) is not fully granted,
// when (outside edit mode) it has a granted privilege, when its class and server show it
// (AuthObject::IsVisible) and when its name holds the keyword, whatever the case. Group rows
// are shown by the group model's own rules. Every rejected row emits SigRowFiltered, which the
// form takes, queued, to check for its empty state. GUI thread only.

#include <QObject>
#include <QString>

#include "widget/itemview/BorvGroupCustomFilter.h"

class PrivilegeEditForm;

class PrivilegeObjectFilter : public QObject, public BorvGroupCustomFilter
{
    Q_OBJECT
public:
    PrivilegeObjectFilter(PrivilegeEditForm *form, int serverId);

    bool Accept(const QModelIndex &index) override;
    bool FilterAccept(const QModelIndex &index) const;

    QString Keyword() const { return m_keyword; }
    void SetKeyword(const QString &keyword) { m_keyword = keyword; }
    // The form going away: every row passes from then on.
    void DetachForm() { m_form = nullptr; }

signals:
    void SigRowFiltered();

private:
    PrivilegeEditForm *m_form;
    QString m_keyword;
    int m_serverId;
};
