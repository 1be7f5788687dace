#include "widget/window/BorvDialogMsgBox.h"

#include <QBoxLayout>
#include <QCloseEvent>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace BorvDialogMsgBoxFile {

bool IsAnswerable(BORV_BOTTOM_BTN_TYPE buttons)
{
    return buttons == MSG_BTNS_OK || buttons == MSG_BTNS_YES_NO || buttons == MSG_BTNS_CONTINUE_CANCEL ||
           buttons == MSG_BTNS_OK_CANCEL;
}

}  // namespace BorvDialogMsgBoxFile

BorvDialogMsgBox::BorvDialogMsgBox(QWidget *parent, const QString &text, BORV_BOTTOM_BTN_TYPE buttons,
                                   BORV_ICON_TYPE icon)
    : QDialog(parent), m_buttons(buttons)
{
    if (!BorvDialogMsgBoxFile::IsAnswerable(buttons)) {
        // Such a box could never answer an exec() caller: it becomes an OK box.
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Button set [%d] has no answer in a dialog box, shown as OK",
                 static_cast<int>(buttons));
        m_buttons = MSG_BTNS_OK;
    }
    setWindowTitle(StrTable::LoadStr(StrTable::vtry_client_app_name));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    m_box = new BorvMsgWidget(this);
    m_box->setParent(this);
    m_box->SetParam(icon, m_buttons, text, SCREEN_MASK_PRIORITY_NONE);
    m_box->setStyleSheet(QStringLiteral(".BorvMsgWidget { border-width: 0px }"));
    QBoxLayout *layout = GetLayoutWithMargins(m_box, this, QMargins(0, 0, 0, 0), 0);
    Q_UNUSED(layout)
    m_box->RemoveShadowWidget();
    m_box->show();
    m_box->raise();

    switch (m_buttons) {
        case MSG_BTNS_YES_NO:
            connect(m_box, &BorvMsgWidget::SigYesClicked, this,
                    [this] { Answer(&BorvDialogMsgBox::SigYesClicked); });
            connect(m_box, &BorvMsgWidget::SigNoClicked, this, &QDialog::close);
            break;
        case MSG_BTNS_CONTINUE_CANCEL:
            connect(m_box, &BorvMsgWidget::SigContinueClicked, this,
                    [this] { Answer(&BorvDialogMsgBox::SigContinueClicked); });
            connect(m_box, &BorvMsgWidget::SigCancelClicked, this, &QDialog::close);
            break;
        case MSG_BTNS_OK_CANCEL:
            connect(m_box, &BorvMsgWidget::SigOkClicked, this,
                    [this] { Answer(&BorvDialogMsgBox::SigOkClicked); });
            connect(m_box, &BorvMsgWidget::SigCancelClicked, this, &QDialog::close);
            break;
        default:
            connect(m_box, &BorvMsgWidget::SigOkClicked, this, &QDialog::close);
            break;
    }
}

void BorvDialogMsgBox::AddCustomWidget(QWidget *widget, MSG_LAYOUT_POSITION position)
{
    m_box->AddCustomWidget(widget, position);
}

void BorvDialogMsgBox::EmitDefaultCloseSignal()
{
    if (m_answered) {
        return;
    }
    m_answered = true;
    switch (m_buttons) {
        case MSG_BTNS_YES_NO:
            emit SigNoClicked();
            break;
        case MSG_BTNS_CONTINUE_CANCEL:
        case MSG_BTNS_OK_CANCEL:
            emit SigCancelClicked();
            break;
        default:
            emit SigOkClicked();
            break;
    }
}

void BorvDialogMsgBox::CloseWithoutDefaultCloseSignal()
{
    m_answered = true;
    close();
}

BorvMsgWidget *BorvDialogMsgBox::GetMsgWidget() const
{
    return m_box;
}

void BorvDialogMsgBox::reject()
{
    EmitDefaultCloseSignal();
    QDialog::reject();
}

void BorvDialogMsgBox::showEvent(QShowEvent *event)
{
    if (QWidget *owner = parentWidget()) {
        const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        const QSize frame = frameGeometry().size();
        move(origin.x() + owner->width() / 2 - frame.width() / 2,
             origin.y() + owner->height() / 2 - frame.height() / 2);
    }
    QDialog::showEvent(event);
}

void BorvDialogMsgBox::closeEvent(QCloseEvent *event)
{
    EmitDefaultCloseSignal();
    QDialog::closeEvent(event);
}

void BorvDialogMsgBox::Answer(void (BorvDialogMsgBox::*signal)())
{
    if (m_answered) {
        return;
    }
    m_answered = true;
    emit(this->*signal)();
    close();
}
