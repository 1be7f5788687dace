#pragma once
// One row for BorvTreeComboBox::AddItemList: its text, key, whether it can be chosen (false
// makes a group header in tree mode) and whether it is enabled.

#include <QString>
#include <QVariant>

struct TreeCmbItem
{
    QString text;
    QVariant key;
    bool selectable = true;
    bool enabled = true;
};
