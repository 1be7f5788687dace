/*
 * Shows the profile's general settings as four check boxes and two device pickers, and sends them
 * back to the server on request. The constructor builds the controls and listens to the home-mode
 * store. From then on SlotUpdateUi copies the stored JSON into the controls and commits it as the
 * base for later dirty checks. Save tests the edits, sends the full set of values and marks the
 * page as saving. A good reply only reloads the store, and the update that follows ends the save
 * in SlotUpdateUi, while a failed reply ends it in SaveCallback.
 */
#include "apps/homemode/HomeModeProfileGeneral.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/homemode/HomeModeMultiSelectField.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeProfileGeneralFile {
const char kApi[] = "BORV.Vantory.HomeMode";
// The switches' members, in their order.
const char *const kSwitchKeys[] = {"rec_schedule_on", "notify_on", "streaming_on", "actrule_on"};
// Entry i is the text of the switch whose member is kSwitchKeys[i], so both arrays must keep the
// same order and length.
const StrTable::StringID kSwitchTexts[] = {
    StrTable::home_mode_enable_rec_setting, StrTable::home_mode_enable_notify_setting,
    StrTable::home_mode_enable_stream_setting, StrTable::home_mode_enable_actrule_setting};
constexpr int kPickerWidth = 276;
constexpr int kStatusMs = 5000;
}  // namespace HomeModeProfileGeneralFile

// InitUi comes first because the slot and RetranslateUi use the controls it makes. Nothing is read
// from the store here: the switches take their stored values at the first update signalled for
// this page's server.
HomeModeProfileGeneral::HomeModeProfileGeneral(QWidget *parent) : QWidget(parent)
{
    InitUi();
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeProfileGeneral::SlotUpdateUi);
    }
    RetranslateUi();
}

HomeModeProfileGeneral::~HomeModeProfileGeneral()
{
    // The id is nonzero only between sending a save and its reply, so a request that has been
    // answered is not aborted.
    if (m_saveReqId != 0) {
        AbortReq(m_saveReqId);
    }
}

void HomeModeProfileGeneral::InitUi()
{
    using namespace HomeModeProfileGeneralFile;
    const Skin *skin = GetSkinInstance();
    const QMargins margins = skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS);
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
    const int lineHeight = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::DEFAULT_LINE_HEIGHT);

    m_settingsSet = new BorvFieldSet(this);
    auto *settings = new QWidget;
    settings->setMinimumWidth(667);
    auto *column = new QVBoxLayout(settings);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    m_intro = new BorvWrapLabel(settings, BorvWrapLabel::POLICY_FULL_WIDTH);
    m_intro->setWordWrap(true);
    column->addWidget(m_intro);
    // The count must match kSwitchKeys. The position in m_switches is also the index into both
    // switch arrays, and the loading, saving and translating loops rely on that.
    for (int i = 0; i < 4; ++i) {
        auto *box = new BorvCheckBox(QString(), settings);
        box->setObjectName(QString::fromLatin1(kSwitchKeys[i]));
        m_switches << box;
        column->addWidget(box);
    }
    InitFldset(m_settingsSet, settings, true);

    m_devicesSet = new BorvFieldSet(this);
    auto *devices = new QWidget(m_devicesSet);
    m_devicesInfo = new BorvWrapLabel(devices, BorvWrapLabel::POLICY_FULL_WIDTH);
    m_devicesInfo->setWordWrap(true);
    m_camerasCaption = new BorvElideLabel(devices);
    m_ioCaption = new BorvElideLabel(devices);
    m_cameras = new HomeModeMultiSelectField(devices);
    m_cameras->setObjectName(QStringLiteral("HomeModeCameras"));
    m_ioModules = new HomeModeMultiSelectField(devices);
    m_ioModules->setObjectName(QStringLiteral("HomeModeIoModules"));
    // Both pickers must exist before this call. It is the only place that fills them, so their
    // entries are the devices known when the page was built.
    UpdateAppliedDevSelectField();
    auto *grid = new QGridLayout(devices);
    grid->setContentsMargins(margins);
    grid->setVerticalSpacing(spacing);
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, 180);
    // The pickers have a fixed width of 276, so this column ends up at 276 although its minimum is
    // 250. Column 2 holds no control of its own and takes the spare width, which keeps captions
    // and pickers together on the left.
    grid->setColumnMinimumWidth(1, 250);
    grid->setColumnStretch(2, 1);
    for (int row = 0; row < 3; ++row) {
        grid->setRowMinimumHeight(row, lineHeight);
    }
    grid->addWidget(m_devicesInfo, 0, 0, 1, 3);
    grid->addWidget(m_camerasCaption, 1, 0);
    grid->addWidget(m_cameras, 1, 1);
    grid->addWidget(m_ioCaption, 2, 0);
    grid->addWidget(m_ioModules, 2, 1);
    InitFldset(m_devicesSet, devices, true);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_settingsSet);
    page->addWidget(m_devicesSet);
    // The stretch takes the spare height, so the two field sets stay at the top.
    page->addStretch(1);
}

