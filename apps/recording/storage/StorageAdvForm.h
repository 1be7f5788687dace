#pragma once
// The advanced form of a recording folder: whether the folder is encrypted, and the key of a
// folder to be encrypted (typed twice). Serves the add-storage wizard (create) and the folder
// editor (edit). Enable rules: creating, or editing a folder that is not encrypted, the key
// fields are editable while the check box is on; an encrypted, unmounted folder (encType 1)
// shows the box on and locked, its fields locked; an encrypted, mounted one (encType 2) shows
// the box on and its fields locked whatever the box says (its key cannot be changed here).
// IsLegal() asks for a key only when one may be typed; Export writes "blEncryption" and
// "encPasswd" (the controller sends the key only inside the encrypted block). The revertable
// group holds the check box, the key and its confirmation. GUI thread only.

#include <QWidget>

#include <json/forwards.h>

#include "apps/recording/storage/FolderSetting.h"
#include "apps/recording/storage/StorageInfoForm.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvInfoIcon;
class BorvLineEdit;
class StorageFormHelper;

class StorageAdvForm : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    StorageAdvForm(STORAGE_INFO_FORM_TYPE type, const FolderSetting &folder, QWidget *parent,
                   StorageFormHelper *helper);

    bool IsLegal();
    void Export(Json::Value &params) const;

    BorvCheckBox *GetEncryptCheck() const { return m_encrypt; }
    BorvLineEdit *GetKeyEdit() const { return m_key; }
    BorvLineEdit *GetConfirmEdit() const { return m_confirm; }
    StorageFormHelper *GetHelper() const { return m_helper; }

private:
    void InitUi();
    void InitContent();
    void SlotEncryptToggled(bool on);

    STORAGE_INFO_FORM_TYPE m_type;
    FolderSetting m_folder;
    StorageFormHelper *m_helper;
    BorvCheckBox *m_encrypt = nullptr;
    BorvInfoIcon *m_info = nullptr;
    BorvLineEdit *m_key = nullptr;
    BorvLineEdit *m_confirm = nullptr;
};
