/*
 * Builds the advanced settings of an archiving task (recording modes, event summary, overlap) and
 * converts them to and from the task's JSON record. The widgets are made in Init, which is handed
 * to the base class to run later; until then Import stores the record and Export reads it back.
 * InitContent then imports the stored record or takes defaults. Each load ends with CommitChange,
 * which sets the baseline for IsDirty.
 */
#include "apps/archiving/ArchivingAdvPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/archiving/ArchivingPageMgr.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvInfoIcon.h"

namespace ArchivingAdvPageFile {
// Ties a menu value of the mode field to the number stored in a record's "recMode". The suffix
// tells apart entries that share one text.
struct Mode
{
    int menu;
    StrTable::StringID text;
    const char *suffix;
    int recMode;
};
// Menu values and recMode numbers each occur once, so the table can be read both ways; a repeated
// number would make MenuValuesOf choose the lowest menu value.
const Mode kModes[] = {
    {0, StrTable::camera_camera_continuous_recording, "", 1},
    {1, StrTable::camera_abbre_advanced_continuous_recording, "", 10},
    {2, StrTable::camera_abbre_camera_motion_recording, "", 2},
    {3, StrTable::camera_abbre_camera_manual_recording, "", 5},
    {4, StrTable::edge_storage_edge_storage, "", 8},
    {5, StrTable::action_rule_action_rule, "", 9},
    {6, StrTable::vtry_common_common_customize, " 1", 3},
    {7, StrTable::vtry_common_common_customize, " 2", 4},
};

// Column 3 takes the spare width and row 1 the spare height, which keeps the fields at the top
// left.
QGridLayout *Grid(QWidget *content)
{
    auto *grid = new FieldSetGridLayout(content);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 370);
    grid->setColumnMinimumWidth(2, 30);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(1, 1);
    content->setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::FLDSET_CONTENT_MIN_SIZE));
    return grid;
}

BorvInfoIcon *Info(QWidget *parent, StrTable::StringID tip)
{
    auto *icon = new BorvInfoIcon(parent);
    // The tag makes Qt treat the tip as rich text, which it wraps; a "<" or "&" in the string
    // would be read as markup.
    icon->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(tip)));
    return icon;
}
}  // namespace ArchivingAdvPageFile

// Built with the program: the table of menu values and the numbers they stand for.
const QMap<int, int> &ArchivingAdvPage::RecModeMap()
{
    static const QMap<int, int> kMap = [] {
        QMap<int, int> map;
        for (const auto &mode : ArchivingAdvPageFile::kModes) {
            map.insert(mode.menu, mode.recMode);
        }
        return map;
    }();
    return kMap;
}

// Turns a list such as "10, 2,x,2" into menu values: 10 gives 1, 2 gives 2, "x" is no number and
// the second 2 is a duplicate, so the result is {1, 2}. Numbers missing from the table are dropped
// too, and an empty string gives an empty list. Entries after the 64th are ignored.
QList<int> ArchivingAdvPage::MenuValuesOf(const QString &recMode)
{
    QList<int> values;
    const QStringList parts = recMode.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QMap<int, int> &map = RecModeMap();
    for (const QString &part : parts.mid(0, 64)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok) {
            continue;
        }
        // QMap iterates in key order: the first match is the lowest menu value.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.value() == number) {
                if (!values.contains(it.key())) {
                    values.append(it.key());
                }
                break;
            }
        }
    }
    return values;
}

ArchivingAdvPage::ArchivingAdvPage(QWidget *parent, ArchivingPageMgr *mgr) : BorvDelayInitPage(parent), m_mgr(mgr)
{
    setFocusPolicy(Qt::ClickFocus);
    // No widget exists until this runs, so methods that may be called earlier check IsInited()
    // first.
    SetInitFunc([this] { Init(); });
}

void ArchivingAdvPage::Init()
{
    using namespace ArchivingAdvPageFile;
    auto *typeSet = new BorvFieldSet(this);
    typeSet->SetTitle(StrTable::LoadStr(StrTable::archive_rec_type_title));
    auto *typeContent = new QWidget;
    QGridLayout *typeGrid = Grid(typeContent);
    m_modes = new BorvMultiSelectField(typeContent);
    typeGrid->addWidget(new QLabel(LoadStrColon(StrTable::recording_recording_mode), typeContent), 0, 0);
    typeGrid->addWidget(m_modes, 0, 1);
    InitFldset(typeSet, typeContent, true);

    auto *reductionSet = new BorvFieldSet(this);
    reductionSet->SetTitle(StrTable::LoadStr(StrTable::archive_video_reduction));
    auto *reductionContent = new QWidget;
    QGridLayout *reductionGrid = Grid(reductionContent);
    m_summary = new BorvComboBox(reductionContent);
    reductionGrid->addWidget(new QLabel(LoadStrColon(StrTable::archive_event_summary), reductionContent), 0, 0);
    reductionGrid->addWidget(m_summary, 0, 1);
    reductionGrid->addWidget(Info(reductionContent, StrTable::archive_event_summary_tip), 0, 2);
    InitFldset(reductionSet, reductionContent, true);

    m_rangeSet = new BorvFieldSet(this);
    m_rangeSet->SetTitle(StrTable::LoadStr(StrTable::archive_range_title));
    auto *rangeContent = new QWidget;
    auto *row = new QHBoxLayout(rangeContent);
    const QMargins margins = GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS);
    row->setContentsMargins(margins);
    m_noOverlap = new BorvCheckBox(StrTable::LoadStr(StrTable::archive_no_overlap), rangeContent);
    row->addWidget(m_noOverlap);
    row->addWidget(Info(rangeContent, StrTable::archive_no_overlap_tip));
    row->addStretch(1);
    InitFldset(m_rangeSet, rangeContent, true);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(4);
    page->addWidget(typeSet);
    page->addWidget(reductionSet);
    page->addWidget(m_rangeSet);
    page->addStretch(1);
    // Comes last, as it fills the widgets made above. IsInited() must be true by now, because
    // Import, CommitChange and SlotTaskTypeChanged return early otherwise.
    InitContent();
}

