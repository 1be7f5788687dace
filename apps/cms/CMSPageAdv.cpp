/*
 * Builds the failover and pairing field sets and carries their values to and from JSON. The
 * constructor fills the failover field from the global server list, then registers the three
 * inputs as revertable. Import and Export use the same three keys, so a key changed in one has to
 * change in the other.
 */
#include "apps/cms/CMSPageAdv.h"

#include <QBoxLayout>

#include "apps/cms/FailoverServerMultiSelectField.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"

namespace CMSPageAdvFile {
// Export writes the same value as the text "-2", so the two have to change together.
const int kAllServers = -2;
}  // namespace CMSPageAdvFile

CMSPageAdv::CMSPageAdv(QWidget *parent) : QWidget(parent)
{
    const QMargins margins =
        GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS);
    m_failoverSet = new BorvFieldSet(this);
    m_failoverSet->SetTitle(StrTable::LoadStr(StrTable::cms_failover_setting));
    auto *failoverContent = new QWidget;
    auto *failoverRow = new QHBoxLayout(failoverContent);
    failoverRow->setContentsMargins(margins);
    auto *label = new BorvElideLabel(failoverContent);
    label->setText(LoadStrColon(StrTable::cms_select_failover_server));
    label->setMinimumWidth(250);
    m_failover = new FailoverServerMultiSelectField(failoverContent);
    m_failover->setMinimumWidth(300);
    m_failover->AddAllServer(CMSPageAdvFile::kAllServers,
                             StrTable::LoadStr(StrTable::vtry_centralized_all_servers));
    const BorvServerList *servers = GlobalStore::GetServerList();
    // Without a server list the field offers only the all-servers entry, and the separator is left
    // out because nothing would follow it.
    const QList<BorvServerInfo> failovers = servers ? servers->GetOriFailoverList() : QList<BorvServerInfo>();
    if (!failovers.isEmpty()) {
        m_failover->MenuAddSeparator();
    }
    for (const BorvServerInfo &server : failovers) {
        m_failover->AddServer(server.GetCrvId(), server.GetName());
    }
    m_failover->Setup();
    failoverRow->addWidget(label);
    failoverRow->addWidget(m_failover);
    failoverRow->addStretch(1);
    InitFldset(m_failoverSet, failoverContent, true);

    m_pairingSet = new BorvFieldSet(this);
    m_pairingSet->SetTitle(StrTable::LoadStr(StrTable::cms_pairing_settings));
    auto *pairingContent = new QWidget;
    auto *pairingColumn = new QVBoxLayout(pairingContent);
    pairingColumn->setContentsMargins(margins);
    m_lock = new BorvCheckBox(StrTable::LoadStr(StrTable::cms_lock_pairing), pairingContent);
    m_mask = new BorvCheckBox(StrTable::LoadStr(StrTable::cms_mask_changes), pairingContent);
    m_lock->setChecked(true);
    m_mask->setChecked(true);
    pairingColumn->addWidget(m_lock);
    pairingColumn->addWidget(m_mask);
    InitFldset(m_pairingSet, pairingContent, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_failoverSet);
    layout->addWidget(m_pairingSet);
    layout->addStretch(1);
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // A missing apps status hides the set as a disabled service does. The field exists all the
    // same, so Import and Export handle failoverServer in either case.
    m_failoverSet->setVisible(apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER));

    AddRevertable(m_failover);
    AddRevertable(m_mask);
    AddRevertable(m_lock);
    // Comes last, when the three inputs have their starting values and are registered.
    CommitChange();
}

void CMSPageAdv::Import(const Json::Value &data)
{
    // A missing key unchecks the box, in place of the checked state given by the constructor.
    m_lock->setChecked(JsonIn(data, "cms_locked", false));
    m_mask->setChecked(JsonIn(data, "cms_masked", false));
    QList<int> values;
    // The cut at 4096 characters limits the work an overlong value can cause.
    const QString text = QString::fromStdString(JsonIn(data, "failoverServer", "")).left(4096);
    // Parts that are not numbers are dropped without an error: "3, x,,7" gives 3 and 7. The text
    // "-2" gives the single value of the all-servers entry.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (ok) {
            values.append(value);
        }
    }
    m_failover->Import(values);
}

void CMSPageAdv::Export(Json::Value &out) const
{
    out["cms_locked"] = m_lock->isChecked();
    out["cms_masked"] = m_mask->isChecked();
    // All servers is stored as one value and not as the list of ids, so Import gets the choice
    // itself back.
    out["failoverServer"] = m_failover->IsAllServerChecked()
                                ? std::string("-2")
                                : m_failover->GetSelectedModesNumStr().toStdString();
}

bool CMSPageAdv::IsFailoverServListDirty()
{
    // Asks the failover field alone; a change to the lock or mask box does not count here.
    return m_failover->IsDirty();
}
