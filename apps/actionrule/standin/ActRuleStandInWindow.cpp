/*
 * Sets up the note and the Close button shared by the wizard and the editor; the button and the
 * window's own close signal both end in QWidget::close, which also deletes the window.
 */
#include "apps/actionrule/standin/ActRuleStandInWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"

ActRuleStandInWindow::ActRuleStandInWindow(const QString &title, const Json::Value &listData)
    : m_listData(listData)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(title);
    setMinimumSize(560, 260);
    m_note = new QLabel(StrTable::LoadStr(StrTable::action_rule_editor_unavailable), GetContent());
    m_note->setWordWrap(true);
    // Plain text keeps markup characters in the note from being read as rich text.
    m_note->setTextFormat(Qt::PlainText);
    m_note->setAlignment(Qt::AlignCenter);
    GetContentLayout()->addWidget(m_note);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}
