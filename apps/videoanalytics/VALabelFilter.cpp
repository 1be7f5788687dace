/*
 * Pairs an include or exclude operator with a multi-selection of labels and turns both into query
 * parameters. The sign of a mode separates the two label kinds: positive modes are system label
 * bits, negative ones custom label bits, so both fit in one menu without clashing. The constructor
 * creates an entry for every possible label, and UpdateCustomLabel later decides which are shown,
 * named and ticked. The parameter methods read the modes back and split them by sign into two
 * masks.
 */
#include "apps/videoanalytics/VALabelFilter.h"

#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "apps/recording/RecUtils.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/menu/BorvMultiSelectMenu.h"

namespace VALabelFilterFile {

constexpr int kLfSpacing = 5;

}  // namespace VALabelFilterFile

using namespace VALabelFilterFile;

VALabelFilter::VALabelFilter(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kLfSpacing);

    m_oper = new BorvComboBox(this);
    const QList<QPair<StrTable::StringID, int>> items{{StrTable::camera_md_area_include, kOperInclude},
                                                      {StrTable::camera_md_area_exclude, kOperExclude}};
    for (const auto &entry : items) {
        m_oper->addItem(StrTable::LoadStr(entry.first), entry.second);
        const int row = m_oper->count() - 1;
        m_oper->setItemData(row, int(entry.first), COMBO_ROLE_STR_ID);
        m_oper->setItemData(row, int(entry.first), COMBO_ROLE_SECONDARY_STR_ID);
    }
    m_oper->Reset();
    layout->addWidget(m_oper);

    m_labels = new BorvMultiSelectField(this, true);
    m_labels->MenuAddModeAll(StrTable::video_analytics_all_labels);
    m_labels->MenuAddSeparator();
    for (const VA_EvtLabelInfo &info : VAUtils::GetDefaultEvtLabelInfoList()) {
        m_labels->MenuAddMode(int(info.labelType), static_cast<StrTable::StringID>(info.labelStrId));
    }
    for (int slot = 0; slot < kCustomSlots; ++slot) {
        // Each slot is one negated bit: slot 0 gives -1, slot 3 gives -8 and slot 9 gives -512.
        // Once the sign is removed, the modes can be combined with OR. The text stays empty until
        // UpdateCustomLabel sets it.
        m_labels->MenuAddMode(-(1 << slot), QString());
    }
    m_labels->Setup();
    // The custom slots show once the server's label settings name them.
    for (int slot = 0; slot < kCustomSlots; ++slot) {
        m_labels->GetMenu()->SetModeBtnVisible(-(1 << slot), false);
    }
    m_labels->Reset();
    layout->addWidget(m_labels);
}

VALabelFilter::~VALabelFilter() = default;

void VALabelFilter::Reset()
{
    m_oper->Reset();
    m_labels->Reset();
}

void VALabelFilter::Revert()
{
    m_oper->Revert();
    m_labels->Revert();
}

bool VALabelFilter::IsDirty()
{
    // Read before the || so that both fields are asked on each call, whatever the other one
    // answers. IsDefault does the same.
    const bool operDirty = m_oper->IsDirty();
    return m_labels->IsDirty() || operDirty;
}

bool VALabelFilter::IsDefault()
{
    const bool operDefault = m_oper->IsDefault();
    return m_labels->IsDefault() && operDefault;
}

void VALabelFilter::CommitChange()
{
    m_oper->CommitChange();
    m_labels->CommitChange();
}

QString VALabelFilter::GetConditionName() const
{
    return StrTable::LoadStr(StrTable::video_analytics_event_label);
}

QStringList VALabelFilter::GetConditionValue() const
{
    QStringList values;
    if (m_labels->IsSelectAll()) {
        values.append(StrTable::LoadStr(StrTable::video_analytics_all_labels));
    } else {
        values = m_labels->GetSelectedModesStrList();
    }
    // With nothing selected the list stays empty and the operator is not shown. With Exclude and
    // two labels, People and Animals, the result is "Exclude People" and "Animals".
    if (!values.isEmpty()) {
        const bool include = m_oper->GetCurrentData(kOperInclude).toInt() == kOperInclude;
        const QString oper =
            StrTable::LoadStr(include ? StrTable::camera_md_area_include : StrTable::camera_md_area_exclude);
        values[0] = oper + QLatin1Char(' ') + values[0];
    }
    return values;
}

