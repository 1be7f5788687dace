#include "apps/lumenbox/LumenboxLayoutEditor.h"

#include <QModelIndex>
#include <QStringList>

#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/lumenbox/LmxAppUtils.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSortInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutType.h"
#include "storeutil/LayoutUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/label/BorvIconType.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace LumenboxLayoutEditorFile {

const char *const kApi = "BORV.Vantory.Lumenbox.Layout";
constexpr Json::ArrayIndex kMaxChannels = LumenboxLayoutEditor::kMaxChannels;

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

LayoutInfo ReadLayout(const Json::Value &r, const BorvSrcList *sources)
{
    LayoutInfo info;
    const int camGrpId = JsonIn(r, "camGrpId", 0);
    info.type = camGrpId < 0 ? JsonIn(r, "layoutType", 0) : int(LAYOUT_TYPE_CAM_GROUP);
    info.id = JsonIn(r, "id", 0);
    info.isDefault = JsonIn(r, "isDefault", false);
    info.isFixAspectRatio = JsonIn(r, "isFixAspectRatio", false);
    info.name = Text(r, "name");
    info.camGrpId = camGrpId;
    info.interval = 10;
    info.privilege = 1;
    info.channelCount = 0;
    info.emapId = 0;
    const Json::Value &channels = VTRYJson::MemberOrNull(r, "channelList");
    if (channels.isArray()) {
        for (Json::ArrayIndex i = 0; i < channels.size() && i < kMaxChannels; ++i) {
            const Json::Value &c = channels[i];
            if (!c.isObject()) {
                continue;
            }
            LayoutInfo::ChannelElement element;
            element.itemType = LayoutUtils::ConvertFromLmxChannelType(JsonIn(c, "type", 0));
            element.crvId = JsonIn(c, "crvId", 0);
            element.jsonServerId = element.crvId;
            element.camId = JsonIn(c, "id", 0);
            element.itemId = sources ? sources->GetCamIdOnHost(element.crvId, element.camId) : element.camId;
            element.location = JsonIn(c, "location", 0);
            element.name = Text(c, "name");
            element.crvName = Text(c, "crvName");
            info.channels.append(element);
        }
    }
    const Json::Value &custom = VTRYJson::MemberOrNull(r, "customPosList");
    if (custom.isArray() && !custom.empty() && custom.size() <= kMaxChannels) {
        LayoutUtils::ConvertChnPostListToRectList(custom, info.customRects);
    }
    return info;
}

}  // namespace LumenboxLayoutEditorFile

LumenboxLayoutEditor::LumenboxLayoutEditor(QObject *owner, int crvId)
    : BaseLayoutEditor(LAYOUT_APP_LMX, nullptr), m_crvId(crvId)
{
    // A window of the main dialog, not of the list: it goes when the list's window goes.
    if (owner) {
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    }
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        connect(sources, &BorvSrcList::SigEmapUpdated, this, [this] {
            if (!isHidden()) {
                GetLayoutForm()->UpdateEmapList(true);
            }
        });
    }
}

void LumenboxLayoutEditor::InitData(const QModelIndex &index)
{
    SetInitSelectLayoutId(-2);
    m_lmxId = index.data(LMX_ROLE_ID).toInt();
    m_platform = index.data(LMX_ROLE_PLATFORM).toString();
    SetTitle(StrTable::LoadStr(StrTable::lumenbox_edit_live_view) + QStringLiteral(" - ") +
             index.data(LMX_ROLE_NAME).toString());
    SetupSupportedLayoutBtnList(m_platform);
    SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    SetLoadDataFlags(LOAD_FLAG_ALL);
    SendCamEnumAll();
    GetLayoutForm()->UpdateEmapList(false);
    GetLayoutForm()->LoadSrcList();
    LoadLayout(false);
    LoadSortInfo();
}

void LumenboxLayoutEditor::SetupSupportedLayoutBtnList(const QString &platform)
{
    QList<LAYOUT_TYPE> types;
    LmxAppUtils::GetLmxSupportedLayoutTypeList(platform, types);
    GetLayoutForm()->UpdateLayoutBtnList(types);
}

void LumenboxLayoutEditor::LoadLayout(bool)
{
    Json::Value params(Json::objectValue);
    params["lmxId"] = m_lmxId;
    params["blGetSortInfo"] = true;
    SendWebApi(QString::fromLatin1(LumenboxLayoutEditorFile::kApi), QStringLiteral("Enum"), 1, m_crvId,
               params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LumenboxLayoutEditor>(
                   this, &LumenboxLayoutEditor::LayoutListCallback)));
}

void LumenboxLayoutEditor::LoadSortInfo()
{
    Json::Value params(Json::objectValue);
    params["blGetSortInfo"] = true;
    params["lmxId"] = m_lmxId;
    SendWebApi(QString::fromLatin1(LumenboxLayoutEditorFile::kApi), QStringLiteral("Enum"), 1, m_crvId,
               params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LumenboxLayoutEditor>(
                   this, &LumenboxLayoutEditor::SortInfoCallback)));
}

