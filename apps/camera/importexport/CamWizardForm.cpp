/*
 * Lays out label and field pairs, one pair per row, and makes the new content widget their Qt
 * parent, so labels created without a parent are owned and deleted with the form.
 */
#include "apps/camera/importexport/CamWizardForm.h"

#include <QGridLayout>
#include <QLabel>

QWidget *MakeCamWizardForm(QWidget *parent, const QList<QPair<QLabel *, QWidget *>> &rows)
{
    auto *content = new QWidget(parent);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    int row = 0;
    for (const auto &pair : rows) {
        pair.first->setParent(content);
        pair.second->setParent(content);
        grid->addWidget(pair.first, row, 0);
        grid->addWidget(pair.second, row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 150);
    grid->setColumnStretch(1, 250);
    grid->setColumnStretch(2, 250);
    // row now equals the number of pairs, so this is the empty row below them: two pairs fill rows
    // 0 and 1, and row 2 takes the spare height.
    grid->setRowStretch(row, 1);
    return content;
}
