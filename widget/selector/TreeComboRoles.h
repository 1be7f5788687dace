#pragma once
// Item-data roles of the rows of a tree combo box's pop-up list (the retranslation roles are
// those of the kit's combo boxes, BORV_COMBO_ROLE).

#include <Qt>

enum TREE_CMB_ROLE : int
{
    TREE_CMB_ROLE_KEY = Qt::UserRole,               // the row's key (QVariant)
    TREE_CMB_ROLE_COLLAPSED = Qt::UserRole + 1,     // a group header is collapsed (bool)
    TREE_CMB_ROLE_UNDER_HEADER = Qt::UserRole + 2,  // tree mode: a leaf lies under a header
};
