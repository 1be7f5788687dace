#include "apps/lumenbox/LumenboxInfoForm.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/lumenbox/LmxIpValidator.h"
#include "apps/lumenbox/LmxNameValidator.h"
#include "apps/lumenbox/LmxSearchWindow.h"
#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace LumenboxInfoFormFile {

const char kSearchApi[] = "BORV.Vantory.Lumenbox.Search";
constexpr int kVersion = 1;

QString WithColon(StrTable::StringID id)
{
    return StrTable::LoadStr(id) + StrTable::LoadStr(StrTable::vtry_common_common_colon);
}

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LUMENBOX, key);
}

}  // namespace LumenboxInfoFormFile

LumenboxInfoForm::LumenboxInfoForm(QWidget *parent, LumenboxController *controller)
    : QWidget(parent), m_controller(controller)
{
    InitUi();
    InitHiddenFields();
}

LumenboxInfoForm::~LumenboxInfoForm()
{
    if (m_testReq != 0) {
        AbortReq(m_testReq);
    }
}

void LumenboxInfoForm::InitUi()
{
    using namespace LumenboxInfoFormFile;
    Skin *skin = GetSkinInstance();
    auto *nameLabel = new BorvWrapLabel(WithColon(StrTable::vtry_common_common_name), this);
    m_ipLabel = new BorvWrapLabel(WithColon(StrTable::camera_camera_attr_ip), this);
    auto *modelLabel = new BorvWrapLabel(WithColon(StrTable::vtry_common_model), this);
    m_name = new BorvLineEdit(this, VTYPE_NAME, false);
    m_ip = new BorvLineEdit(this, VTYPE_IPV4_HOST, false);
    m_nameValidator = new LmxNameValidator(m_name, m_controller.data());
    m_ipValidator = new LmxIpValidator(m_ip, m_controller.data());
    m_name->AddValidator(m_nameValidator);
    m_ip->AddValidator(m_ipValidator);
    m_searchBtn = new BorvButton(this);
    m_searchBtn->setFixedSize(skin->GetSize(SKIN_MODULE::LUMENBOX, SKIN_LUMENBOX::INFO_FORM_SEARCH_BTN_SIZE));
    m_searchBtn->setIcon(QIcon(LoadSkinPixmap(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SEARCH))));
    m_searchBtn->setIconSize(skin->GetSize(SKIN_MODULE::LUMENBOX, SKIN_LUMENBOX::INFO_FORM_SEARCH_ICON_SIZE));
    m_searchBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_searchBtn->setFocusPolicy(Qt::TabFocus);
    m_model = new BorvComboBox(this);
    m_model->addItem(QStringLiteral("LMX300"), QStringLiteral("LMX300"));
    m_model->addItem(QStringLiteral("LMX100"), QStringLiteral("LMX100"));
    m_testBtn = new BorvButton(StrTable::LoadStr(StrTable::camera_camera_test), this);
    m_indicator = new BorvSyncingWidget(this, m_testBtn);
    auto *footnote = new BorvFootnoteLabel(this);
    footnote->SetFootnote(StrTable::LoadStr(StrTable::lumenbox_info_firmware_note));
    AddRevertable(m_name);
    AddRevertable(m_ip);
    AddRevertable(m_model);
    connect(m_searchBtn, &QAbstractButton::clicked, this, &LumenboxInfoForm::SlotLmxSearch);
    connect(m_testBtn, &QAbstractButton::clicked, this, &LumenboxInfoForm::SlotTestConnect);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(8, 0, 0, 0);
    const int spacing = Geometry(SKIN_LUMENBOX::INFO_FORM_GRID_SPACING);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    grid->setColumnMinimumWidth(0, Geometry(SKIN_LUMENBOX::INFO_FORM_LABEL_MIN_WIDTH));
    grid->setColumnMinimumWidth(1, Geometry(SKIN_LUMENBOX::INFO_FORM_FIELD_MIN_WIDTH));
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_ipLabel, 1, 0);
    grid->addWidget(m_ip, 1, 1);
    grid->addWidget(m_searchBtn, 1, 2);
    grid->addWidget(modelLabel, 2, 0);
    grid->addWidget(m_model, 2, 1);
    grid->addWidget(m_indicator, 3, 1, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(footnote);
}

void LumenboxInfoForm::InitHiddenFields()
{
    m_hidden.clear();
    for (const char *key : {"name", "mac", "version", "platform", "ip", "mask", "gateway", "dns", "vtryMinVer"}) {
        m_hidden[QLatin1String(key)] = QString();
    }
    for (const char *key : {"id", "maxch", "capFlags"}) {
        m_hidden[QLatin1String(key)] = 0;
    }
    m_hidden[QStringLiteral("lock")] = true;
    m_hidden[QStringLiteral("dhcp")] = true;
}

int LumenboxInfoForm::CrvId() const
{
    return m_controller ? m_controller->GetCrvId() : 0;
}

void LumenboxInfoForm::SelectModel(const QString &model)
{
    m_model->setCurrentIndex(m_model->findData(model));
}

