#pragma once
// The profile link of a rule row: the row's profile name as a clickable text. A row without a
// profile name has nothing to click. GUI thread only.

#include "widget/itemview/ItemViewTextFnButton.h"

class ProfileButton : public ItemViewTextFnButton
{
    Q_OBJECT
public:
    ProfileButton(ItemViewElement *parent, TextGetter getter) : ItemViewTextFnButton(parent, std::move(getter)) {}

    QRect GetTriggerRect(QSize size, const QModelIndex &index) const override;
};
