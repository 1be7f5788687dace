#include "desktop/standin/ShortcutGroupWidget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/standin/ShortcutGroupIcon.h"
#include "skin/Skin.h"

ShortcutGroupWidget::ShortcutGroupWidget(DesktopBase *desktop) : QFrame(desktop), m_desktop(desktop)
{
    setObjectName(QStringLiteral("ShortcutGroupWidget"));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_WIDGET_SIZE));
    setStyleSheet(
        QStringLiteral("QFrame#ShortcutGroupWidget{background:%1; border:1px solid %2; border-radius:8px;}"
                       "QLabel{color:white; background:transparent;}")
            .arg(GetSkinInstance()->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BG_COLOR),
                 GetSkinInstance()->GetString(SKIN_MODULE::DESKTOP,
                                              SKIN_DESKTOP::SHORTCUT_GROUP_BORDER_COLOR)));
    auto *column = new QVBoxLayout(this);
    m_list = new QLabel(this);
    m_list->setWordWrap(true);
    m_list->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(m_list);
}

void ShortcutGroupWidget::UpdateShortcutGroup(ShortcutGroupIcon *group, const Json::Value &json, bool)
{
    m_group = group;
    m_json = json;
    if (group) {
        group->UpdateGroupJson(json);
    }
    QStringList names;
    const Json::Value items = json.isObject() && json.isMember("subItems") ? json["subItems"] : Json::Value();
    for (const Json::Value &item : items.isArray() ? items : Json::Value(Json::arrayValue)) {
        const QString title = QString::fromStdString(JsonIn(item, "title", ""));
        names << (title.isEmpty()
                      ? BorvAppFactory::GetAppTitle(BorvAppFactory::GetAppTypeByShortcutInfo(item))
                      : title);
    }
    m_list->setText(QString::fromStdString(JsonIn(json, "title", "")) + QLatin1Char('\n') +
                    names.join(QLatin1Char('\n')));
}

void ShortcutGroupWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    raise();
    m_desktop->ShowDesktopLayerMask(true);
}

void ShortcutGroupWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    m_desktop->ShowDesktopLayerMask(false);
}