void LumenboxInfoForm::InitData(const QPersistentModelIndex &index)
{
    const QString name = index.data(LMX_ROLE_NAME).toString();
    const QString ip = index.data(LMX_ROLE_IP).toString();
    m_nameValidator->SetOriginalValue(name);
    m_ipValidator->SetOriginalValue(ip);
    m_name->setText(name);
    m_ip->setText(ip);
    SelectModel(index.data(LMX_ROLE_PLATFORM).toString());
    m_model->setEnabled(false);
    m_hidden[QStringLiteral("id")] = index.data(LMX_ROLE_ID).toInt();
    m_hidden[QStringLiteral("mac")] = index.data(LMX_ROLE_MAC).toString();
    m_hidden[QStringLiteral("version")] = index.data(LMX_ROLE_VERSION).toString();
    m_hidden[QStringLiteral("maxch")] = index.data(LMX_ROLE_MAXCH).toInt();
    m_hidden[QStringLiteral("capFlags")] = index.data(LMX_ROLE_CAP_FLAGS).toInt();
    m_ipLabel->hide();
    m_ip->hide();
    m_searchBtn->hide();
    m_name->CommitChange();
    m_ip->CommitChange();
    m_model->CommitChange();
}

void LumenboxInfoForm::GetJsonData(Json::Value &out)
{
    out["name"] = m_name->text().toStdString();
    out["ip"] = m_ip->text().toStdString();
    out["platform"] = m_model->currentData().toString().toStdString();
    out["lmxId"] = m_hidden.value(QStringLiteral("id")).toInt();
    out["mac"] = m_hidden.value(QStringLiteral("mac")).toString().toStdString();
    out["version"] = m_hidden.value(QStringLiteral("version")).toString().toStdString();
    out["maxch"] = QString::number(m_hidden.value(QStringLiteral("maxch")).toInt()).toStdString();
    out["capFlags"] = QString::number(m_hidden.value(QStringLiteral("capFlags")).toInt()).toStdString();
}

const LMX_INFO &LumenboxInfoForm::GetHiddenFields()
{
    m_hidden[QStringLiteral("ip")] = m_ip->text();
    m_hidden[QStringLiteral("platform")] = m_model->currentData().toString();
    return m_hidden;
}

QString LumenboxInfoForm::GetName() const
{
    return m_name->text();
}

void LumenboxInfoForm::CommitChange()
{
    BorvRevertableGroup::CommitChange();
    m_nameValidator->SetOriginalValue(m_name->text());
}

bool LumenboxInfoForm::IsLocked()
{
    const bool nameLegal = CheckField(m_name);
    if (!m_ip->isHidden()) {
        const bool ipLegal = CheckField(m_ip);
        if (!nameLegal || !ipLegal) {
            return true;
        }
    } else if (!nameLegal) {
        return true;
    }
    return !m_model->IsLegal();
}

bool LumenboxInfoForm::CheckField(BorvLineEdit *field)
{
    const bool legal = field->Validate() == REASON_NONE;
    // The refusal names the reason (a taken name, a device already added), not only the field.
    field->setProperty("InvalidText", legal ? QString() : field->toolTip());
    return legal;
}

void LumenboxInfoForm::SlotFillLmxInfo(const LMX_INFO &InfoLmx)
{
    m_hidden = InfoLmx;
    m_name->setText(InfoLmx.value(QStringLiteral("name")).toString());
    m_ip->setText(InfoLmx.value(QStringLiteral("ip")).toString());
    SelectModel(InfoLmx.value(QStringLiteral("platform")).toString());
    // A field a refused Next marked is checked again with the picked value (typing would not).
    for (BorvLineEdit *field : {m_name, m_ip}) {
        if (!field->IsLegal()) {
            CheckField(field);
        }
    }
}

void LumenboxInfoForm::SlotLmxSearch()
{
    auto *window = new LmxSearchWindow(m_controller.data());
    connect(window, &LmxSearchWindow::SigLmxSelected, this, &LumenboxInfoForm::SlotFillLmxInfo);
    OpenModalWin(this, window);
}

void LumenboxInfoForm::SlotTestConnect()
{
    using namespace LumenboxInfoFormFile;
    if (m_ip->Validate() != REASON_NONE) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["ip"] = m_ip->text().toStdString();
    m_indicator->SetStatusSync();
    m_testBtn->setEnabled(false);
    if (m_testReq != 0) {
        AbortReq(m_testReq);
    }
    m_testReq = SendWebApi(QString::fromLatin1(kSearchApi), QStringLiteral("SearchIP"), kVersion, CrvId(), params,
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LumenboxInfoForm>(
                               this, &LumenboxInfoForm::TestCallback)));
}

void LumenboxInfoForm::TestCallback(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    TakeTestReply(ok, data);
}

void LumenboxInfoForm::TakeTestReply(bool ok, const Json::Value &data)
{
    m_testReq = 0;
    m_testBtn->setEnabled(true);
    if (!ok || !JsonIn(data, "success", false)) {
        m_indicator->SetStatusClear();
        m_message = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::lumenbox_info_connect_failed),
                                              ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // The record reads as a search record does (the same members, the same DNS rule).
    const LMX_INFO found = LumenboxReader::ReadSearchRecord(VTRYJson::MemberOrNull(data, "lmxInfo"));
    for (const char *key : {"ip", "platform", "mac", "version", "maxch", "dhcp", "mask", "gateway", "dns", "capFlags"}) {
        m_hidden[QLatin1String(key)] = found.value(QLatin1String(key));
    }
    m_indicator->SetStatusSuccess();
}

BorvMsgWidget *LumenboxInfoForm::GetLastMessage() const
{
    return m_message.data();
}