void LumenboxLayoutEditor::DoSaveLayout(QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    const int idx = GetCurLayoutIdx();
    const QList<LayoutInfo> &layouts = GetLayoutList();
    params["id"] = (idx >= 0 && idx < layouts.size()) ? layouts.at(idx).id : -1;
    params["lmxId"] = m_lmxId;
    GetLayoutForm()->GetJsonData(params, false);
    SendWebApi(QString::fromLatin1(LumenboxLayoutEditorFile::kApi), QStringLiteral("Save"), 1, m_crvId,
               params, callback);
}

QString LumenboxLayoutEditor::JoinIds(const std::list<int> &ids)
{
    QStringList texts;
    for (int id : ids) {
        texts << QString::number(id);
    }
    return texts.join(QLatin1Char(','));
}

void LumenboxLayoutEditor::DoDeleteLayout(const std::list<int> &ids,
                                          QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    params["id"] = JoinIds(ids).toStdString();
    params["lmxId"] = m_lmxId;
    SendWebApi(QString::fromLatin1(LumenboxLayoutEditorFile::kApi), QStringLiteral("Delete"), 1, m_crvId,
               params, callback);
}

void LumenboxLayoutEditor::ParseLayoutList(const Json::Value &reply)
{
    LayoutListRef() = ReadLayoutList(reply);
}

QList<LayoutInfo> LumenboxLayoutEditor::ReadLayoutList(const Json::Value &reply)
{
    QList<LayoutInfo> list;
    const Json::Value &layouts = reply.isArray() ? reply : VTRYJson::MemberOrNull(reply, "data");
    if (!layouts.isArray()) {
        return list;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    for (Json::ArrayIndex i = 0; i < layouts.size() && i < kMaxLayouts; ++i) {
        if (layouts[i].isObject()) {
            list.append(LumenboxLayoutEditorFile::ReadLayout(layouts[i], sources));
        }
    }
    return list;
}

void LumenboxLayoutEditor::TakeLayoutListReply(bool ok, const Json::Value &data)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to fetch layout list.");
        // Nothing to edit while the device's layouts are unknown: the editor holds still (no
        // Save over an empty list that is none of the device's), says why and offers to ask
        // again; No closes it.
        LoadLayoutListByJson(Json::Value(Json::arrayValue));
        SetLoadingMask(LAYOUT_EDIT_MASK_CLEAR);
        SetListFailed(true);
        m_failure = BorvMsgWidget::ShowMsgBox(
            this,
            StrTable::LoadStr(StrTable::lumenbox_layout_load_failed)
                .replace(QLatin1String("{0}"), GetErrorMsg(data))
                .toHtmlEscaped(),
            ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (m_failure) {
            connect(m_failure.data(), &BorvMsgWidget::SigYesClicked, this, &LumenboxLayoutEditor::SlotRetryLoad);
            connect(m_failure.data(), &BorvMsgWidget::SigNoClicked, this, &BaseLayoutEditor::SlotClose);
        }
        return;
    }
    SetListFailed(false);
    if (VTRY_LOG_ENABLED(LOG_CATEG_LMX_APP, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_DEBUG, "Got layout list: [%s]",
                 VTRYJson::Write(data, false).c_str());
    }
    const Json::Value &layouts = VTRYJson::MemberOrNull(data, "data");
    LoadLayoutListByJson(layouts.isArray() ? layouts : Json::Value(Json::arrayValue));
}

void LumenboxLayoutEditor::TakeSortInfoReply(bool ok, const Json::Value &data)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Fail to get sort info, errmsg: %s",
                 GetErrorMsg(data).toUtf8().constData());
        return;
    }
    SetSortInfo(BorvSortInfo(QString::fromStdString(JsonIn(data, "sortInfo", "id,asc"))));
}

void LumenboxLayoutEditor::SetListFailed(bool failed)
{
    m_listFailed = failed;
    if (BorvBaseButton *save = GetBottomBar() ? GetBottomBar()->GetButton(BOTTOM_BTN_SAVE) : nullptr) {
        save->setEnabled(!failed);
    }
    GetLayoutPanel()->setEnabled(!failed);
    GetLayoutForm()->setEnabled(!failed);
}

void LumenboxLayoutEditor::SlotRetryLoad()
{
    SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    LoadLayout(false);
}

BorvMsgWidget *LumenboxLayoutEditor::GetFailureMessage() const
{
    return m_failure.data();
}

void LumenboxLayoutEditor::LayoutListCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    TakeLayoutListReply(ok, data);
}

void LumenboxLayoutEditor::SortInfoCallback(bool ok, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    TakeSortInfoReply(ok, data);
}
