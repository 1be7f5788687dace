/*
 * Lets the user edit one percentage, checks it against fixed bounds and sends it to the server.
 * The constructor builds the form and connects its signals; leaving the field marks it good or
 * bad, and Save repeats that check before it sends. m_reqId ties the steps together: it holds the
 * id of the open request, 0 means none, and both a new save and the destructor abort one that is
 * still open. The answer closes the window, and the caller learns of a saved value through the
 * signal.
 */
#include "apps/notification/NotifySettingsWarnPercent.h"

#include <QGridLayout>

#include <json/json.h>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifySettingsWarnPercentFile {

// Both bounds are allowed values: the checks refuse less than 1 and more than 99, so 1 and 99
// themselves pass.
constexpr int kMin = 1;
constexpr int kMax = 99;

}  // namespace NotifySettingsWarnPercentFile

NotifySettingsWarnPercent::NotifySettingsWarnPercent(const QString &eventName, int percent)
    : m_eventName(eventName), m_percent(percent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
}

NotifySettingsWarnPercent::~NotifySettingsWarnPercent()
{
    // The request's callback was built on this object, so an open request is aborted before the
    // object goes.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
}

void NotifySettingsWarnPercent::InitUi()
{
    using namespace NotifySettingsWarnPercentFile;
    setFixedSize(500, 200);
    SetTitle(StrTable::LoadStr(StrTable::notification_warn_title));
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    const int widths[] = {30, 170, 50, 30};
    for (int column = 0; column < 4; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    // Column 4 and row 2 hold no widget of their own; they take up the spare width and height.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(2, 1);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_desc = new BorvElideLabel(StrTable::LoadStr(StrTable::notification_warn_desc), content);
    m_desc->setWordWrap(true);
    m_name = new BorvElideLabel(LoadStrColon(StrTable::notification_warn_free_space), content);
    m_field = new BorvLineEdit(content, VTYPE_NUMBER, false, 0);
    m_field->setFixedWidth(50);
    m_field->SetIntRange(kMin, kMax, false);
    m_field->SetKbdType(KBD_TYPE_DIGITS);
    m_field->setText(QString::number(m_percent));
    // Makes the starting text the clean state, so that SlotSave() can tell by IsDirty() whether
    // the user changed it.
    m_field->CommitChange();
    m_unit = new BorvElideLabel(QStringLiteral("%"), content);
    grid->addWidget(m_desc, 0, 0, 1, -1);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_field, 1, 2);
    grid->addWidget(m_unit, 1, 3);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &NotifySettingsWarnPercent::SlotSave);
    connect(m_field, &QLineEdit::editingFinished, this, &NotifySettingsWarnPercent::SlotValidateEditPercent);
}

void NotifySettingsWarnPercent::SlotValidateEditPercent()
{
    using namespace NotifySettingsWarnPercentFile;
    // An empty field keeps the status it had, which is why SlotSave() tests for empty text itself.
    if (m_field->text().isEmpty()) {
        return;
    }
    // Text that is no number gives 0 from toInt() and so falls below the minimum.
    const int value = m_field->text().toInt();
    if (value < kMin) {
        m_field->SetStatus(false,
                           StrTable::LoadStr(StrTable::notification_warn_min)
                               .replace(QLatin1String("{0}"), QString::number(kMin)),
                           false);
    } else if (value > kMax) {
        m_field->SetStatus(false,
                           StrTable::LoadStr(StrTable::notification_warn_max)
                               .replace(QLatin1String("{0}"), QString::number(kMax)),
                           false);
    } else {
        m_field->SetStatus(true, QString(), false);
    }
}

void NotifySettingsWarnPercent::SlotSave()
{
    using namespace NotifySettingsWarnPercentFile;
    if (!m_field->IsDirty()) {
        close();
        return;
    }
    // Runs the field check again on the current text before IsLegal() is asked below.
    SlotValidateEditPercent();
    const int value = m_field->text().toInt();
    // Out of range, empty or no number: refused before anything is sent.
    if (!m_field->IsLegal() || m_field->text().isEmpty() || value < kMin || value > kMax) {
        BorvMsgWidget::ShowMsgBox(this,
                                  StrTable::LoadStr(StrTable::notification_warn_range)
                                      .replace(QLatin1String("{0}"), QString::number(kMin))
                                      .replace(QLatin1String("{1}"), QString::number(kMax)),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    SlotShowStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    params["warn_percent"] = QString::number(value).toStdString();
    params["warn_type"] = m_eventName.toUtf8().toStdString();
    // An older save is aborted before its id is overwritten; afterwards nothing here could abort
    // it, the destructor included.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Free-space threshold save");
    m_reqId = SendWebApi(
        QStringLiteral("BORV.Core.Notification.Advance.WarningPercentage"), QStringLiteral("set"), 1,
        GetAppCrvId(this), params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsWarnPercent>(
            this, &NotifySettingsWarnPercent::SaveCallback)));
}

void NotifySettingsWarnPercent::SaveCallback(bool success, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    // The request is over. The id is cleared before close(), because WA_DeleteOnClose leads to the
    // destructor, which aborts a nonzero id.
    m_reqId = 0;
    SlotClearStatus();
    if (success) {
        emit SigUpdateWarnPercent(m_field->text().toInt());
    } else {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Free-space threshold save failed");
    }
    close();
}
