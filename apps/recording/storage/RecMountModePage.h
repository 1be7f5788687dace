#pragma once
// The first page of the remote storage wizard: use a remote folder the server has already
// mounted (next page 1) or mount a new one over CIFS (next page 2).

#include "apps/recording/storage/FolderCreateModeSelector.h"
#include "widget/button/BorvRadioButton.h"

class RecMountModePage : public FolderCreateModeSelector
{
    Q_OBJECT
public:
    explicit RecMountModePage(QWidget *parent = nullptr)
        : FolderCreateModeSelector(parent, StrTable::camera_camera_model_selection,
                                   StrTable::rec_storage_use_mounted,
                                   StrTable::rec_storage_mount_remote_folder)
    {
    }

    bool IsSelectMounted() const { return GetExistingRadio()->isChecked(); }
    BorvRadioButton *GetMountedButton() const { return GetExistingRadio(); }
    BorvRadioButton *GetRemoteButton() const { return GetNewRadio(); }
};