// Looks up the source this page works on and gives its cameras and I/O modules to the pickers.
// Without a source list, info stays as constructed and its lists are handed over all the same, so
// the mode entries are still made.
void HomeModeProfileGeneral::UpdateAppliedDevSelectField()
{
    using namespace HomeModeProfileGeneralFile;
    const int crvId = GetAppCrvId(this);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    BorvSrcInfo info;
    if (sources) {
        // Id 0 stands for the local source, which has its own getter; other ids are looked up as
        // servers.
        info = crvId == 0 ? sources->GetLocalSrc() : sources->GetServSrcInfo(crvId);
    }
    // Both pickers are filled alike and differ only in the text of the "all" entry and in the
    // list. The calls give the menu its order: all, none, a separator, then the devices.
    auto fill = [](HomeModeMultiSelectField *picker, StrTable::StringID all, const QList<BorvDevInfo> &list) {
        picker->setFixedWidth(kPickerWidth);
        picker->MenuAddModeAll(all);
        picker->MenuAddModeNone(StrTable::vtry_common_common_none);
        picker->MenuAddSeparator();
        // The entries are made when the list is first opened.
        QVector<HomeModeMultiSelectField::Device> devices;
        devices.reserve(list.size());
        for (const BorvDevInfo &device : list) {
            devices.append({device.id, device.name});
        }
        picker->SetDevices(devices);
        picker->Setup();
    };
    fill(m_cameras, StrTable::vtry_common_common_all_cameras, info.cameras);
    fill(m_ioModules, StrTable::privilege_all_i_o_modules, info.ioModules);
}

void HomeModeProfileGeneral::RetranslateUi()
{
    using namespace HomeModeProfileGeneralFile;
    m_settingsSet->SetTitle(StrTable::LoadStr(StrTable::home_mode_customized_settings));
    m_devicesSet->SetTitle(StrTable::LoadStr(StrTable::home_mode_applied_devices));
    m_intro->setText(StrTable::LoadStr(StrTable::home_mode_customized_settings_intro));
    for (int i = 0; i < m_switches.size(); ++i) {
        m_switches.at(i)->setText(StrTable::LoadStr(kSwitchTexts[i]));
    }
    m_devicesInfo->setText(StrTable::LoadStr(StrTable::home_mode_applied_devices_info));
    m_camerasCaption->setText(LoadStrColon(StrTable::vtry_common_cameras));
    m_ioCaption->setText(LoadStrColon(StrTable::vtry_common_common_iomodule));
}

// The one list of controls that Reset, Revert, IsDirty and CommitChange go through. A control
// added to the page has to be added here too, or its edits would be neither noticed nor reverted.
QList<BorvRevertable *> HomeModeProfileGeneral::Members() const
{
    QList<BorvRevertable *> members;
    for (BorvCheckBox *box : m_switches) {
        members << box;
    }
    members << m_cameras << m_ioModules;
    return members;
}

void HomeModeProfileGeneral::Reset()
{
    for (BorvRevertable *member : Members()) {
        member->Reset();
    }
}

void HomeModeProfileGeneral::Revert()
{
    for (BorvRevertable *member : Members()) {
        member->Revert();
    }
}

// Stops at the first changed control, so the members after it may not be asked.
bool HomeModeProfileGeneral::IsDirty()
{
    for (BorvRevertable *member : Members()) {
        if (member->IsDirty()) {
            return true;
        }
    }
    return false;
}

