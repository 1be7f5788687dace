/*
 * Opens or reuses a window per camera, loads that camera's record and builds the port tabs from
 * it. A new window gets its camera through SetCamData before FetchCamInfo starts the refresh; the
 * reply arrives in SlotCamInfoRefresh, which packs the record into a one-row model so that
 * UpdateTab reads it through the same roles as a camera-list row. The pages save on request from
 * SlotSave and report back through SlotSetStatusWidget, which drives the bottom bar and the mask.
 * The static window list, kept by the constructor and destructor, is what lets a second request
 * find the open window.
 */
#include "apps/io_port/CamDigitalIoApp.h"

#include <QChildEvent>
#include <QCursor>
#include <QLabel>
#include <QStandardItem>
#include <QStandardItemModel>

#include <json/json.h>

#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"

namespace CamDigitalIoAppFile {

// The camera-list roles of the description UpdateTab reads that have no name of their own.
constexpr int kRoleMultiDI = CAM_ROLE_DI_NUM + 1;    // 299
// These are offsets from named roles, so renumbering those moves them too: with CAM_ROLE_DO_NUM at
// 300, 300 + 1 gives 301 and 300 + 2 gives 302.
constexpr int kRoleSetDICap = CAM_ROLE_DO_NUM + 1;   // 301
constexpr int kRoleSetDOCap = CAM_ROLE_DO_NUM + 2;   // 302
// Only a camera of this device type has its door button and door lock ids passed to the pages.
constexpr int kIntercomDeviceType = 128;
constexpr int kWidth = 680;
constexpr int kHeight = 540;

// Gives an empty string when there is no skin, which as a style sheet sets no rule. A skin size of
// 13 gives "QLabel{font-size: 13px;}".
QString LabelRule()
{
    const Skin *skin = GetSkinInstance();
    return skin ? QStringLiteral("QLabel{font-size: %1px;}")
                      .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))
                : QString();
}

}  // namespace CamDigitalIoAppFile

using namespace CamDigitalIoAppFile;

// The list does not own its windows; an entry is valid only because the destructor takes it out.
QList<CamDigitalIoApp *> CamDigitalIoApp::m_IoAppList;

CamDigitalIoApp::CamDigitalIoApp(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_IO_PORT, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(kWidth, kHeight);
    // Every label of this window reads at the skin's normal size, the title and the loading
    // mask's text too (the application sheet gives those larger ones). The pages' labels have
    // that size from the application sheet already, so the rule goes to the header's labels and to each
    // part added to the window once it is built (childEvent): set on the window it restyled
    // every widget the frame had made and gave every later one a sheet to read.
    if (BorvWindowHeader *header = GetHeader()) {
        const QString rule = CamDigitalIoAppFile::LabelRule();
        for (QLabel *label : header->findChildren<QLabel *>()) {
            label->setStyleSheet(rule);
        }
    }
    // Fixed size, never maximised, never restored at the next sign-in.
    ClearWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE);
    // The connections below dereference the pages and the bottom bar, so these must exist first.
    InitUi();
    m_camInfo = new CamInfo(this);
    connect(m_diPage, &DIEdit::SigSetStatusWidget, this, &CamDigitalIoApp::SlotSetStatusWidget);
    connect(m_doPage, &DOEdit::SigSetStatusWidget, this, &CamDigitalIoApp::SlotSetStatusWidget);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &CamDigitalIoApp::SlotCheckClose);
    // The header's close button takes the same route as the Close button in the bar.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &CamDigitalIoApp::SlotCheckClose);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &CamDigitalIoApp::SlotSave);
    connect(m_camInfo, &CamInfo::SigCamInfoBeforeRefresh, this, &CamDigitalIoApp::SlotCamInfoBeforeRefresh);
    connect(m_camInfo, &CamInfo::SigCamInfoRefresh, this, &CamDigitalIoApp::SlotCamInfoRefresh);
    m_IoAppList.append(this);
    // Set last, so that the tabs, pages and bar made above pass through childEvent without getting
    // a sheet.
    m_built = true;
}

