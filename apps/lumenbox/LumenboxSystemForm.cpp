/*
 * Builds a settings form with network, time zone and display language sections, fills it from a
 * model index or a map of fields, and writes its values as JSON. The DHCP/manual choice steers the
 * rest: it enables the address edits and decides whether they count in the dirty check, the commit
 * and the validation. InitData ends by committing what it loaded, which is the state later edits
 * are compared with. Before GetJsonData a caller should ask IsLocked, which tells whether the form
 * still holds something that cannot be sent.
 */
#include "apps/lumenbox/LumenboxSystemForm.h"

#include <QVBoxLayout>

#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/system/BroadcastAddrValidator.h"
#include "apps/system/GatewayAddrValidator.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/WindowLookups.h"

namespace LumenboxSystemFormFile {

QString WithColon(StrTable::StringID id)
{
    return StrTable::LoadStr(id) + StrTable::LoadStr(StrTable::vtry_common_common_colon);
}

int Lumenbox(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LUMENBOX, key);
}

QGridLayout *Grid(QWidget *content)
{
    // Constructing the layout with content as parent also installs it there, so a content widget
    // may go through here once.
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    grid->setVerticalSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    grid->setHorizontalSpacing(0);
    return grid;
}

}  // namespace LumenboxSystemFormFile

LumenboxSystemForm::LumenboxSystemForm(QWidget *parent, LumenboxController *controller)
    : QWidget(parent), m_controller(controller)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The Init methods run as arguments, so each section's widgets exist before their field set is
    // made. InitTimezone must follow them all because it fills the combo box that
    // InitTimezoneFieldSet creates.
    layout->addWidget(CreateFieldSet(StrTable::lumenbox_system_network_settings, InitNetworkFieldSet()));
    layout->addWidget(CreateFieldSet(StrTable::lumenbox_time_zone_title, InitTimezoneFieldSet()));
    layout->addWidget(CreateFieldSet(StrTable::lumenbox_system_display_language, InitLangFieldSet()));
    layout->addStretch(1);
    InitTimezone();
}

QWidget *LumenboxSystemForm::InitNetworkFieldSet()
{
    using namespace LumenboxSystemFormFile;
    auto *content = new QWidget(this);
    m_dhcp = new BorvRadioButton(StrTable::LoadStr(StrTable::system_network_dhcp_auto), content);
    m_manual = new BorvRadioButton(StrTable::LoadStr(StrTable::system_network_manual_config), content);
    m_group = new BorvButtonGroup(this);
    m_group->addButton(m_dhcp);
    m_group->addButton(m_manual);
    m_group->SetDefault(m_dhcp);
    m_group->Reset();
    // Connected only after the default is set: the slot reaches the four address edits, which are
    // created further down, so a toggle before that would use pointers not yet set. The matching
    // disabled state is therefore applied by hand below.
    connect(m_group, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &LumenboxSystemForm::SlotUpdateNetworkRdoGrp);
    m_ip = new BorvLineEdit(content, VTYPE_IPV4_HOST, false);
    m_mask = new BorvLineEdit(content, VTYPE_NETMASK, false);
    m_gateway = new BorvLineEdit(content, VTYPE_IPV4_HOST, false);
    m_dns = new BorvLineEdit(content, VTYPE_IPV4_HOST, true);
    // Both validators hold on to other edits: the address is checked with the mask, and the
    // gateway with address and mask. The edits must exist before this point.
    auto *broadcast = new BroadcastAddrValidator(m_ip);
    broadcast->SetNetmaskEdit(m_mask);
    m_ip->AddValidator(broadcast);
    auto *gateway = new GatewayAddrValidator(m_gateway);
    gateway->SetIpAndNetmaskEdit(m_ip, m_mask);
    m_gateway->AddValidator(gateway);
    EnableNetworkManualFields(false);
    m_dnsLabel = new BorvWrapLabel(WithColon(StrTable::localdisplay_DNS_server), content);
    QGridLayout *grid = Grid(content);
    grid->setColumnMinimumWidth(0, Lumenbox(SKIN_LUMENBOX::SYSTEM_FORM_BTN_WIDTH));
    grid->setColumnMinimumWidth(1, Lumenbox(SKIN_LUMENBOX::SYSTEM_FORM_LABEL_WIDTH));
    grid->setColumnMinimumWidth(2, Lumenbox(SKIN_LUMENBOX::SYSTEM_FORM_NETWORK_FIELD_WIDTH));
    // Rows 0 and 1 hold the radio buttons, 2 to 4 the addresses and 5 the DNS server, so the
    // unused row 6 takes the spare height. Column 6 does the same for the width.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(6, 1);
    grid->addWidget(m_dhcp, 0, 0, 1, 4);
    grid->addWidget(m_manual, 1, 0, 1, 4);
    const QPair<StrTable::StringID, BorvLineEdit *> rows[] = {
        {StrTable::camera_camera_attr_ip, m_ip},
        {StrTable::system_network_subnet_mask, m_mask},
        {StrTable::system_ipv6_router, m_gateway},
    };
    // The loop leaves row at 5 for the DNS line, which stays out of the table because its label is
    // a member that CheckDnsFieldVisible hides with the edit.
    int row = 2;
    for (const auto &entry : rows) {
        grid->addWidget(new BorvWrapLabel(WithColon(entry.first), content), row, 1);
        grid->addWidget(entry.second, row++, 2);
    }
    grid->addWidget(m_dnsLabel, row, 1);
    grid->addWidget(m_dns, row, 2);
    return content;
}

