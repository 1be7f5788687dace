/*
 * Keeps the end of a time range later than its start by rebuilding the end field's list. The end
 * field connects to its partner's currentIndexChanged, and each signal runs SlotPairUpdate and
 * then UpdateSelectableTimeList. The start field merely remembers its partner, so a change of the
 * end does not feed back.
 */
#include "widget/datetime/BorvPairTimeField.h"

#include "core/JournalSender.h"

namespace BorvPairTimeFieldFile {

constexpr int kEndOfDay = 86400;
const QString kMidnight = QStringLiteral("24:00");
const QString kLastMinute = QStringLiteral("23:59");

}  // namespace BorvPairTimeFieldFile

BorvPairTimeField::BorvPairTimeField(QWidget *parent) : BorvTimeField(parent)
{
    InitMembers();
    SetIncrement(TIME_FIELD_MINUTE, 15);
    SetTimeFormat("H:I");
    setCurrentIndex(0);
}

void BorvPairTimeField::InitMembers()
{
    m_pairType = PAIR_TYPE_NONE;
    m_partner = nullptr;
    m_midnightReplace = false;
}

void BorvPairTimeField::PairTimeField(BorvPairTimeField *from, BorvPairTimeField *to)
{
    from->SetPairType(PAIR_TYPE_FROM, to);
    to->SetPairType(PAIR_TYPE_TO, from);
}

void BorvPairTimeField::SetPairType(PAIR_TYPE type, BorvPairTimeField *partner)
{
    // Checked before anything is changed, so a refused type leaves the present pairing as it was.
    if (type != PAIR_TYPE_NONE && type != PAIR_TYPE_FROM && type != PAIR_TYPE_TO) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Set pair type with unhandled type '%d'",
                 static_cast<int>(type));
        return;
    }
    m_pairType = type;
    // Without the disconnect, pairing again with the same field would leave two connections and
    // rebuild the list twice for one change.
    if (m_partner != nullptr) {
        // Only the link to this field goes: the old partner's other connections stay.
        disconnect(m_partner, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &BorvPairTimeField::SlotPairUpdate);
    }
    switch (type) {
        case PAIR_TYPE_FROM:
            m_partner = partner;
            break;
        case PAIR_TYPE_TO:
            m_partner = partner;
            if (m_partner != nullptr) {
                connect(m_partner, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                        &BorvPairTimeField::SlotPairUpdate);
                // The signal tells only of later changes, so the list is fitted to the start
                // field's present time here.
                UpdateSelectableTimeList();
            }
            break;
        default:
            m_partner = nullptr;
            break;
    }
}

void BorvPairTimeField::SlotPairUpdate()
{
    if (m_partner == nullptr || m_pairType != PAIR_TYPE_TO) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Pair field is null or not to type, pair update abort");
        return;
    }
    UpdateSelectableTimeList();
}

void BorvPairTimeField::UpdateSelectableTimeList()
{
    if (m_partner == nullptr) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Pair field is null, update list abort");
        return;
    }
    const int pairTime = m_partner->GetCurrentTimeInSec();
    // Must be read before clear(), which drops the selection.
    const int selected = GetCurrentTimeInSec();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Pair time = '%d', select time '%d'", pairTime, selected);
    setUpdatesEnabled(false);
    clear();
    CreateItemList();
    addItem(BorvPairTimeFieldFile::kMidnight, BorvPairTimeFieldFile::kEndOfDay);
    // Values rise down the list, so cutting from the front is enough: a start of 08:00 (28800)
    // leaves "08:15" (29700) first, and 23:45 (85500) leaves only "24:00".
    while (count() > 0 && itemData(0, Qt::UserRole).toInt() <= pairTime) {
        removeItem(0);
    }
    SelectByData(selected, 0);
    setUpdatesEnabled(true);
    SlotReplaceMidnight();
}

void BorvPairTimeField::EnableMidnightReplace()
{
    // A second connection would run the slot twice for one change of text.
    if (m_midnightReplace) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Midnight replace is already enabled");
        return;
    }
    m_midnightReplace = true;
    connect(this, &QComboBox::currentTextChanged, this, &BorvPairTimeField::SlotReplaceMidnight);
}

void BorvPairTimeField::SlotReplaceMidnight()
{
    if (!m_midnightReplace) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Replace flag is not enabled, abort");
        return;
    }
    // Only the shown text is replaced; the entry keeps its value, so GetCurrentTimeInSec still
    // gives 86400.
    SetDisplayText(currentText() == BorvPairTimeFieldFile::kMidnight ? BorvPairTimeFieldFile::kLastMinute
                                                                     : QString());
}
