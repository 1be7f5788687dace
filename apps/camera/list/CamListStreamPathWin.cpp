#include "apps/camera/list/CamListStreamPathWin.h"

#include <QHBoxLayout>

#include <json/json.h>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/StreamPathPage.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace CamListStreamPathWinFile {

const char kMjpeg[] = "MJPEG";
const char kMxpeg[] = "MXPEG";

}  // namespace CamListStreamPathWinFile

CamListStreamPathWin::CamListStreamPathWin(const QModelIndex &index)
    : m_camId(index.data(CAM_ROLE_ID).toInt())
    , m_multicast(index.data(CAM_ROLE_MULTICAST).toBool())
    , m_camName(index.data(CAM_ROLE_NAME).toString())
    , m_videoFormat(index.data(CAM_ROLE_VIDEO_CODEC).toString())
    , m_pathData(new Json::Value)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
    LoadStreamPath();
    m_camInfo = new CamInfo(this);
    connect(m_camInfo, &CamInfo::SigCamInfoRefresh, this, &CamListStreamPathWin::SlotCamInfoRefresh);
    m_camInfo->SetCamId(m_camId);
    m_camInfo->Refresh(false);
}

CamListStreamPathWin::~CamListStreamPathWin()
{
    if (m_pathReqId > 0) {
        AbortReq(m_pathReqId);
    }
}

void CamListStreamPathWin::InitUi()
{
    using namespace CamListStreamPathWinFile;
    Skin *skin = GetSkinInstance();
    const bool http = m_videoFormat == QLatin1String(kMjpeg) || m_videoFormat == QLatin1String(kMxpeg);
    int height = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_STREAM_PATH_WIN_H);
    if (!http) {
        const int area = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_STREAM_PATH_CONTENT_AREA_H);
        height += m_multicast ? 2 * area : area;
    }
    setFixedSize(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_STREAM_PATH_WIN_W), height);
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::rtsp_stream_path), m_camName));

    m_page = new StreamPathPage(GetContent());
    m_page->SetDesc(StrTable::LoadStr(StrTable::camera_stream_url_desc));

    auto *row = new QWidget(m_page);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    auto *label = new BorvWrapLabel(row);
    label->setText(StrTable::LoadStr(StrTable::rtsp_path_valid_time));
    label->setMinimumWidth(200);
    m_duration = new BorvComboBox(row);
    m_duration->setFixedWidth(200);
    m_duration->addItem(StrTable::LoadStr(StrTable::rtsp_path_timeout_one_hour), PATH_TIMEOUT_ONE_HOUR);
    m_duration->addItem(StrTable::LoadStr(StrTable::action_rule_forever), PATH_TIMEOUT_FOREVER);
    rowLayout->addWidget(label);
    rowLayout->addWidget(m_duration);
    rowLayout->addStretch();
    m_page->AddWidgetToTitleArea(row);

    AddContent(m_page);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &CamListStreamPathWin::SlotConfirmClose);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &CamListStreamPathWin::SlotConfirmClose);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &CamListStreamPathWin::SlotSaveDuration);
    connect(m_page, &ShareLinkPageBase::SigTextCopyDone, this,
            [this] { SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_copied_to_clipboard), 5000); });
}

void CamListStreamPathWin::LoadStreamPath()
{
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["cameraIds"] = QString::number(m_camId).toStdString();
    m_pathReqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetStmUrlPath"), 8, 0, params,
                             QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CamListStreamPathWin>(
                                 this, &CamListStreamPathWin::LoadStramPathDataBack)),
                             nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CamListStreamPathWin::Unmask()
{
    SlotUnmask();
    SlotClearStatus();
}

void CamListStreamPathWin::LoadStramPathDataBack(bool ok, const Json::Value &data, const Json::Value &,
                                                 QSharedPointer<Destructible>)
{
    using namespace CamListStreamPathWinFile;
    m_pathReqId = 0;
    const Json::Value &paths = data.isObject() ? data["pathInfos"] : Json::Value::nullSingleton();
    if (!ok || !paths.isArray() || paths.empty()) {
        // The reply itself is not logged: its addresses carry access tokens.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "No stream path of camera [%d]", m_camId);
        Unmask();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    m_pathsLoaded = true;
    *m_pathData = data;
    (*m_pathData)["blMulticast"] = m_multicast;
    (*m_pathData)["blMjpeg"] = m_videoFormat == QLatin1String(kMjpeg);
    (*m_pathData)["blMxpeg"] = m_videoFormat == QLatin1String(kMxpeg);
    TryFillPage();
}

void CamListStreamPathWin::SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg)
{
    if (!blSuccess) {
        Unmask();
        BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    m_detailsLoaded = true;
    TryFillPage();
}

void CamListStreamPathWin::TryFillPage()
{
    if (!m_pathsLoaded || !m_detailsLoaded) {
        return;
    }
    m_duration->SelectByData(m_camInfo->GetCamLiveviewInfo().rtspPathTimeout, -1);
    m_duration->CommitChange();
    m_page->SetupTextContent(*m_pathData);
    Unmask();
}

void CamListStreamPathWin::SlotSaveDuration()
{
    if (!m_duration->IsDirty()) {
        close();
        return;
    }
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    params["id"] = m_camId;
    params["rtspPathTimeout"] = m_duration->GetCurrentData().toInt();
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("Save"), 9, 0, params,
               QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<CamListStreamPathWin>(this, &CamListStreamPathWin::SaveDoneBack)),
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CamListStreamPathWin::SaveDoneBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    Unmask();
    if (!ok) {
        // A failure is never reported as applied: without the server's error object the
        // generic failure text stands for it, and the window stays with the user's choice.
        const Json::Value &error = data.isObject() ? data["error"] : Json::Value::nullSingleton();
        const QString text =
            error.isObject()
                ? StrTable::LoadStr(GetErrorStrId(static_cast<VTRY_WEBAPI_ERR_CODE>(JsonIn(error, "code", 0))))
                : StrTable::LoadStr(WebApiErrorUtils::GenericStrId());
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Saving the stream path validity of camera [%d] failed", m_camId);
        BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    SlotShowStatus(STATUS_SUCCESS_APPLIED);
    close();
}

void CamListStreamPathWin::SlotConfirmClose()
{
    if (!m_duration->IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
