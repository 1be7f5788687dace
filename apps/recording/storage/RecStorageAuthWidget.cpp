/*
 * Asks for a password and has the server confirm it. Submit and Return both lead to SlotAuth,
 * which masks the window and sends the request; AuthCallBack lifts the mask and either reports
 * success and closes or marks the field. m_reqId ties them together: it is above zero while an
 * answer is awaited, and the destructor uses it to give up a pending request.
 */
#include "apps/recording/storage/RecStorageAuthWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <json/json.h>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWordWrapLabel.h"

RecStorageAuthWidget::RecStorageAuthWidget(int crvId) : m_crvId(crvId)
{
    const Skin *skin = GetSkinInstance();
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::rec_storage_enter_password));
    // Sizes, margins and widths come from the skin, so a change of layout belongs there.
    setFixedSize(skin->GetSize(SKIN_MODULE::RECORDING, SKIN_RECORDING::STORAGE_AUTH_WIDGET_SIZE));
    auto *content = new QWidget(GetContent());
    content->setContentsMargins(skin->GetMargins(SKIN_MODULE::RECORDING, SKIN_RECORDING::SIDE_MARGINS));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignLeft);
    auto *text = new BorvElideLabel(StrTable::LoadStr(StrTable::rec_storage_auth_desc), content);
    text->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new BorvWordWrapLabel(content);
    label->SetText(LoadStrColon(StrTable::vtry_common_password));
    label->setFixedWidth(skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::STORAGE_AUTH_LABEL_PASSWORD_WIDTH));
    // No check is attached to the field, because the server alone judges the password.
    m_password = new BorvLineEdit(content, VTYPE_NONE, true, 0);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setFixedWidth(skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::STORAGE_AUTH_EDIT_PASSWORD_WIDTH));
    row->addWidget(label);
    row->addWidget(m_password);
    row->addStretch(1);
    column->addWidget(text);
    column->addLayout(row);
    column->addStretch(1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_SUBMIT);
    connect(GetButton(BOTTOM_BTN_SUBMIT), &QAbstractButton::clicked, this, &RecStorageAuthWidget::SlotAuth);
    connect(m_password, &QLineEdit::returnPressed, this, &RecStorageAuthWidget::SlotAuth);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    // The title bar's close button only emits a signal in this window class, so it is connected to
    // close() like Cancel.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // The user can type at once, without clicking into the field.
    m_password->setFocus();
}

RecStorageAuthWidget::~RecStorageAuthWidget()
{
    // The callback is bound to this window, so a request still under way is given up before the
    // window is gone.
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

// The server asked is the one given to the constructor, since the password is confirmed where the
// folder lives.
void RecStorageAuthWidget::SlotAuth()
{
    SlotShowStatus(STATUS_LOADING);
    SlotMask(false);
    Json::Value params(Json::objectValue);
    params["password"] = m_password->text().toStdString();
    // Return pressed again before the answer would leave two requests running. The earlier one is
    // aborted, so a single answer decides.
    if (m_reqId > 0)
        AbortReq(m_reqId);
    // The list {"password"} names the parameter to be encrypted. It must match the key set above,
    // or the password would travel in the clear.
    m_reqId = SendWebApi(QStringLiteral("BORV.Core.User.PasswordConfirm"), QStringLiteral("auth"), 1, m_crvId, params,
                         {},
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecStorageAuthWidget>(
                             this, &RecStorageAuthWidget::AuthCallBack)),
                         {"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void RecStorageAuthWidget::AuthCallBack(bool success, const Json::Value &, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // The request is finished. With the id at zero, neither the next try nor the destructor aborts
    // it.
    m_reqId = 0;
    SlotClearStatus();
    SlotUnmask();
    if (success) {
        // Emitted before close(), so receivers run while the window still exists. The signal is
        // not sent on failure.
        emit SigAuthSuccess(true);
        close();
        return;
    }
    // The password refused: said beside the field, which takes the focus, and in the status line.
    const QString refusal = StrTable::LoadStr(StrTable::vtry_common_err_pass);
    // Any failure is reported as a wrong password, because the reply's data is not looked at. The
    // window stays open with the text as typed.
    m_password->SetStatus(false, refusal, false);
    BorvInvalidField::Reveal(m_password);
    SlotShowWarning(refusal, 0);
}
