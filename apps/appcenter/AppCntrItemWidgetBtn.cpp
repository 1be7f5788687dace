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
    m_blue = new BorvBlueButton(this);
    m_yellow = new BorvYellowButton(this);
    m_plain = new BorvButton(this);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    const int minWidth = GetSkinInstance()->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::ITEM_WIDGET_BTN_MIN_W);
    for (QPushButton *button : {static_cast<QPushButton *>(m_blue), static_cast<QPushButton *>(m_yellow),
                                static_cast<QPushButton *>(m_plain)}) {
        button->setMinimumWidth(minWidth);
        button->hide();
        box->addWidget(button);
        connect(button, &QPushButton::clicked, this, &AppCntrItemWidgetBtn::SigClicked);
    }
    setMinimumHeight(AppCntrItemWidgetBtnFile::kMinHeight);
}

APPLICATION_OPERATION AppCntrItemWidgetBtn::SetOps(QList<APPLICATION_OPERATION> ops)
{
    m_blue->hide();
    m_yellow->hide();
    m_plain->hide();
    if (ops.isEmpty()) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "no any supportive operations");
        m_plain->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
        m_plain->show();
        return APPLICATION_OPERATION_STOP;
    }
    const APPLICATION_OPERATION op = ops.first();
    switch (op) {
    case APPLICATION_OPERATION_RUN:
        m_plain->setText(StrTable::LoadStr(StrTable::common_run));
        m_plain->show();
        break;
    case APPLICATION_OPERATION_OPEN:
        m_blue->setText(StrTable::LoadStr(StrTable::vtry_common_common_open));
        m_blue->show();
        break;
    case APPLICATION_OPERATION_UPDATE:
        m_yellow->setText(StrTable::LoadStr(StrTable::addons_update));
        m_yellow->show();
        break;
    case APPLICATION_OPERATION_RESTORE:
        m_plain->setText(StrTable::LoadStr(StrTable::desktop_restore));
        m_plain->show();
        break;
    case APPLICATION_OPERATION_STOP:
        m_plain->setText(StrTable::LoadStr(StrTable::common_stop));
        m_plain->show();
        break;
    case APPLICATION_OPERATION_DOWNLOAD:
        m_plain->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
        m_plain->show();
        break;
    default:
        break;
    }
    return op;
}

QPushButton *AppCntrItemWidgetBtn::GetShownButton() const
{
    for (QPushButton *button : {static_cast<QPushButton *>(m_blue), static_cast<QPushButton *>(m_yellow),
                                static_cast<QPushButton *>(m_plain)}) {
        if (!button->isHidden()) {
            return button;
        }
    }
    return nullptr;
}
