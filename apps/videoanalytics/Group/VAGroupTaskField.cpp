#include "apps/videoanalytics/Group/VAGroupTaskField.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <algorithm>

#include "skin/Skin.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace VAGroupTaskFieldFile {

// One step of entry making stays well inside a frame.
constexpr qint64 kStepNs = 4000000;

}  // namespace VAGroupTaskFieldFile

VAGroupTaskField::VAGroupTaskField(QWidget *parent) : BorvMultiSelectField(parent)
{
    AllowNoSelect(true);
    // Before the press turns into the click that opens the menu.
    connect(this, &QAbstractButton::pressed, this, &VAGroupTaskField::FinishBuilding);
    // A toggle from code; this connection is older than the menu's own, which SetTasks renews.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            FinishBuilding();
        }
    });
}

void VAGroupTaskField::SetTasks(const QList<QPair<QString, int>> &tasks)
{
    ClearModes();
    m_tasks = tasks;
    m_indexById.clear();
    for (int i = 0; i < m_tasks.size(); ++i) {
        m_indexById.insert(m_tasks.at(i).second, i);
    }
    m_built = 0;
    m_selected = Offered(m_selected);
    m_committed = Offered(m_committed);
    const int generation = ++m_generation;
    if (m_tasks.isEmpty()) {
        AddEntries(0);
    } else {
        QTimer::singleShot(0, this, [this, generation] { BuildStep(generation); });
    }
    SlotUpdateMultiSelectText();
}

void VAGroupTaskField::BuildStep(int generation)
{
    using namespace VAGroupTaskFieldFile;
    if (generation != m_generation || IsBuilt()) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    int upTo = m_built;
    while (upTo < m_tasks.size() && clock.nsecsElapsed() < kStepNs) {
        AddEntries(++upTo);
    }
    if (!IsBuilt()) {
        QTimer::singleShot(0, this, [this, generation] { BuildStep(generation); });
    }
}

void VAGroupTaskField::FinishBuilding()
{
    if (!IsBuilt()) {
        AddEntries(m_tasks.size());
    }
}

void VAGroupTaskField::AddEntries(int upTo)
{
    BorvMultiSelectMenu *menu = BorvMultiSelectField::GetMenu();
    const QSet<int> chosen(m_selected.cbegin(), m_selected.cend());
    for (; m_built < upTo; ++m_built) {
        const QPair<QString, int> &task = m_tasks.at(m_built);
        MenuAddMode(task.second, task.first);
        MultiSelectModeBtn *button = menu->GetModeBtn(task.second);
        BorvSignalBlocker blocker(button);
        button->setChecked(chosen.contains(task.second));
    }
    if (IsBuilt()) {
        // The entries now follow the user's ticks; the committed state stays the field's own.
        menu->RegSignal();
        menu->UpdateMode();
        menu->setFixedWidth(width());
        if (menu->isVisible()) {
            menu->AdjustMenuSize();
        }
    }
}

void VAGroupTaskField::TickEntries()
{
    BorvMultiSelectMenu *menu = BorvMultiSelectField::GetMenu();
    const QSet<int> chosen(m_selected.cbegin(), m_selected.cend());
    for (MultiSelectModeBtn *button : menu->GetChkBtnList()) {
        BorvSignalBlocker blocker(button);
        button->setChecked(chosen.contains(button->GetMode()));
    }
}

QList<int> VAGroupTaskField::Offered(const QList<int> &modes) const
{
    QList<int> offered;
    for (int mode : modes) {
        if (m_indexById.contains(mode) && !offered.contains(mode)) {
            offered.append(mode);
        }
    }
    std::sort(offered.begin(), offered.end(),
              [this](int a, int b) { return m_indexById.value(a) < m_indexById.value(b); });
    return offered;
}

void VAGroupTaskField::SetMode(QList<int> modes)
{
    m_selected = Offered(modes);
    TickEntries();
    SlotUpdateMultiSelectText();
    emit SigActivated();
}

QString VAGroupTaskField::GetSelectedModesNumStr() const
{
    QStringList numbers;
    for (int mode : m_selected) {
        numbers.append(QString::number(mode));
    }
    return numbers.join(QLatin1Char(','));
}

BorvMultiSelectMenu *VAGroupTaskField::GetMenu()
{
    FinishBuilding();
    return BorvMultiSelectField::GetMenu();
}

void VAGroupTaskField::Reset()
{
    QList<int> all;
    for (const QPair<QString, int> &task : m_tasks) {
        all.append(task.second);
    }
    SetMode(all);
    CommitChange();
}

void VAGroupTaskField::Revert()
{
    SetMode(m_committed);
}

bool VAGroupTaskField::IsDirty()
{
    return m_selected != m_committed;
}

void VAGroupTaskField::CommitChange()
{
    m_committed = m_selected;
    if (IsBuilt()) {
        BorvMultiSelectField::GetMenu()->UpdateMode();
    }
}

void VAGroupTaskField::SlotUpdateMultiSelectText()
{
    BorvMultiSelectMenu *menu = BorvMultiSelectField::GetMenu();
    if (menu && IsBuilt() && !m_tasks.isEmpty()) {
        // A tick in the menu.
        m_selected = menu->GetMode(false);
    }
    QStringList names;
    for (int mode : m_selected) {
        names.append(m_tasks.value(m_indexById.value(mode)).first);
    }
    SetElidedText(
        names.join(QStringLiteral(", ")), this,
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING),
        true);
}