CamDigitalIoApp::~CamDigitalIoApp()
{
    // Without this, GetIoApp would read m_camId through a dangling pointer.
    m_IoAppList.removeAll(this);
}

void CamDigitalIoApp::childEvent(QChildEvent *event)
{
    // A part the frame adds later (its masks, made when the window is first masked) takes the
    // label rule as it is added, before anything reads its fonts.
    if (m_built && event->type() == QEvent::ChildAdded && event->child()->isWidgetType()) {
        // Qt can send ChildAdded while the child is still being constructed, so it may be treated
        // as a QWidget here but not yet as its own class. A sheet the child sets on itself later
        // replaces this one.
        static_cast<QWidget *>(event->child())->setStyleSheet(LabelRule());
    }
    BorvAppWindow::childEvent(event);
}

// Makes both pages but adds neither as a tab: they stay hidden until UpdateTab knows the port
// counts, and their own InitUI waits until the first time they are needed.
void CamDigitalIoApp::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(true);
    AddContent(m_tabs);
    m_diPage = new DIEdit(m_tabs->GetPageParent());
    m_diPage->hide();
    m_doPage = new DOEdit(m_tabs->GetPageParent());
    m_doPage->hide();
    m_bottomBar = new BorvBottomBar(GetContent());
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    AddContent(m_bottomBar);
}

// For an open window only the tab is used; camName is ignored and the title stays. Returns null
// when there is no window manager or no window could be made. Show does not wait for the camera
// record, so a new window can appear before its tabs.
CamDigitalIoApp *CamDigitalIoApp::OpenIoApp(QWidget *anchor, int camId, const QString &camName, DEVICE_IO_TAB tab)
{
    CamDigitalIoApp *window = GetIoApp(camId);
    if (window) {
        window->SetDefTab(tab);
    } else {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        if (!windows) {
            return nullptr;
        }
        MainDialogBase *main = GetMainDialog();
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        // The cast gives null both for a failed creation and for a window of another class, so one
        // check covers both.
        window = qobject_cast<CamDigitalIoApp *>(windows->CreateApp(screen, APP_IO_PORT, 0, anchor));
        if (!window) {
            return nullptr;
        }
        window->SetCamData(camName, camId, tab);
        window->FetchCamInfo();
    }
    window->Show(nullptr);
    return window;
}

// DEVICE_IO_TAB_FIRST matches no page in SetDefTab, so a window that is already open keeps its
// current tab.
CamDigitalIoApp *CamDigitalIoApp::OpenIoApp(QWidget *anchor, const QModelIndex &index)
{
    return OpenIoApp(anchor, index.data(CAM_ROLE_ID).toInt(), index.data(CAM_ROLE_NAME).toString(),
                     DEVICE_IO_TAB_FIRST);
}

CamDigitalIoApp *CamDigitalIoApp::GetIoApp(int camId)
{
    // qAsConst keeps the loop from detaching the implicitly shared list.
    for (CamDigitalIoApp *window : qAsConst(m_IoAppList)) {
        if (window->m_camId == camId) {
            return window;
        }
    }
    return nullptr;
}

void CamDigitalIoApp::SetCamData(const QString &camName, int camId, DEVICE_IO_TAB tab)
{
    m_camId = camId;
    // Kept until the record arrives, because no tab exists yet to switch to; UpdateTab applies it
    // at its end.
    m_defTab = tab;
    m_camInfo->SetCamId(camId);
    const QString title = StrTable::LoadStr(StrTable::camera_io_port) + QStringLiteral(" - ") + camName;
    SetTitle(title);
    SetIconTooltip(title);
}

void CamDigitalIoApp::FetchCamInfo()
{
    m_camInfo->SetCamId(m_camId);
    m_camInfo->Refresh(false);
}