void HomeModeProfileGeneral::CommitChange()
{
    for (BorvRevertable *member : Members()) {
        member->CommitChange();
    }
}

// Runs at each update of the store and does two jobs: it ends a save that is waiting for its
// reload, and it puts the stored values into the controls.
void HomeModeProfileGeneral::SlotUpdateUi(int CrvId)
{
    using namespace HomeModeProfileGeneralFile;
    // The signal gives the id of the server it is about; an update for another server must not
    // overwrite this page.
    if (CrvId != GetAppCrvId(this)) {
        return;
    }
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const Json::Value info = home ? home->GetJson(CrvId) : Json::Value();
    // With nothing to show, the method leaves before touching m_saving or the controls, so edits
    // stay and a running save keeps waiting for an update that has data.
    if (!info.isObject() || info.empty()) {
        return;
    }
    // SaveCallback leaves m_saving set after a good reply, so the success message appears once the
    // reloaded values are here.
    if (m_bar && m_saving) {
        m_bar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
    }
    m_saving = false;
    const bool editable = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE);
    for (int i = 0; i < m_switches.size(); ++i) {
        // The false passed along is the value for a member the info does not have, so such a
        // switch shows as off.
        m_switches.at(i)->setChecked(JsonIn(info, kSwitchKeys[i], false));
        m_switches.at(i)->setEnabled(editable);
    }
    m_cameras->SetMode(QString::fromStdString(JsonIn(info, "cameras", "")));
    m_ioModules->SetMode(QString::fromStdString(JsonIn(info, "io_modules", "")));
    // A picker without devices stays disabled even for a user who may edit, as it has nothing to
    // choose from.
    m_cameras->setEnabled(editable && m_cameras->GetDeviceCount() > 0);
    m_ioModules->setEnabled(editable && m_ioModules->GetDeviceCount() > 0);
    // This must come after the setters: the values just loaded become the base, and without it the
    // page would count as edited after a load.
    CommitChange();
}

// The checks run in a fixed order: save under way, no switch on, nothing changed. With all four
// switches off and no edits, for example, the message box appears and not the "no change" warning.
void HomeModeProfileGeneral::Save()
{
    using namespace HomeModeProfileGeneralFile;
    if (m_saving) {
        return;
    }
    bool any = false;
    for (BorvCheckBox *box : m_switches) {
        any = any || box->isChecked();
    }
    if (!any) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::home_mode_enable_one_setting), BORV_ICON_TYPE(2),
                                  MSG_BTNS_OK);
        return;
    }
    if (!IsDirty()) {
        if (m_bar) {
            m_bar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kStatusMs);
        }
        return;
    }
    // The full set goes out even if one control changed: four switches and two device strings, six
    // members in all.
    Json::Value params(Json::objectValue);
    for (int i = 0; i < m_switches.size(); ++i) {
        params[kSwitchKeys[i]] = m_switches.at(i)->isChecked();
    }
    params["cameras"] = m_cameras->GetSavedModesStr().toStdString();
    params["io_modules"] = m_ioModules->GetSavedModesStr().toStdString();
    // Set before the request goes out, so a second Save returns at its first check until a reply
    // fails or an update arrives.
    m_saving = true;
    if (m_bar) {
        m_bar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    }
    // The id is kept so that the destructor can abort the request if the page goes away before the
    // reply.
    m_saveReqId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SaveProfileGeneral"), 1, GetAppCrvId(this),
                             params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeProfileGeneral>(
                                 this, &HomeModeProfileGeneral::SaveCallback)));
}

void HomeModeProfileGeneral::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // Cleared for both outcomes, because the request is finished and the destructor must not abort
    // it.
    m_saveReqId = 0;
    if (!ok) {
        // The edits stay, and the status line says why (the saving flag goes: no later update
        // of the server reads as this save's success).
        m_saving = false;
        const QString message = GetErrorMsg(data);
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to save, errmsg: %s", message.toUtf8().constData());
        if (m_bar) {
            m_bar->SlotShowWarning(message);
        }
        return;
    }
    // m_saving stays true here on purpose of the flow: the reload leads to SlotUpdateUi, which
    // reports the success and clears the flag.
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        home->Load(GetAppCrvId(this));
    }
}
