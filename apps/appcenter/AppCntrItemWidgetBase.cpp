/*
 * Draws one add-on as a clickable card and turns clicks on it into signals the window can act on.
 * InitUi builds the labels and the quick button, wires both clicks and fills everything from the
 * record; later refreshes go through UpdateStatus, which rereads the same record. UpdateBtnState
 * hands the record's operations to the button and keeps the operation it settles on, which the
 * next button click reports. The getters read the record at the time of the call, so they follow a
 * reload even before the card is refreshed.
 */
#include "apps/appcenter/AppCntrItemWidgetBase.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOption>

#include "apps/appcenter/AppCntrItemStatus.h"
#include "apps/appcenter/AppCntrItemWidgetBtn.h"
#include "apps/appcenter/AppCntrWidget.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/window/WindowLookups.h"

// Only binds the record; the labels and the button stay null until InitUi has run, and
// UpdateStatus and UpdateBtnState dereference them.
AppCntrItemWidgetBase::AppCntrItemWidgetBase(QWidget *parent, AppCntrItemStatus &record)
    : QPushButton(parent)
    , m_record(record)
{
}

void AppCntrItemWidgetBase::InitUi()
{
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("AppCntrItemName"));
    m_name->setWordWrap(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("AppCntrItemStatus"));
    m_status->setWordWrap(true);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::APPCTNR_APP_ICON_SIZE));
    m_icon->setScaledContents(true);
    m_btn = new AppCntrItemWidgetBtn(this);

    // The cast gives null when the card is not inside an application-centre window; the two
    // signals are then left for others to connect.
    if (auto *window = qobject_cast<AppCntrWidget *>(GetAppWindow(this))) {
        connect(this, &AppCntrItemWidgetBase::SigClicked, window, &AppCntrWidget::SlotOpenDecs);
        connect(this, &AppCntrItemWidgetBase::SigBtnClicked, window, &AppCntrWidget::SlotHandleOp);
    }
    connect(this, &QPushButton::clicked, this, [this]() { emit SigClicked(m_record); });
    // The lambda reads m_curOp when clicked, so it reports the operation of the latest
    // UpdateBtnState, not the one current when the connection was made.
    connect(m_btn, &AppCntrItemWidgetBtn::SigClicked, this,
            [this]() { emit SigBtnClicked(m_record.m_application, m_curOp); });

    UpdateStatus();
}

QString AppCntrItemWidgetBase::ItemStyleSheet()
{
    // One sheet for every card of a group, set on the group's container: a sheet of each card's
    // own would be parsed and polished again for every card of every rebuild.
    static const QString kSheet = [] {
        // Runs on the first call only; the skin's sizes and colours read here stay in the sheet
        // for the rest of the process.
        const Skin *skin = GetSkinInstance();
        const int normal = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
        return QStringLiteral("QLabel#AppCntrItemName{font-size: %1px; color: %2}")
                   .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_BIG))
                   .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)) +
               // The download colour follows the "downloading" property.
               QStringLiteral("QLabel#AppCntrItemStatus{font-size: %1px; color: %2}"
                              "QLabel#AppCntrItemStatus[downloading=\"true\"]{color: %3}")
                   .arg(normal)
                   .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR))
                   .arg(skin->GetString(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::DOWNLOADING_PROG_TEXT_COLOR)) +
               QStringLiteral("QLabel#AppCntrItemDesc{font-size: %1px; color: %2;}")
                   .arg(normal)
                   .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR)) +
               QStringLiteral("AppCntrItemDetailWidget#AppCntrItemBody{background: #EEEEEE; border-top: 1px solid "
                              "#D2D7DC; border-bottom: 1px solid #D2D7DC;}"
                              "AppCntrItemDetailWidget#AppCntrItemBody:hover{background: #DFEBF2;}"
                              "AppCntrItemLiteWidget#AppCntrItemBody{background: #EEEEEE; border: 1px solid #D2D7DC;}"
                              "AppCntrItemLiteWidget#AppCntrItemBody:hover{background: #DFEBF2;}");
    }();
    return kSheet;
}

void AppCntrItemWidgetBase::UpdateStatus()
{
    m_name->setText(StrTable::LoadStr(m_record.m_nameStrId));
    const QString status = m_record.GetStatusStr();
    m_status->setText(status);
    // An unset property reads as false. Attribute selectors are matched when a widget is polished,
    // so a change needs a repolish, and an unchanged value skips that cost.
    if (m_status->property("downloading").toBool() != m_record.m_downloading) {
        m_status->setProperty("downloading", m_record.m_downloading);
        RepolishIfPolished(m_status);
    }
    m_status->setVisible(!status.isEmpty());
    m_icon->setPixmap(QPixmap(m_record.GetSmallIconPath()));
    UpdateBtnState();
}

void AppCntrItemWidgetBase::UpdateBtnState()
{
    // With an empty list the button shows Disable and returns STOP, so m_curOp then asks for a
    // stop.
    m_curOp = m_btn->SetOps(m_record.m_ops);
}

QString AppCntrItemWidgetBase::GetName() const
{
    return StrTable::LoadStr(m_record.m_nameStrId);
}

QString AppCntrItemWidgetBase::GetDesc() const
{
    return m_record.GetDesc(false);
}

APPLICATION AppCntrItemWidgetBase::GetApp() const
{
    return m_record.m_application;
}

bool AppCntrItemWidgetBase::IsInTag(APPLICATION_TAG tag) const
{
    return m_record.m_tags.contains(tag);
}

bool AppCntrItemWidgetBase::IsEnabled() const
{
    return m_record.m_enabled;
}

bool AppCntrItemWidgetBase::IsUpdateAvailable() const
{
    return m_record.UpdateAvailable();
}

void AppCntrItemWidgetBase::EnabledCallback()
{
}

void AppCntrItemWidgetBase::UpdateCallback()
{
}

// Replaces QPushButton's painting entirely: no button frame or text is drawn, just what the style
// sheet gives a plain widget; the child labels paint themselves.
void AppCntrItemWidgetBase::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