void CamDigitalIoApp::SetDefTab(DEVICE_IO_TAB tab)
{
    QWidget *page = tab == DEVICE_IO_TAB_DI ? static_cast<QWidget *>(m_diPage)
                    : tab == DEVICE_IO_TAB_DO ? static_cast<QWidget *>(m_doPage)
                                              : nullptr;
    // A page without ports is not in the tab widget, so asking for outputs on a camera with inputs
    // only leaves the selection as it is.
    if (page && m_tabs->indexOf(page) >= 0) {
        m_tabs->SetCurrentWidget(page);
    }
}

// Can run again after each refresh, so it starts from no tabs and builds a page's widgets only
// once. A role the row does not carry reads as 0 or false, which means no tab for a missing count.
void CamDigitalIoApp::UpdateTab(const QModelIndex &index)
{
    const int camIdOnRec = index.data(CAM_ROLE_ID_ON_REC).toInt();
    const int ownerCrvId = index.data(CAM_ROLE_OWNER_CRV_ID).toInt();
    const int diNum = index.data(CAM_ROLE_DI_NUM).toInt();
    const bool multiDI = index.data(kRoleMultiDI).toBool();
    const int doNum = index.data(CAM_ROLE_DO_NUM).toInt();
    const bool setDICap = index.data(kRoleSetDICap).toBool();
    const bool setDOCap = index.data(kRoleSetDOCap).toBool();
    const bool intercom = index.data(CAM_ROLE_DEVICE_TYPE).toInt() == kIntercomDeviceType;
    const CamIntercomInfo &door = m_camInfo->GetCamIntercomInfo();

    // Removing index 0 shifts the rest down, so two tabs take two passes.
    while (m_tabs->count() > 0) {
        m_tabs->RemoveTab(0);
    }
    if (diNum < 1) {
        m_diPage->hide();
    } else {
        m_tabs->AddTab(m_diPage, StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input));
        if (!m_diPage->IsUIInited()) {
            m_diPage->InitUI();
        }
        // The ids, counts and capabilities go in before InitData, which comes last so that the
        // page starts with this camera's values and not those of an earlier call.
        m_diPage->SetCamId(m_camId);
        m_diPage->SetOwnerCrvId(ownerCrvId);
        m_diPage->SetCamIdOnRecServer(camIdOnRec);
        m_diPage->SetDINum(diNum, multiDI);
        m_diPage->SetSetDICap(setDICap);
        // A camera of another type passes 0 even if its record carries a button id.
        m_diPage->SetDoorButtonId(intercom ? door.rexButton : 0);
        m_diPage->CheckDIFieldNum();
        m_diPage->HideAllDIFieldSets();
        m_diPage->InitData();
    }
    if (doNum < 1) {
        m_doPage->hide();
    } else {
        m_tabs->AddTab(m_doPage, StrTable::LoadStr(StrTable::digital_output_digital_output));
        if (!m_doPage->IsUIInited()) {
            m_doPage->InitUI();
        }
        // Same order as for the input page, with the door lock in place of the door button.
        m_doPage->SetCamId(m_camId);
        m_doPage->SetOwnerCrvId(ownerCrvId);
        m_doPage->SetCamIdOnRecServer(camIdOnRec);
        m_doPage->SetDONum(doNum);
        m_doPage->SetSetDOCap(setDOCap);
        m_doPage->SetDoorLockId(intercom ? door.doorLock : 0);
        m_doPage->CheckDOFieldNum();
        m_doPage->HideAllDOFieldSets();
        m_doPage->InitData();
    }
    // Must follow both AddTab calls, since SetDefTab ignores a page that is not yet a tab.
    SetDefTab(m_defTab);
}