QWidget *LumenboxSystemForm::InitTimezoneFieldSet()
{
    using namespace LumenboxSystemFormFile;
    auto *content = new QWidget(this);
    m_timezone = new BorvComboBox(content);
    m_timezone->setFixedWidth(Lumenbox(SKIN_LUMENBOX::SYSTEM_FORM_COMBOBOX_FIELD_WIDTH));
    connect(m_timezone, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Choosing a zone takes back the mark and tooltip IsLocked sets when none is selected.
        // Index -1 means no selection, so the mark then stays.
        if (index >= 0) {
            m_timezone->SetLegal(true);
            m_timezone->setToolTip(QString());
        }
    });
    QGridLayout *grid = Grid(content);
    grid->setColumnMinimumWidth(0, Lumenbox(SKIN_LUMENBOX::SYSTEM_FORM_LABEL_WIDTH));
    grid->setColumnStretch(2, 1);
    grid->addWidget(new BorvWrapLabel(WithColon(StrTable::vtry_common_time_zone), content), 0, 0);
    grid->addWidget(m_timezone, 0, 1);
    return content;
}

QWidget *LumenboxSystemForm::InitLangFieldSet()
{
    using namespace LumenboxSystemFormFile;
    auto *content = new QWidget(this);
    m_lang = new BorvLangComboBox(content);
    m_lang->setFixedWidth(Lumenbox(SKIN_LUMENBOX::SYSTEM_FORM_COMBOBOX_FIELD_WIDTH));
    QGridLayout *grid = Grid(content);
    grid->setColumnMinimumWidth(0, Lumenbox(SKIN_LUMENBOX::SYSTEM_FORM_LABEL_WIDTH));
    grid->setColumnStretch(2, 1);
    grid->addWidget(new BorvWrapLabel(WithColon(StrTable::options_account_display_language), content), 0, 0);
    grid->addWidget(m_lang, 0, 1);
    return content;
}

BorvFieldSet *LumenboxSystemForm::CreateFieldSet(int titleStringId, QWidget *content)
{
    auto *fieldSet = new BorvFieldSet(this);
    fieldSet->SetTitle(StrTable::LoadStr(StrTable::StringID(titleStringId)));
    // Takes the parent's width at the moment of construction; without a parent the minimum is 0. A
    // later resize does not change it.
    content->setMinimumSize(parentWidget() ? parentWidget()->width() : 0, 0);
    InitFldset(fieldSet, content, true);
    return fieldSet;
}

void LumenboxSystemForm::InitTimezone()
{
    // Without a controller the combo box stays empty, and IsLocked then keeps reporting true.
    if (!m_controller) {
        return;
    }
    for (const auto &zone : m_controller->GetTimezoneList()) {
        m_timezone->addItem(zone.first, zone.second);
    }
    // The lookup goes by item data, not by the shown name. A system zone missing from the list
    // gives -1, which leaves nothing selected.
    m_timezone->setCurrentIndex(m_timezone->findData(m_controller->GetSysTimezone()));
}

QList<BorvLineEdit *> LumenboxSystemForm::AddressFields() const
{
    // IsLocked reads its results by index from this order: 0 address, 1 mask, 2 gateway, 3 DNS. A
    // reordering or a fifth field must be carried over there.
    return {m_ip, m_mask, m_gateway, m_dns};
}

void LumenboxSystemForm::SlotUpdateNetworkRdoGrp(QAbstractButton *pBtn, bool blChecked)
{
    // Switching the choice toggles both buttons, so this runs twice. Only the manual button being
    // checked enables the edits; the other three combinations disable them.
    EnableNetworkManualFields(pBtn == m_manual && blChecked);
}

void LumenboxSystemForm::EnableNetworkManualFields(bool enable)
{
    for (BorvLineEdit *field : AddressFields()) {
        field->setEnabled(enable);
        if (!enable) {
            // Resets the status of a field being disabled, so that a failed check from manual mode
            // does not linger under DHCP.
            field->SetStatus(true, QString(), false);
        }
    }
}

void LumenboxSystemForm::CheckDnsFieldVisible(const QString &deviceVersion)
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const QString server = info ? info->GetVntVersion() : QString();
    // An unknown device version shows the field. Otherwise both limits are exclusive: device build
    // 2057 with server build 4084 shows it, while 2056 or 4083 on either side hides it.
    m_dnsShown = deviceVersion.isEmpty() || (VersionUtils::GetBuildNumFromVersion(deviceVersion) > 2056 &&
                                             VersionUtils::GetBuildNumFromVersion(server) > 4083);
    m_dnsLabel->setVisible(m_dnsShown);
    m_dns->setVisible(m_dnsShown);
    updateGeometry();
}

