#pragma once
// Data roles of a row of the chosen-camera list (SelectedCamListWidget): the picker fills them,
// SelectedCamListViewDelegate paints them and CamGroupCamSelectWidget::GetSelectedCamList reads
// them back. Display is the camera name, foreground its colour, size hint (0, 29).

#include <Qt>

enum SELECTED_CAM_ROLE : int
{
    SELECTED_CAM_ROLE_CAM_ID = Qt::UserRole + 1,         // camera id on the host server
    SELECTED_CAM_ROLE_ID_ON_REC = Qt::UserRole + 2,      // camera id on its recording server
    SELECTED_CAM_ROLE_CRV_ID = Qt::UserRole + 3,         // server id
    SELECTED_CAM_ROLE_CRV_NAME = Qt::UserRole + 4,       // server name
    SELECTED_CAM_ROLE_SORT_VALUE = Qt::UserRole + 5,     // sort value (empty unless a derived picker sets one)
};
