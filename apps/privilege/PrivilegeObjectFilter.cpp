/*
 * Decides per row whether a privilege table shows it, by tests run from the form's state down to
 * the row's own record and the keyword. FilterAccept gives the answer without side effects; Accept
 * wraps it and signals each rejection.
 */
#include "apps/privilege/PrivilegeObjectFilter.h"

#include "apps/privilege/AuthObject.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "widget/category/GroupItemUtils.h"

PrivilegeObjectFilter::PrivilegeObjectFilter(PrivilegeEditForm *form, int serverId)
    : QObject(nullptr), m_form(form), m_serverId(serverId)
{
}

bool PrivilegeObjectFilter::Accept(const QModelIndex &index)
{
    const bool accepted = FilterAccept(index);
    if (!accepted) {
        emit SigRowFiltered();
    }
    return accepted;
}

bool PrivilegeObjectFilter::FilterAccept(const QModelIndex &index) const
{
    if (!m_form) {
        return true;
    }
    if (index.parent().isValid()) {
        return true;
    }
    // A group row asked about here counts as rejected, so Accept signals for it too.
    if (IsGroupItem(index)) {
        return false;
    }
    if (m_form->IsMasterAllChecked(index)) {
        return false;
    }
    if (m_form->Mode() != FORM_MODE_EDIT && !m_form->IsAnyColumnChecked(index.row())) {
        return false;
    }
    // The record sits in column 0 only, whichever column the index names.
    const AuthObject object(index.sibling(index.row(), 0).data(PRIVILEGE_ROLE_RECORD));
    bool accepted = object.IsVisible(m_form->PrivilegeClass(), m_serverId);
    if (accepted && !m_keyword.isEmpty()) {
        accepted = object.Name().contains(m_keyword, Qt::CaseInsensitive);
    }
    return accepted;
}