void ArchivingAdvPage::InitContent()
{
    m_modes->MenuAddModeAll(StrTable::camera_all_modes);
    m_modes->MenuAddSeparator();
    for (const auto &mode : ArchivingAdvPageFile::kModes) {
        m_modes->MenuAddMode(mode.menu, StrTable::LoadStr(mode.text), QString(), QString::fromLatin1(mode.suffix));
    }
    QList<int> all;
    for (const auto &mode : ArchivingAdvPageFile::kModes) {
        all.append(mode.menu);
    }
    m_modes->SetMode(all);
    m_modes->Setup();
    m_summary->addItem(StrTable::LoadStr(StrTable::vtry_common_common_disabled), 0);
    m_summary->addItem(StrTable::LoadStr(StrTable::vtry_common_common_enabled), 1);
    m_summary->setCurrentIndex(0);
    const Json::Value kept = GetInitData();
    if (!kept.isNull()) {
        Import(kept);
    } else {
        // Makes the defaults the baseline, so an untouched new task is not dirty.
        CommitChange();
        SlotTaskTypeChanged();
    }
}

void ArchivingAdvPage::SlotTaskTypeChanged()
{
    if (!IsInited() || !m_rangeSet) {
        return;
    }
    m_rangeSet->setVisible(!(m_mgr && m_mgr->IsOneTimeTask()));
}

void ArchivingAdvPage::Import(const Json::Value &task)
{
    // Called too early, the record is kept and InitContent imports it once the widgets exist.
    if (!IsInited() || !m_modes) {
        SetInitData(task);
        return;
    }
    const QString recMode = QString::fromStdString(JsonIn(task, "recMode", ""));
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "recMode: %s", recMode.left(256).toUtf8().constData());
    const QList<int> values = MenuValuesOf(recMode);
    QStringList texts;
    for (int value : values) {
        texts.append(QString::number(value));
    }
    // Set before SetMode, since the list is empty for a record whose recMode is missing or holds
    // no known number.
    m_modes->AllowNoSelect(true);
    m_modes->SetMode(texts.join(QLatin1Char(',')));
    m_summary->SelectByData(JsonIn(task, "blUseRecDet", false) ? 1 : 0, 0);
    m_noOverlap->setChecked(JsonIn(task, "blSrcRecNoOverlap", false));
    CommitChange();
    // Modes and summary of an existing one-time task are locked; nothing in this class unlocks
    // them again.
    if (m_mgr && m_mgr->IsEdit() && m_mgr->IsOneTimeTask()) {
        m_modes->SetMenuDisabled(true);
        m_modes->setEnabled(false);
        m_summary->setEnabled(false);
    }
    SlotTaskTypeChanged();
}

Json::Value ArchivingAdvPage::Export() const
{
    Json::Value part(Json::objectValue);
    if (!IsInited() || !m_modes) {
        const Json::Value kept = GetInitData();
        // The three keys are written even if the record lacks them, as null then.
        for (const char *key : {"recMode", "blUseRecDet", "blSrcRecNoOverlap"}) {
            part[key] = VTRYJson::MemberOrNull(kept, key);
        }
        return part;
    }
    QList<int> selected = m_modes->GetSelectedModes();
    // The order is by menu value, not by number: selected 7, 0 and 1 become 0, 1 and 7 and give
    // "1,10,4". No selection gives an empty string.
    std::sort(selected.begin(), selected.end());
    QStringList numbers;
    for (int menu : qAsConst(selected)) {
        const auto found = RecModeMap().constFind(menu);
        if (found != RecModeMap().constEnd()) {
            numbers.append(QString::number(found.value()));
        }
    }
    part["recMode"] = numbers.join(QLatin1Char(',')).toStdString();
    part["blUseRecDet"] = m_summary->currentIndex() >= 0 && m_summary->currentData().toInt() == 1;
    // Written even while the range settings are hidden; IsDirty leaves it out then.
    part["blSrcRecNoOverlap"] = m_noOverlap->isChecked();
    return part;
}

bool ArchivingAdvPage::IsDirty()
{
    if (!IsInited() || !m_modes) {
        return false;
    }
    // isHidden() reflects the setVisible call in SlotTaskTypeChanged, so the tick still counts
    // while the page itself is not on screen; isVisible() would be false then.
    return m_modes->IsDirty() || m_summary->IsDirty() || (!m_rangeSet->isHidden() && m_noOverlap->IsDirty());
}

void ArchivingAdvPage::CommitChange()
{
    if (!IsInited() || !m_modes) {
        return;
    }
    m_modes->CommitChange();
    m_summary->CommitChange();
    m_noOverlap->CommitChange();
}
