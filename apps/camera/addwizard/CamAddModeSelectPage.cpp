#include "apps/camera/addwizard/CamAddModeSelectPage.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "desktop/CmsUtil.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWrapLabel.h"

CamAddModeSelectPage::CamAddModeSelectPage(const CAM_WIZARD_TYPE &type) : m_type(type)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_model_selection));
    m_quick = new BorvRadioButton(StrTable::LoadStr(StrTable::camera_camera_one_step));
    m_full = new BorvRadioButton(StrTable::LoadStr(StrTable::camera_camera_wizard));
    m_quick->setObjectName(QStringLiteral("quickSetup"));
    m_full->setObjectName(QStringLiteral("completeSetup"));
    SetPageContent(BuildChoiceGrid(
        this, QStringLiteral("%1:").arg(StrTable::LoadStr(StrTable::camera_camera_new_desc)), m_quick, m_full, &m_label));
}

QWidget *CamAddModeSelectPage::BuildChoiceGrid(QWidget *owner, const QString &description, BorvRadioButton *first,
                                               BorvRadioButton *second, BorvWrapLabel **label)
{
    auto *content = new QWidget(owner);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *gridWidget = new QWidget(content);
    auto *grid = new QGridLayout(gridWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    const Skin *skin = GetSkinInstance();
    const int labelStretch =
        skin ? skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_WIZARD_PAGE_GRID_LABEL_STRETCH) : 1;
    const int editStretch = skin ? skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_WIZARD_PAGE_GRID_EDIT_STRETCH) : 1;
    const int spaceStretch =
        skin ? skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_WIZARD_PAGE_GRID_SPACE_STRETCH) : 1;
    grid->setColumnStretch(0, labelStretch);
    grid->setColumnStretch(1, editStretch);
    grid->setColumnStretch(2, spaceStretch);

    auto *text = new BorvWrapLabel(description, gridWidget);
    const int total = labelStretch + editStretch + spaceStretch;
    if (total > 0)
        text->EnableAutoWrap(gridWidget, static_cast<float>(labelStretch) / static_cast<float>(total));
    text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(text, 0, 0, 2, 1, Qt::AlignTop);
    first->setParent(gridWidget);
    second->setParent(gridWidget);
    grid->addWidget(first, 0, 1);
    grid->addWidget(second, 1, 1);
    first->setChecked(true);
    for (QWidget *widget : {static_cast<QWidget *>(gridWidget), static_cast<QWidget *>(first),
                            static_cast<QWidget *>(second)})
        widget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    column->addWidget(gridWidget);
    column->addStretch();
    if (label)
        *label = text;
    return content;
}

int CamAddModeSelectPage::GetAddMode() const
{
    return m_quick->isChecked() ? 0 : 1;
}

int CamAddModeSelectPage::NextId()
{
    switch (m_type) {
        case CAM_WIZARD_SINGLE:
            if (CmsUtil::IsCmsHost())
                return 1;
            return m_quick->isChecked() ? 2 : 3;
        case CAM_WIZARD_BATCH:
            if (m_quick->isChecked())
                return 1;
            return CmsUtil::IsCmsHost() ? 2 : 3;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled wizard type = '%d', next page returns last id",
             static_cast<int>(m_type));
    return -1;
}

WIZARD_VALIDATE_RESULT CamAddModeSelectPage::ValidatePage()
{
    if (!m_quick->isChecked() && !m_full->isChecked()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unreachable: one of the radio button should be checked");
        return VALIDATE_INVALID;
    }
    emit SigFieldChanged(QStringLiteral("setup_mode"), GetAddMode());
    if (!CmsUtil::IsCmsHost())
        emit SigFieldChanged(QStringLiteral("camServerId"), 0);
    emit SigModeSelected(Field(QStringLiteral("setup_mode")).toInt());
    return VALIDATE_PASS;
}
