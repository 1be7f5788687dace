#include "apps/recording/CommentEditWindow.h"

#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"

CommentEditWindow::CommentEditWindow(QWidget *, const QString &comment) : m_addMode(comment.isEmpty())
{
    SetTitle(StrTable::LoadStr(m_addMode ? StrTable::event_add_description_title
                                         : StrTable::event_edit_description_title));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_TAG_BUTTON, SKIN_BORV_TAG_BUTTON::WINDOW_SIZE));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_caption = new BorvElideLabel(
        QStringLiteral("<b>%1</b>").arg(StrTable::LoadStr(StrTable::vtry_notification_msg_content)), content);
    m_caption->setTextFormat(Qt::RichText);
    m_text = new BorvTextEdit(content, TEXT_VTYPE_NONE, true, 0);
    m_text->setPlainText(comment);
    m_text->CommitChange();
    layout->addWidget(m_caption);
    layout->addWidget(m_text);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_SAVE);
    if (m_addMode) {
        GetButton(BOTTOM_BTN_SAVE)->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    }
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, [this] {
        emit SigSave(m_text->toPlainText());
        close();
    });
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &CommentEditWindow::SlotClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &CommentEditWindow::SlotClose);
}

void CommentEditWindow::SlotClose()
{
    if (m_addMode || !m_text->IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
