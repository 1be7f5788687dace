/*
 * Hands floating lists back from their current parent to the guarded owner, singly or for a whole
 * dialog.
 */
#include "widget/selector/TreeComboBoxListWidget.h"

TreeComboBoxListWidget::TreeComboBoxListWidget(QWidget *parent, QWidget *owner)
    : QListWidget(parent), m_owner(owner)
{
}

void TreeComboBoxListWidget::ReparentToComboBox()
{
    if (m_owner) {
        setParent(m_owner);
    }
}

void TreeComboBoxListWidget::ReparentAllToComboBox(QWidget *mainDialog)
{
    if (!mainDialog) {
        return;
    }
    const QList<TreeComboBoxListWidget *> lists =
        mainDialog->findChildren<TreeComboBoxListWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (TreeComboBoxListWidget *list : lists) {
        // Hidden first, so a list whose owner is gone stays behind as a hidden child of
        // mainDialog.
        list->hide();
        list->ReparentToComboBox();
    }
}
