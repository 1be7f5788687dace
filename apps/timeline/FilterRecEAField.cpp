#include "apps/timeline/FilterRecEAField.h"

#include "apps/timeline/RecFilterAction.h"
#include "skin/Skin.h"
#include "widget/menu/BorvContextMenu.h"

FilterRecEAField::FilterRecEAField(QWidget *parent) : BorvMenuField(parent)
{
    SetNoneActionVisible(false);
    SetAllActionVisible(false);
    InitAction();
}

void FilterRecEAField::InitAction()
{
    const QPair<int, StrTable::StringID> types[] = {{FILTER_ALL_CLIPS, StrTable::event_show_all_clips},
                                                    {FILTER_EVENTS_ONLY, StrTable::event_only_show_events}};
    for (const auto &type : types) {
        const int id = type.first;
        const StrTable::StringID text = type.second;
        AddEntry(id, text, QString(), false, [this, id, text](QWidget *column) {
            auto *action = new RecFilterAction(column, text, true, nullptr);
            action->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W));
            action->RetranslateUi();
            connect(action, &QAbstractButton::clicked, this, [this, id] { Choose(id); });
            return action;
        });
    }
    Choose(FILTER_ALL_CLIPS);
    CommitChange();
}

void FilterRecEAField::OnMenuMade()
{
    // Two exclusive choices: no line between the all and none entries and them.
    GetMenu()->RemoveAllSeparator();
}

void FilterRecEAField::Choose(int type)
{
    // Quietly, as a programmatic choice: the other entry is unchecked without a toggle report.
    SetSelectedActionList({type});
}