bool LumenboxSystemForm::IsDnsShown() const
{
    // Returns the stored decision rather than the widget's isVisible(), which is also false while
    // the form itself is not on screen.
    return m_dnsShown;
}

void LumenboxSystemForm::InitData(const QPersistentModelIndex &index)
{
    (index.data(LMX_ROLE_DHCP).toBool() ? m_dhcp : m_manual)->click();
    // The click above has already run the toggle slot if the choice changed, so the edits are
    // enabled or disabled before they get their texts.
    m_ip->setText(index.data(LMX_ROLE_IP).toString());
    m_mask->setText(index.data(LMX_ROLE_MASK).toString());
    m_gateway->setText(index.data(LMX_ROLE_GATEWAY).toString());
    m_dns->setText(index.data(LMX_ROLE_DNS).toString());
    // A stored zone that is not in the list clears the selection, and IsLocked then asks for one.
    m_timezone->setCurrentIndex(m_timezone->findData(index.data(LMX_ROLE_TIMEZONE).toString()));
    m_lang->SelectByLangCode(index.data(LMX_ROLE_LANGUAGE).toString(), 0);
    // The commits come after all values are set; committing earlier would make the loaded data
    // itself look like a user's edit.
    m_group->CommitChange();
    for (BorvLineEdit *field : AddressFields()) {
        field->CommitChange();
    }
    m_timezone->CommitChange();
    m_lang->CommitChange();
    CheckDnsFieldVisible(index.data(LMX_ROLE_VERSION).toString());
}

void LumenboxSystemForm::InitByHiddenField(const QMap<QString, QVariant> &fields)
{
    (fields.value(QStringLiteral("dhcp")).toBool() ? m_dhcp : m_manual)->click();
    m_ip->setText(fields.value(QStringLiteral("ip")).toString());
    m_mask->setText(fields.value(QStringLiteral("mask")).toString());
    m_gateway->setText(fields.value(QStringLiteral("gateway")).toString());
    m_dns->setText(fields.value(QStringLiteral("dns")).toString());
    // The language comes from the running interface, not from the map, and the time zone keeps its
    // present selection. Unlike InitData, nothing is committed here.
    m_lang->SelectByLangCode(GetCurLanguage(), 0);
    CheckDnsFieldVisible(fields.value(QStringLiteral("version")).toString());
}

void LumenboxSystemForm::GetJsonData(Json::Value &out)
{
    // The address texts below are written in DHCP mode too, and the DNS text even while its field
    // is hidden; the "dhcp" member tells which mode applies.
    out["dhcp"] = m_dhcp->isChecked() ? "DHCP" : "manual";
    out["newIP"] = m_ip->text().toStdString();
    out["subnet"] = m_mask->text().toStdString();
    out["gateway"] = m_gateway->text().toStdString();
    out["dns"] = m_dns->text().toStdString();
    // With no zone selected this is an empty text, the case IsLocked reports beforehand.
    out["timezone"] = m_timezone->currentData().toString().toStdString();
    out["language"] = m_lang->CurrentLangCode().toStdString();
}

bool LumenboxSystemForm::IsDirty()
{
    // Under DHCP the address edits are ignored, yet a switch from manual to DHCP still counts,
    // through the button group.
    if (m_manual->isChecked()) {
        for (BorvLineEdit *field : AddressFields()) {
            if (field->IsDirty()) {
                return true;
            }
        }
    }
    return m_group->IsDirty() || m_timezone->IsDirty() || m_lang->IsDirty();
}

void LumenboxSystemForm::CommitChange()
{
    m_group->CommitChange();
    m_timezone->CommitChange();
    m_lang->CommitChange();
    // Same condition as in IsDirty. Address edits left uncommitted under DHCP therefore count as
    // changes again once manual is chosen.
    if (m_manual->isChecked()) {
        for (BorvLineEdit *field : AddressFields()) {
            field->CommitChange();
        }
    }
}

bool LumenboxSystemForm::IsLocked()
{
    // True means the form cannot be sent yet. The call is no pure query: it validates the edits
    // and may mark the time zone box.
    bool locked = false;
    if (m_manual->isChecked()) {
        // All four results are gathered before they are judged, so each field is validated even
        // when an earlier one has failed.
        bool legal[4] = {};
        const QList<BorvLineEdit *> fields = AddressFields();
        for (int i = 0; i < fields.size(); ++i) {
            legal[i] = fields.at(i)->Validate() == REASON_NONE;
        }
        // An illegal DNS text blocks only while its field is shown. With results true, true, true,
        // false the form is locked if DNS is visible and free if it is hidden.
        locked = !legal[0] || !legal[1] || !legal[2] || (m_dnsShown && !legal[3]);
    }
    // A zone the server does not list would be sent empty: the page says so and waits for one.
    if (m_timezone->currentIndex() < 0) {
        m_timezone->SetLegal(false);
        m_timezone->setToolTip(StrTable::LoadStr(StrTable::lumenbox_system_time_zone_missing));
        locked = true;
    }
    return locked;
}
