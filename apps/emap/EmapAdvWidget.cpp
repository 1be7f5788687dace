#include "apps/emap/EmapAdvWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/WindowLookups.h"

namespace EmapAdvWidgetFile {

constexpr int kStatusMs = 5000;
constexpr int kLabelWidth = 180;

int Spacing()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
}

}  // namespace EmapAdvWidgetFile

EmapAdvWidget::EmapAdvWidget(QWidget *parent) : QWidget(parent)
{
    InitUI();
    RetranslateUi();
}

EmapAdvWidget::~EmapAdvWidget() = default;

void EmapAdvWidget::InitUI()
{
    using namespace EmapAdvWidgetFile;
    m_windowSet = new BorvFieldSet(this);
    auto *windowContent = new QWidget;
    auto *windowColumn = new QVBoxLayout(windowContent);
    windowColumn->setContentsMargins(0, 0, 0, 0);
    // It wraps in a narrow window: a label that reports the height its lines need.
    m_openHint = new BorvWrapLabel(windowContent);
    windowColumn->addWidget(m_openHint);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing());
    m_openLabel = new BorvElideLabel(windowContent);
    m_openLabel->setFixedWidth(kLabelWidth);
    m_openType = new BorvComboBox(windowContent);
    m_openType->setMinimumWidth(GetSkinInstance()->GetInt(SKIN_MODULE::EMAP, SKIN_EMAP::ADV_TAB_OPEN_WIN_MIN_WIDTH));
    // (A combo box takes no item without text.)
    m_openType->addItem(StrTable::LoadStr(StrTable::emap_new_window), 0);
    m_openType->addItem(StrTable::LoadStr(StrTable::emap_same_window), 1);
    row->addWidget(m_openLabel);
    row->addWidget(m_openType);
    row->addStretch();
    windowColumn->addLayout(row);
    windowColumn->addStretch();
    InitFldset(m_windowSet, windowContent, true);

    m_displaySet = new BorvFieldSet(this);
    auto *displayContent = new QWidget;
    auto *displayColumn = new QVBoxLayout(displayContent);
    displayColumn->setContentsMargins(0, 0, 0, 0);
    m_fixedRatio = new BorvCheckBox(displayContent);
    displayColumn->addWidget(m_fixedRatio);
    displayColumn->addStretch();
    InitFldset(m_displaySet, displayContent, true);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &EmapAdvWidget::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing());
    column->addWidget(m_windowSet);
    column->addWidget(m_displaySet);
    column->addStretch(1);
    column->addWidget(m_bottomBar);
}

void EmapAdvWidget::RetranslateUi()
{
    m_windowSet->SetTitle(StrTable::LoadStr(StrTable::emap_window));
    m_openHint->setText(StrTable::LoadStr(StrTable::emap_sub_emap_open_hint));
    m_openLabel->setText(StrTable::LoadStr(StrTable::emap_open_sub_emap_by) + QStringLiteral(":"));
    m_openType->setItemText(0, StrTable::LoadStr(StrTable::emap_new_window));
    m_openType->setItemText(1, StrTable::LoadStr(StrTable::emap_same_window));
    m_displaySet->SetTitle(StrTable::LoadStr(StrTable::vtry_common_display));
    m_fixedRatio->setText(StrTable::LoadStr(StrTable::emap_fixed_aspect_ratio));
    m_bottomBar->RetranslateUi();
}

void EmapAdvWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_asked) {
        m_asked = true;
        InitData();
    }
}

void EmapAdvWidget::InitData()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    if (!info) {
        return;
    }
    const int crvId = GetAppCrvId(this);
    emit SigMaskAll(true);
    // One answer serves every window waiting on it: this one removes only its own connection.
    m_settingWait = connect(info, &BorvGlobalInfo::SigQueryEmapSettingBack, this, [this, crvId] {
        disconnect(m_settingWait);
        const BorvGlobalInfo *answered = GlobalStore::GetGlobalInfo();
        const int type = answered ? answered->GetSubEmapOpenType(crvId) : 0;
        m_openType->SelectByData(type, -1);
        m_fixedRatio->setChecked(answered && answered->GetEmapFixedAspectRatio(crvId));
        CommitChange();
        m_loaded = true;
        emit SigUnmaskAll();
    });
    info->QueryEmapSetting(crvId);
}

void EmapAdvWidget::SlotSave()
{
    using namespace EmapAdvWidgetFile;
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kStatusMs);
        return;
    }
    emit SigMaskAll(false);
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    Json::Value params(Json::objectValue);
    params["subEmapOpenType"] = m_openType->GetCurrentData(0).toInt();
    params["blFixedAspectRatio"] = m_fixedRatio->isChecked();
    SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("SetSetting"), 1, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<EmapAdvWidget>(this, &EmapAdvWidget::SaveBack)));
}

void EmapAdvWidget::SaveBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    using namespace EmapAdvWidgetFile;
    emit SigUnmaskAll();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Failed to set emap setting");
        // The server refused: its reason (the text of its code, else the words it names, else
        // the general failure), not the refusal of invalid fields the tab does not have.
        m_bottomBar->SlotShowWarning(GetErrorMsg(data), kStatusMs);
        return;
    }
    const int crvId = GetAppCrvId(this);
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSubEmapOpenType(crvId, m_openType->GetCurrentData(0).toInt());
        info->SetEmapFixedAspectRatio(crvId, m_fixedRatio->isChecked());
    }
    m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
    CommitChange();
}

void EmapAdvWidget::Revert()
{
    m_openType->Revert();
    m_fixedRatio->Revert();
}

bool EmapAdvWidget::IsDirty()
{
    return m_openType->IsDirty() || m_fixedRatio->IsDirty();
}

void EmapAdvWidget::CommitChange()
{
    m_openType->CommitChange();
    m_fixedRatio->CommitChange();
}
