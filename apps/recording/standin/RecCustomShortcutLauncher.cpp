#include "apps/recording/standin/RecCustomShortcutLauncher.h"

#include <QStringList>

#include "apps/recording/RecFilter.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecUtils.h"
#include "core/VTRYJson.h"
#include "widget/category/BorvCategoryUtils.h"

RecCustomShortcutLauncher::RecCustomShortcutLauncher(RecListWidget *list)
    : CustomShortcutLauncher(list)
    , m_list(list)
{
    SetItemIdRole(REC_ROLE_ID);
}

Json::Value RecCustomShortcutLauncher::NormalizeShortcut(const Json::Value &shortcut)
{
    Json::Value out = shortcut;
    const Json::Value *param = VTRYJson::FindMember(shortcut, "param");
    const Json::Value *categ = param ? VTRYJson::FindMember(*param, "categInfo") : nullptr;
    if (!categ || JsonIn(*categ, "type", "") != std::string("evt_cam")) {
        return out;
    }
    const QStringList parts = QString::fromStdString(JsonIn(*categ, "entryVal", "")).split(QLatin1Char('-'));
    bool ok = parts.size() == 2;
    const int camId = ok ? parts.at(1).toInt(&ok, 10) : 0;
    if (ok && camId > 0) {
        // The camera entries of the tree are keyed by the sortable form of the camera id.
        out["param"]["categInfo"]["entryVal"] = ConvToSortableId(QString::number(camId)).toStdString();
    }
    return out;
}

void RecCustomShortcutLauncher::CloseFilter()
{
    m_list->SetAsDefaultUi();
}

void RecCustomShortcutLauncher::ChangeCategoryType()
{
    m_list->SetCategoryType(GetCategType(), false);
    m_list->ReloadCategory();
}

void RecCustomShortcutLauncher::SetFilter(RecFilter *filter)
{
    m_filter = filter;
}
