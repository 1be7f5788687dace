#include "desktop/standin/ShortcutGroupWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/standin/ShortcutGroupIcon.h"
#include "skin/Skin.h"

ShortcutGroupWidget::ShortcutGroupWidget(DesktopBase *desktop) : BorvFloatMenu(desktop), m_desktop(desktop)
{
    setObjectName(QStringLiteral("ShortcutGroupWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_WIDGET_SIZE));
    setStyleSheet(
        QStringLiteral("QWidget#ShortcutGroupWidget{background:%1; border:1px solid %2; border-radius:8px;}"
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

ShortcutGroupWidget::~ShortcutGroupWidget()
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
    }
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

void ShortcutGroupWidget::setVisible(bool visible)
{
    BorvFloatMenu::setVisible(visible);
    // Shown: the mask under the pop-up, presses and keys watched. Hidden, by whatever road: the
    // mask and the watch go with it.
    const bool shown = !isHidden();
    if (shown) {
        raise();
    }
    if (m_desktop) {
        m_desktop->ShowDesktopLayerMask(shown);
    }
    if (shown && !m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    } else if (!shown && m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
}

bool ShortcutGroupWidget::IsUnderMouse(const QPoint &globalPos)
{
    // Not bound to a button: only the pop-up itself counts (a press on the group's icon, under
    // the mask, closes it like any other).
    return isVisible() && rect().contains(mapFromGlobal(globalPos));
}

bool ShortcutGroupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (isHidden() || !watched->isWidgetType()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!IsUnderMouse(static_cast<QMouseEvent *>(event)->globalPos())) {
                SetVisible(false);
            }
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                SetVisible(false);
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}
