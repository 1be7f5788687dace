#include "apps/timeline/FilterRecEAField.h"

#include "apps/timeline/RecFilterAction.h"
#include "skin/Skin.h"
#include "widget/BorvContextMenu.h"

FilterRecEAField::FilterRecEAField(QWidget *parent) : BorvMenuField(parent)
{
    SetNoneActionVisible(false);
    SetAllActionVisible(false);
    InitAction();
}

void FilterRecEAField::InitAction()
{
    GetMenu()->RemoveAllSeparator();
    const int width = GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W);
    const QPair<int, StrTable::StringID> types[] = {{FILTER_ALL_CLIPS, StrTable::event_show_all_clips},
                                                    {FILTER_EVENTS_ONLY, StrTable::event_only_show_events}};
    for (const auto &type : types) {
        auto *action = new RecFilterAction(GetMenu(), type.second, true, nullptr);
        action->setFixedWidth(width);
        action->RetranslateUi();
        AddAction(type.first, action, false);
        const int id = type.first;
        connect(action, &QAbstractButton::clicked, this, [this, id] { Choose(id); });
    }
    Choose(FILTER_ALL_CLIPS);
    CommitChange();
}

void FilterRecEAField::Choose(int type)
{
    for (int id : {FILTER_ALL_CLIPS, FILTER_EVENTS_ONLY}) {
        if (BorvAction *action = GetAction(id)) {
            const QSignalBlocker quiet(action);
            action->setChecked(id == type);
        }
    }
    UpdateText();
}
