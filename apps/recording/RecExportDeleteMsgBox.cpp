#include "apps/recording/RecExportDeleteMsgBox.h"

#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWrapLabel.h"

RecExportDeleteMsgBox::RecExportDeleteMsgBox()
{
    setAttribute(Qt::WA_DeleteOnClose);
    const Skin *skin = GetSkinInstance();
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    if (QLayout *body = GetBody()->layout()) {
        body->setContentsMargins(skin->GetMargins(SKIN_MODULE::RECORDING, SKIN_RECORDING::SIDE_MARGINS));
    }
    auto *content = new QWidget(GetContent());
    content->setMinimumWidth(skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::DELETE_MSG_WIDTH));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_text = new BorvWrapLabel(content, BorvWrapLabel::POLICY_FULL_WIDTH);
    m_text->setWordWrap(true);
    m_text->setText(StrTable::LoadStr(StrTable::event_achieving_export_confirm_del));
    layout->addWidget(m_text);
    // One parent: the two exclude each other without a group.
    m_deleteFiles = new BorvRadioButton(StrTable::LoadStr(StrTable::event_achieving_export_del_file), content);
    m_keepFiles = new BorvRadioButton(StrTable::LoadStr(StrTable::event_achieving_export_keep_file), content);
    m_deleteFiles->setChecked(true);
    layout->addWidget(m_deleteFiles);
    layout->addWidget(m_keepFiles);
    layout->addSpacing(skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::MSG_BOX_BOTTOM_SPACING));
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &RecExportDeleteMsgBox::SlotDeleteConfirmed);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    resize(sizeHint());
}

void RecExportDeleteMsgBox::SlotDeleteConfirmed()
{
    emit SigDeleteOption(m_deleteFiles->isChecked() ? 1 : 0);
    close();
}
