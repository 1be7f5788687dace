#include "apps/appcenter/ClientDownloadMsgBox.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWrapLabel.h"

ClientDownloadMsgBox::ClientDownloadMsgBox()
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::appcenter_dl_select_version));
    auto *content = new QWidget(this);
    content->setMinimumWidth(420);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *text = new BorvWrapLabel(content);
    text->setText(StrTable::LoadStr(StrTable::appcenter_dl_select_version_hint));
    m_32 = new BorvRadioButton(StrTable::LoadStr(StrTable::appcenter_dl_32_bits), content);
    m_64 = new BorvRadioButton(StrTable::LoadStr(StrTable::appcenter_dl_64_bits), content);
    m_32->setChecked(true);
    column->addWidget(text);
    column->addWidget(m_32);
    column->addWidget(m_64);
    AddContent(content);
    AddStretch();
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_SELECT);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_SELECT), &QAbstractButton::clicked, this, &ClientDownloadMsgBox::SlotDownload);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // As wide as the content asks and as tall as the wrapped question needs: the question shows
    // whole.
    KeepContentWhole();
}

void ClientDownloadMsgBox::SlotDownload()
{
    emit SigDownload(m_32->isChecked());
    close();
}
