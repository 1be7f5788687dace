/*
 * Shows a rule's weekly schedule as a grid and converts between that grid and one flat text of
 * digits. Import parses the text into rows for the picker; Export takes the picker's text back and
 * blanks the marks of other rules. The picker holds the only copy of the schedule, and its pointer
 * also tells whether the page is built.
 */
#include "apps/actionrule/SchedulePage.h"

#include <QVBoxLayout>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/schedule/BorvScheduleDefs.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace SchedulePageFile {
constexpr int kDays = 7;
constexpr int kSlots = 48;

// Built once for every page: the rule is active (1) or not (0) in a half-hour.
const QList<ScheduleInfo> &ScheduleTypes()
{
    // Filled on the first call, so the texts are loaded only once a page is built; the returned
    // reference stays valid afterwards.
    static const QList<ScheduleInfo> types = [] {
        QList<ScheduleInfo> list;
        list.append({1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::action_rule_available_time)});
        list.append({0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)});
        return list;
    }();
    return types;
}
}  // namespace SchedulePageFile

SchedulePage::SchedulePage(QWidget *parent, ActRulePageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    setFocusPolicy(Qt::ClickFocus);
}

void SchedulePage::Init()
{
    if (m_picker) {
        return;
    }
    InitUi();
    InitSignal();
}

void SchedulePage::InitUi()
{
    using namespace SchedulePageFile;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_legend = new BorvScheduleLegend(this, ScheduleTypes(), 2, false, 4, 0);
    m_picker = new BorvSchedulePicker(this, ScheduleTypes());
    m_note = new BorvFootnoteLabel(this);
    m_note->setObjectName(QStringLiteral("ActRuleScheduleNote"));
    m_note->SetFootnote(StrTable::LoadStr(StrTable::action_rule_schedule_occupied_note));
    m_note->setVisible(false);
    layout->addWidget(m_legend);
    layout->addSpacing(2);
    layout->addWidget(m_picker);
    layout->addStretch(1);
    layout->addWidget(m_note);
}

void SchedulePage::InitSignal()
{
    // Needs both widgets, so it has to follow InitUi.
    m_legend->Attach(m_picker);
}

QList<QList<int>> SchedulePage::ParseSchedule(const QString &text)
{
    using namespace SchedulePageFile;
    QList<QList<int>> out;
    for (int day = 0; day < kDays; ++day) {
        QList<int> values;
        values.reserve(kSlots);
        for (int slot = 0; slot < kSlots; ++slot) {
            // Days follow one another without separators: day 1, slot 2 is at 1 * 48 + 2 = 50, and
            // the last slot at 335. Past the end of the text the null QChar fails the digit test
            // and gives 0.
            const int at = day * kSlots + slot;
            const QChar c = at < text.size() ? text.at(at) : QChar();
            values.append(c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0);
        }
        out.append(values);
    }
    return out;
}

// Before Init there is no grid and the text is empty; ParseSchedule would read that back as 0 in
// each slot.
QString SchedulePage::GetMarkedSchedule() const
{
    return m_picker ? m_picker->ExportSchedule() : QString();
}

Json::Value SchedulePage::Export() const
{
    QString text = GetMarkedSchedule();
    // Works on a copy of the text, so the marks stay in the grid.
    text.replace(QLatin1Char('5'), QLatin1Char('0'));
    Json::Value out(Json::objectValue);
    out["actSchedule"] = text.toStdString();
    return out;
}

void SchedulePage::Import(const Json::Value &rule)
{
    Init();
    const QString text = QString::fromStdString(JsonIn(rule, "actSchedule", ""));
    m_picker->ImportSchedule(ParseSchedule(text));
}

void SchedulePage::SetNoteVisible(bool visible)
{
    m_noteVisible = visible;
    if (m_note) {
        m_note->setVisible(visible);
    }
}

bool SchedulePage::IsNoteVisible() const
{
    // Returns the requested state and not the label's isVisible(), which is false whenever the
    // page itself is hidden.
    return m_noteVisible;
}

bool SchedulePage::IsDirty()
{
    // A page that was never built has nothing to save.
    return m_picker && m_picker->IsDirty();
}

void SchedulePage::CommitChange()
{
    if (m_picker) {
        m_picker->CommitChange();
    }
}
