/*
 * Flips a cell's check state through the model and only then emits SigToggled, so a slot that
 * reads the index finds the new value.
 */
#include "apps/ipspeaker/IpSpeakerCheckBoxDelegateHelper.h"

#include <QAbstractItemModel>

#include "widget/itemview/BorvItemRoles.h"

void IpSpeakerCheckBoxDelegateHelper::ToggleMessage(QAbstractItemModel *model, const QModelIndex &index)
{
    if (!model || index.data(BORV_ROLE_CELL_DISABLED).toBool()) {
        return;
    }
    const bool checked = index.data(GetOperateRole()).toBool();
    if (m_noUncheckByClick && checked) {
        return;
    }
    model->setData(index, !checked, GetOperateRole());
    emit SigToggled(index);
}
