/*
 * Builds the common frame of a two-row dialog and fetches the list of shared folders for its
 * folder box. A subclass first calls MakeFolderBox and InitFrame, then LoadFolderSource. The reply
 * arrives in LoadFolderSourceDone, which fills the box and hands the folders to TakeShares.
 * StartRequest and EndRequest bracket a request by masking the window and then releasing it.
 */
#include "apps/joystick/JoystickConfigFileWindow.h"

#include <QGridLayout>

#include <json/json.h>

#include "apps/joystick/JoystickConfigReplies.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "apps/joystick/JoystickShareBox.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"

namespace JoystickConfigFileWindowFile {

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::JOYSTICK, key);
}

}  // namespace JoystickConfigFileWindowFile

JoystickConfigFileWindow::JoystickConfigFileWindow(JoystickSettingWidget *settingWidget, int sharePriv)
    : m_settingWidget(settingWidget), m_sharePriv(sharePriv)
{
    // Closing deletes the object, so the window must be created with new, and holders need a
    // guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose, true);
}

JoystickConfigFileWindow::~JoystickConfigFileWindow()
{
    // The id is above 0 only while the folder request is out, because LoadFolderSourceDone resets
    // it. Aborting here keeps a pending request from outliving the window.
    if (m_folderReq > 0) {
        AbortReq(m_folderReq);
    }
}

// Must run before LoadFolderSource, whose reply handler uses m_folderBox without a null test.
BorvComboBox *JoystickConfigFileWindow::MakeFolderBox(const QString &objectName)
{
    m_folderBox = new BorvComboBox(GetContent());
    m_folderBox->setObjectName(objectName);
    m_folderBox->setCurrentIndex(-1);
    m_folderBox->SetInvalidIndex(-1, true);
    return m_folderBox;
}

void JoystickConfigFileWindow::InitFrame(QWidget *label0, QWidget *field0, QWidget *label1, QWidget *field1)
{
    using namespace JoystickConfigFileWindowFile;
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WIZARD_SZ));
    auto *grid = new QGridLayout(GetContent());
    grid->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WIZARD_MARGIN));
    grid->setSpacing(Geometry(SKIN_JOYSTICK::WIZARD_SPACING));
    grid->setColumnMinimumWidth(0, Geometry(SKIN_JOYSTICK::WIZARD_COL_0_W));
    grid->setColumnMinimumWidth(1, Geometry(SKIN_JOYSTICK::WIZARD_COL_1_W));
    grid->addWidget(label0, 0, 0);
    grid->addWidget(field0, 0, 1);
    grid->addWidget(label1, 1, 0);
    grid->addWidget(field1, 1, 1);
    // The empty third row takes the spare height, which keeps the two field rows together at the
    // top.
    grid->setRowStretch(2, 1);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_FINISH);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // The button is looked up after AddRightBtn has added it. Finish gets no connection here.
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
}

void JoystickConfigFileWindow::StartRequest()
{
    SlotMask(true);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
}

void JoystickConfigFileWindow::EndRequest()
{
    SlotUnmask();
    SlotClearStatus();
}

void JoystickConfigFileWindow::LoadFolderSource()
{
    // Masking comes before sending, so the user cannot start anything else in the window while the
    // reply is awaited.
    StartRequest();
    Json::Value params(Json::objectValue);
    params["sharePriv"] = m_sharePriv;
    m_folderReq =
        SendWebApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("List"), 1, 0, params,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickConfigFileWindow>(
                       this, &JoystickConfigFileWindow::LoadFolderSourceDone)));
}

void JoystickConfigFileWindow::LoadFolderSourceDone(bool blSuccess, const Json::Value &jsonResp,
                                                    const Json::Value &, QSharedPointer<Destructible>)
{
    // Reset first, so the destructor does not try to abort a request that has already answered.
    m_folderReq = 0;
    // Has to come before ShowFailure: clearing the status afterwards would wipe the warning just
    // shown.
    EndRequest();
    if (!blSuccess) {
        ShowFailure(jsonResp);
        return;
    }
    QList<QVariantMap> shares;
    // Fails only when the reply lacks the array. An empty array passes, and TakeShares then
    // receives an empty list.
    if (!JoystickConfigReplies::ReadShares(jsonResp, shares)) {
        return;
    }
    // Fill runs while the arguments are evaluated, so the box already holds the folders when
    // TakeShares starts; its result becomes publicIndex.
    TakeShares(shares, JoystickShareBox::Fill(m_folderBox, shares));
    m_folderBox->SetLegal(true);
}

void JoystickConfigFileWindow::ShowFailure(const Json::Value &reply)
{
    // The server's reason in the bottom bar; the window stays for another try.
    SlotShowWarning(GetErrorMsg(reply));
}