// A record holding only "DINum": 2 gives diNum 2 and doNum 0, so UpdateTab shows just the input
// tab; the device type falls back to 1, so no door ids are passed.
CamDigitalIoApp::CamPorts CamDigitalIoApp::ReadCamPorts(const Json::Value &camera)
{
    CamPorts ports;
    ports.id = JsonIn(camera, "id", 0);
    ports.camIdOnRec = JsonIn(camera, "camIdOnRecServer", 0);
    ports.ownerCrvId = JsonIn(camera, "ownerCrvId", 0);
    ports.diNum = JsonIn(camera, "DINum", 0);
    ports.multiDI = JsonIn(camera, "multiDI", false);
    ports.doNum = JsonIn(camera, "DONum", 0);
    ports.setDICap = JsonIn(camera, "setDICap", false);
    ports.setDOCap = JsonIn(camera, "setDOCap", false);
    ports.deviceType = JsonIn(camera, "deviceType", 1);
    return ports;
}

QString CamDigitalIoApp::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void CamDigitalIoApp::SlotSave()
{
    // With neither page current, as when the camera has no ports, nothing is saved.
    QWidget *current = m_tabs->currentWidget();
    if (current == m_diPage) {
        m_diPage->Save();
    } else if (current == m_doPage) {
        m_doPage->Save();
    }
}

// Type picks loading (0), success (1) or warning (2), and other values clear the status. Mask is
// separate: 1 masks, 2 unmasks, others leave the mask alone. For example, Type 1, Mask 2 and
// Interval 3000 show a success text with a clear time of 3000 and unmask the window.
void CamDigitalIoApp::SlotSetStatusWidget(int Type, QString strText, int Mask, int Interval)
{
    // Zero and negative intervals both become 0.
    const int clearMs = Interval >= 1 ? Interval : 0;
    switch (Type) {
    case 0:
        m_bottomBar->SlotShowLoading(strText, clearMs);
        break;
    case 1:
        m_bottomBar->SlotShowSuccess(strText, clearMs);
        break;
    case 2:
        m_bottomBar->SlotShowWarning(strText, clearMs);
        break;
    default:
        m_bottomBar->SlotClearStatus();
        break;
    }
    if (Mask == 1 && !IsMasking()) {
        SlotMask(true);
    } else if (Mask == 2) {
        SlotUnmask();
    }
}

void CamDigitalIoApp::SlotCamInfoBeforeRefresh()
{
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading), 0);
    // A page may already have masked the window through SlotSetStatusWidget, so it is not masked
    // twice.
    if (!IsMasking()) {
        SlotMask(true);
    }
}

// Success and failure both run on to the last two lines, which undo the loading text and mask set
// by SlotCamInfoBeforeRefresh.
void CamDigitalIoApp::SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg)
{
    if (blSuccess) {
        const CamPorts ports = ReadCamPorts(m_camInfo->GetCurCamInfo());
        // The model lives only for this call, so the index given to UpdateTab must not be kept
        // beyond it.
        QStandardItemModel model;
        auto *item = new QStandardItem;
        item->setData(ports.id, CAM_ROLE_ID);
        item->setData(ports.camIdOnRec, CAM_ROLE_ID_ON_REC);
        item->setData(ports.ownerCrvId, CAM_ROLE_OWNER_CRV_ID);
        item->setData(ports.diNum, CAM_ROLE_DI_NUM);
        item->setData(ports.multiDI, kRoleMultiDI);
        item->setData(ports.doNum, CAM_ROLE_DO_NUM);
        item->setData(ports.setDICap, kRoleSetDICap);
        item->setData(ports.setDOCap, kRoleSetDOCap);
        item->setData(ports.deviceType, CAM_ROLE_DEVICE_TYPE);
        // The model takes ownership of the item here. It must come before item->index(): an item
        // outside a model has an invalid index, every role would read as empty, and both tabs
        // would vanish.
        model.appendRow(item);
        UpdateTab(item->index());
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "I/O port app failed to load camera [%d]: %s", m_camId,
                 qPrintable(strErrorMsg));
        BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    m_bottomBar->SlotClearStatus();
    SlotUnmask();
}
