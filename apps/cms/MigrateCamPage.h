#pragma once
// The first page of the camera migration wizard: the cameras to move, picked in the two-list
// camera picker (all servers). Next needs at least one camera. GUI thread only.

#include <QList>

#include "store/BorvDevInfo.h"
#include "widget/window/BorvWizardPage.h"

class CamGroupCamSelectWidget;

class MigrateCamPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit MigrateCamPage(QWidget *parent);

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    QList<BorvDevInfo> GetSelectedCamList() const;
    CamGroupCamSelectWidget *GetPicker() const { return m_picker; }

private:
    CamGroupCamSelectWidget *m_picker = nullptr;
};
