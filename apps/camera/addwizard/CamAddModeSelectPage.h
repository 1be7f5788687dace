#pragma once
// The first page of both add wizards: Quick Setup or Complete Setup. Built for one wizard
// (CAM_WIZARD_TYPE), it answers that wizard's page ids:
//   single-camera wizard: 1 (server page) on a central-management host, else 2 (quick) or 3 (full)
//   batch wizard:         1 (camera interface page) for Quick Setup; for Complete Setup 2 (server
//                         page) on a central-management host, else 3 (model filter page).
// Leaving it forwards stores "setup_mode" (0 quick, 1 full) and, when the signed-in server is no
// central-management host, "camServerId" 0, then emits SigModeSelected with the stored mode.
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvRadioButton;
class BorvWrapLabel;
class QGridLayout;
class QVBoxLayout;

enum CAM_WIZARD_TYPE : int
{
    CAM_WIZARD_SINGLE = 0,
    CAM_WIZARD_BATCH = 1,
};

class CamAddModeSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CamAddModeSelectPage(const CAM_WIZARD_TYPE &type);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    // 0 when Quick Setup is checked, else 1.
    int GetAddMode() const;
    BorvRadioButton *GetQuickButton() const { return m_quick; }
    BorvRadioButton *GetFullButton() const { return m_full; }

    // The grid of the mode and camera interface pages: a description beside two choices.
    static QWidget *BuildChoiceGrid(QWidget *owner, const QString &description, BorvRadioButton *first,
                                    BorvRadioButton *second, BorvWrapLabel **label);

signals:
    void SigModeSelected(const int &Mode);

private:
    CAM_WIZARD_TYPE m_type;
    BorvWrapLabel *m_label = nullptr;
    BorvRadioButton *m_quick = nullptr;
    BorvRadioButton *m_full = nullptr;
};
