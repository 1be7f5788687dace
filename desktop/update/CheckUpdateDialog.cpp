/*
 * Builds a fixed frame, a content area above a button bar, and leaves what fills them to the
 * controller's states. Showing the dialog enters the querying state; states then call back to swap
 * the page and the buttons.
 */
#include "desktop/update/CheckUpdateDialog.h"

#include <QVBoxLayout>

#include "desktop/update/CheckUpdateController.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"

CheckUpdateDialog::CheckUpdateDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setWindowTitle(StrTable::LoadStr(StrTable::vtry_client_check_updates));
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the dialog, so it must be created on the heap and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    m_controller = new CheckUpdateController(this);

    auto *frame = new QVBoxLayout(this);
    // No bottom margin, so the bar reaches the lower edge; the content is 500 - 20 - 20 = 460
    // wide.
    frame->setContentsMargins(20, 20, 20, 0);
    frame->setSpacing(0);
    m_content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    m_bar = new BorvBottomBar(this);
    frame->addWidget(m_content, 1);
    frame->addWidget(m_bar);
}

void CheckUpdateDialog::showEvent(QShowEvent *event)
{
    m_controller->ChangeState(CheckUpdateController::STATE_QUERYING);
    QDialog::showEvent(event);
}

// Pass a new widget each time: the current page given again would be scheduled for deletion.
// Hiding takes the old page out of the layout at once, while its deletion waits for the event
// loop.
void CheckUpdateDialog::AddToContent(QWidget *widget)
{
    if (!widget) {
        return;
    }
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = widget;
    m_content->layout()->addWidget(widget);
    widget->show();
}

void CheckUpdateDialog::ClearBottomButtons()
{
    m_bar->ClearButtons();
}

void CheckUpdateDialog::AddBottomButton(BOTTOM_BUTTON_ID id)
{
    m_bar->AddRight(id);
}

BorvBaseButton *CheckUpdateDialog::GetBottomButton(BOTTOM_BUTTON_ID id)
{
    return m_bar->GetButton(id);
}