bool VALabelFilter::IsUnderMouse(QPoint pos) const
{
    // A position outside this widget's own rectangle still counts when one of the two fields
    // claims it.
    if (rect().contains(mapFromGlobal(pos)) || m_labels->IsUnderMouse(pos)) {
        return true;
    }
    return m_oper->IsUnderMouse(pos);
}

int VALabelFilter::GetAllModeCnt() const
{
    return m_labels->GetAllModeCnt();
}

void VALabelFilter::UpdateCustomLabel(const QList<RecLabel> &labels, bool checkNew)
{
    BorvMultiSelectMenu *menu = m_labels->GetMenu();
    // Labels already shown keep their tick while the condition is on, so that a change of the
    // server's label settings does not drop the operator's choice.
    QSet<int> shown;
    // Taken before HideModeBtn below, because hidden modes no longer count as selected and the
    // ticks would be lost.
    for (int mode : m_labels->GetSelectedModes()) {
        shown.insert(mode);
    }
    menu->HideModeBtn();
    bool anyTicked = false;
    for (const RecLabel &label : labels) {
        if (!label.enabled) {
            continue;
        }
        // System type 4 becomes mode 4 and custom type 4 becomes mode -4, the same numbering the
        // constructor used for the entries.
        const int mode = label.categ == RecLabel::LABEL_CATEG_SYSTEM ? label.type : -label.type;
        MultiSelectModeBtn *entry = menu->GetModeBtn(mode);
        // A label whose mode has no prepared entry is skipped; no entries are created here.
        if (!entry) {
            continue;
        }
        entry->SetText(label.text);
        const bool ticked = checkNew || shown.contains(mode);
        {
            // Keeps the entry from reporting its toggle while the menu is only partly rebuilt.
            const QSignalBlocker blocker(entry);
            entry->setChecked(ticked);
        }
        anyTicked = anyTicked || ticked;
        menu->SetModeBtnVisible(mode, true);
    }
    menu->SortMode(&RecUtils::LabelModeBtnLessThan);
    if (!anyTicked) {
        emit SigCancelFilterLabel();
    }
    // The ticks were set with signals blocked, so this single signal announces the finished state.
    // It follows the sort and also SigCancelFilterLabel, and is sent even if nothing changed.
    emit menu->SigClick();
}

void VALabelFilter::GetUiFilterParams(Json::Value &params) const
{
    int systemBits = 0;
    int customBits = 0;
    // Selected modes 1, 4, -2 and -8 give a systemLabel of 5 and a customLabel of 10.
    for (int mode : m_labels->GetSelectedModes()) {
        if (mode > 0) {
            systemBits |= mode;
        } else {
            customBits |= -mode;
        }
    }
    params["labelOper"] = m_oper->GetCurrentData(kOperInclude).toInt();
    params["systemLabel"] = systemBits;
    params["customLabel"] = customBits;
}

void VALabelFilter::MaskShownLabels(Json::Value &params) const
{
    int systemBits = 0;
    int customBits = 0;
    for (const MultiSelectModeBtn *entry : m_labels->GetMenu()->GetChkBtnList()) {
        // isHidden tells whether the entry itself was hidden. isVisible would also be false for
        // each entry while the menu is closed, and the masks would come out empty.
        if (entry->isHidden()) {
            continue;
        }
        if (entry->GetMode() > 0) {
            systemBits |= entry->GetMode();
        } else {
            customBits |= -entry->GetMode();
        }
    }
    // A systemLabel of 7 with only modes 1 and 4 shown becomes 5. A missing member is read as 0
    // and written back as 0; labelOper is left alone.
    params["systemLabel"] = JsonIn(params, "systemLabel", 0) & systemBits;
    params["customLabel"] = JsonIn(params, "customLabel", 0) & customBits;
}

void VALabelFilter::RetranslateUi()
{
    m_oper->RetranslateUi();
    m_labels->RetranslateUi();
}
