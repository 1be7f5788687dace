/*
 * Shows at most one of three buttons for an add-on's first operation and tells the caller which
 * operation a click stands for. SetOps hides what is there, makes the button it needs through
 * Blue, Yellow or Plain, sets its label and shows it. AddButton gives a new button its place in
 * the column and forwards its click to SigClicked, which carries no operation: the caller keeps
 * SetOps' result for that.
 */
#include "apps/appcenter/AppCntrItemWidgetBtn.h"

#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvYellowButton.h"

namespace AppCntrItemWidgetBtnFile {
constexpr int kMinHeight = 40;
}

AppCntrItemWidgetBtn::AppCntrItemWidgetBtn(QWidget *parent)
    : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    setMinimumHeight(AppCntrItemWidgetBtnFile::kMinHeight);
}

void AppCntrItemWidgetBtn::AddButton(QPushButton *button)
{
    button->setMinimumWidth(GetSkinInstance()->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::ITEM_WIDGET_BTN_MIN_W));
    button->hide();
    // In the column in the order blue, yellow, plain, whichever were made first.
    int index = 0;
    // The caller stores the new button in its member before AddButton runs, so the loop meets it
    // and stops there. With blue and plain made and yellow new, blue raises index to 1, yellow
    // ends the loop, and it goes in between them.
    for (QPushButton *before : {static_cast<QPushButton *>(m_blue), static_cast<QPushButton *>(m_yellow),
                                static_cast<QPushButton *>(m_plain)}) {
        if (before == button)
            break;
        index += before ? 1 : 0;
    }
    static_cast<QVBoxLayout *>(layout())->insertWidget(index, button);
    connect(button, &QPushButton::clicked, this, &AppCntrItemWidgetBtn::SigClicked);
}

BorvBlueButton *AppCntrItemWidgetBtn::Blue()
{
    if (!m_blue) {
        m_blue = new BorvBlueButton(this);
        AddButton(m_blue);
    }
    return m_blue;
}

BorvYellowButton *AppCntrItemWidgetBtn::Yellow()
{
    if (!m_yellow) {
        m_yellow = new BorvYellowButton(this);
        AddButton(m_yellow);
    }
    return m_yellow;
}

BorvButton *AppCntrItemWidgetBtn::Plain()
{
    if (!m_plain) {
        m_plain = new BorvButton(this);
        AddButton(m_plain);
    }
    return m_plain;
}

APPLICATION_OPERATION AppCntrItemWidgetBtn::SetOps(QList<APPLICATION_OPERATION> ops)
{
    for (QPushButton *button : {static_cast<QPushButton *>(m_blue), static_cast<QPushButton *>(m_yellow),
                                static_cast<QPushButton *>(m_plain)}) {
        if (button)
            button->hide();
    }
    // No operation still gives a button that can be clicked: it reads Disable and the caller gets
    // STOP to run.
    if (ops.isEmpty()) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "no any supportive operations");
        Plain()->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
        m_plain->show();
        return APPLICATION_OPERATION_STOP;
    }
    const APPLICATION_OPERATION op = ops.first();
    switch (op) {
    case APPLICATION_OPERATION_RUN:
        Plain()->setText(StrTable::LoadStr(StrTable::common_run));
        m_plain->show();
        break;
    case APPLICATION_OPERATION_OPEN:
        Blue()->setText(StrTable::LoadStr(StrTable::vtry_common_common_open));
        m_blue->show();
        break;
    case APPLICATION_OPERATION_UPDATE:
        Yellow()->setText(StrTable::LoadStr(StrTable::addons_update));
        m_yellow->show();
        break;
    case APPLICATION_OPERATION_RESTORE:
        Plain()->setText(StrTable::LoadStr(StrTable::desktop_restore));
        m_plain->show();
        break;
    case APPLICATION_OPERATION_STOP:
        Plain()->setText(StrTable::LoadStr(StrTable::common_stop));
        m_plain->show();
        break;
    case APPLICATION_OPERATION_DOWNLOAD:
        Plain()->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
        m_plain->show();
        break;
    // The two automatic-update switches land here: nothing is shown, but the operation is still
    // returned.
    default:
        break;
    }
    return op;
}

QPushButton *AppCntrItemWidgetBtn::GetShownButton() const
{
    for (QPushButton *button : {static_cast<QPushButton *>(m_blue), static_cast<QPushButton *>(m_yellow),
                                static_cast<QPushButton *>(m_plain)}) {
        // isHidden tells whether this button itself was hidden; isVisible would also be false
        // while a parent is not on screen yet.
        if (button && !button->isHidden()) {
            return button;
        }
    }
    return nullptr;
}
