#include "widget/menu/BorvMenuButton.h"

#include <QButtonGroup>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/menu/BorvMenu.h"

namespace BorvMenuButtonFile {

QHash<QString, QPixmap> &PixmapCache()
{
    static QHash<QString, QPixmap> cache;
    return cache;
}

// The image a state key names ("List", "Thumb" or "Indicator" followed by the state word), read
// from the skin; a null pixmap for any other key.
QPixmap LoadStateImage(const QString &key)
{
    const struct
    {
        const char *prefix;
        int key;
    } images[] = {{"List", SKIN_BORV_BUTTON::LIST_VIEW_MODE_ICON},
                  {"Thumb", SKIN_BORV_BUTTON::THUMB_VIEW_MODE_ICON},
                  {"Indicator", SKIN_BORV_BUTTON::INDICATOR_ICON}};
    const struct
    {
        const char *state;
        const char *file;
    } states[] = {{"Normal", "normal"}, {"Hover", "hover"}, {"Pressed", "pressed"}, {"Disabled", "disabled"}};
    for (const auto &image : images) {
        const QLatin1String prefix(image.prefix);
        if (!key.startsWith(prefix)) {
            continue;
        }
        const QStringRef state = key.midRef(prefix.size());
        for (const auto &known : states) {
            if (state == QLatin1String(known.state)) {
                const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::BORV_BUTTON, image.key);
                return QPixmap(path.arg(QLatin1String(known.file)));
            }
        }
    }
    return QPixmap();
}

int IndicatorWidth()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::MENU_BTN_INDICATOR_WIDTH);
}

}  // namespace BorvMenuButtonFile

using namespace BorvMenuButtonFile;

BorvMenuButton::BorvMenuButton(QWidget *parent) : BorvShadowButton(parent, false)
{
    setCheckable(true);
    // The menu binds itself to toggled() when made; the first opening makes it and opens it.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && !m_menuMade) {
            BorvMenu *menu = EnsureMenu();
            if (menu && isChecked() && !menu->isVisible()) {
                menu->SlotBtnChecked(true);
            }
        }
    });
}

BorvMenu *BorvMenuButton::EnsureMenu() const
{
    if (m_menuMade) {
        return m_menu;
    }
    m_menuMade = true;
    auto *self = const_cast<BorvMenuButton *>(this);
    m_menu = new BorvMenu(self);
    if (!m_pendingRows.isEmpty()) {
        QList<QPushButton *> rows;
        for (const PendingRow &pending : m_pendingRows) {
            // A row deleted while it waited is left out, not turned into a separator.
            if (pending.separator || pending.row) {
                rows.append(pending.row.data());
            }
        }
        m_pendingRows.clear();
        // Rows hidden since they were handed in stay hidden, as they would in a menu made at once.
        QList<QPushButton *> hidden;
        for (QPushButton *row : rows) {
            if (row && row->isHidden()) {
                hidden.append(row);
            }
        }
        m_menu->UpdateBtnList(rows);
        for (QPushButton *row : hidden) {
            row->hide();
        }
    }
    delete m_rowHolder;
    m_rowHolder = nullptr;
    if (m_lateRows) {
        const std::function<void()> maker = std::move(m_lateRows);
        m_lateRows = nullptr;
        maker();
    }
    return m_menu;
}

void BorvMenuButton::SetLateRows(std::function<void()> maker)
{
    if (m_menuMade) {
        maker();
        return;
    }
    m_lateRows = std::move(maker);
}

BorvMenuButton::BorvMenuButton(QString text, QWidget *parent) : BorvMenuButton(parent)
{
    setText(text);
}

BorvMenuButton::~BorvMenuButton()
{
    delete m_rowHolder;
    if (m_menu) {
        m_menu->deleteLater();
    }
}

void BorvMenuButton::SetDropDownType(int type)
{
    m_split = false;
    m_dropDownType = type;
    const Skin *skin = GetSkinInstance();
    switch (type) {
        case 1:
            setFixedWidth(
                skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::DROP_DOWN_ICON_SUGGESTED_WIDTH));
            break;
        case 2:
            m_split = true;
            setFixedWidth(
                skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::DROP_DOWN_TOGGLE_SUGGESTED_WIDTH));
            break;
        case 3:
            m_split = true;
            break;
        default:
            break;
    }
    if (type != 0 && type != 3) {
        m_currentIconIndex = 0;
    }
    update();
}

void BorvMenuButton::SetDrawIndicator(bool draw)
{
    m_drawIndicator = draw;
    update();
}

BorvMenu *BorvMenuButton::GetMenu() const
{
    return EnsureMenu();
}

bool BorvMenuButton::IsEmpty() const
{
    if (!m_menuMade) {
        return m_pendingRows.isEmpty() && !m_lateRows;
    }
    return !m_menu || m_menu->IsEmpty();
}

void BorvMenuButton::UpdateBtnList(QList<QPushButton *> list)
{
    if (!m_menuMade) {
        // Kept hidden until the menu is made; rows left out are deleted, as the menu does.
        QSet<QPushButton *> kept;
        for (QPushButton *row : list) {
            kept.insert(row);
        }
        for (const PendingRow &pending : m_pendingRows) {
            if (pending.row && !kept.contains(pending.row.data())) {
                pending.row->hide();
                pending.row->deleteLater();
            }
        }
        m_pendingRows.clear();
        if (!m_rowHolder) {
            // Out of the button's window: the window neither styles the waiting rows when it
            // shows nor lends them its enabled state (a menu does not either).
            m_rowHolder = new QWidget;
        }
        for (QPushButton *row : list) {
            if (row) {
                // Under the hidden holder a row keeps its own shown state for the menu: shown,
                // as the menu shows every row handed in, unless its owner hides it later.
                row->setParent(m_rowHolder);
                if (row->isHidden()) {
                    row->show();
                }
            }
            m_pendingRows.append(PendingRow{row == nullptr, row});
        }
        return;
    }
    if (!m_menu) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Menu button has no menu any more");
        return;
    }
    m_menu->UpdateBtnList(list);
}

void BorvMenuButton::UpdateCycleList(const QList<QPushButton *> &list)
{
    if (m_cycleGroup) {
        m_cycleGroup->deleteLater();
        m_cycleGroup = nullptr;
    }
    m_cycleGroup = new QButtonGroup(this);
    m_cycleGroup->setExclusive(true);
    for (QPushButton *button : list) {
        if (button) {
            m_cycleGroup->addButton(button, -1);
        }
    }
}

void BorvMenuButton::IterateCycleList()
{
    // The group keeps its buttons in the order they were added and forgets deleted ones, so a
    // row the menu has since replaced is never stepped to.
    const QList<QAbstractButton *> cycle =
        m_cycleGroup ? m_cycleGroup->buttons() : QList<QAbstractButton *>();
    if (cycle.isEmpty()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Iterate cycle list with empty cycle list");
        return;
    }
    for (int i = 0; i < cycle.size(); ++i) {
        if (cycle[i]->isChecked()) {
            cycle[(i + 1) % cycle.size()]->click();
            return;
        }
    }
}

void BorvMenuButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QRect leftPart(0, 0, width() - IndicatorWidth(), height());
    if (m_split && leftPart.contains(event->pos())) {
        if (m_cycleGroup && !m_cycleGroup->buttons().isEmpty()) {
            IterateCycleList();
        }
        const bool wasBlocked = blockSignals(true);
        const bool checkedBefore = isChecked();
        QAbstractButton::mouseReleaseEvent(event);
        // A click toggled the button: undo it, so that the left part never opens the menu.
        if (isChecked() != checkedBefore) {
            setChecked(checkedBefore);
        }
        blockSignals(wasBlocked);
        emit SigLeftRectClicked();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

QPixmap BorvMenuButton::StateImage(const QString &key)
{
    // Most buttons only ever paint their normal indicator: each image is read when first painted.
    QHash<QString, QPixmap> &cache = PixmapCache();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        found = cache.insert(key, LoadStateImage(key));
    }
    return found.value();
}

QStringList BorvMenuButton::LoadedStateImageKeys()
{
    return PixmapCache().keys();
}

QString BorvMenuButton::StateWord() const
{
    if (!isEnabled()) {
        return QStringLiteral("Disabled");
    }
    if (underMouse()) {
        return isDown() ? QStringLiteral("Pressed") : QStringLiteral("Hover");
    }
    return QStringLiteral("Normal");
}

QString BorvMenuButton::IconKey() const
{
    if (m_dropDownType == 1 || (m_dropDownType == 2 && m_currentIconIndex == 0)) {
        return QStringLiteral("List") + StateWord();
    }
    if (m_dropDownType == 2) {
        return QStringLiteral("Thumb") + StateWord();
    }
    return QString();
}

QString BorvMenuButton::IndicatorKey() const
{
    if (!m_drawIndicator) {
        return QString();
    }
    return m_drawNormalIndicator ? QStringLiteral("IndicatorNormal")
                                 : QStringLiteral("Indicator") + StateWord();
}

int BorvMenuButton::IndicatorX() const
{
    return width() - (m_dropDownType == 0 ? 21 : 13);
}

int BorvMenuButton::SplitLineX() const
{
    return m_split ? width() - 1 - IndicatorWidth() : -1;
}

void BorvMenuButton::paintEvent(QPaintEvent *event)
{
    BorvShadowButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Skin *skin = GetSkinInstance();
    const QString state = StateWord();

    if (const QString icon = IconKey(); !icon.isEmpty()) {
        const int y = skin->GetInt(SKIN_MODULE::BORV_MENU_BUTTON, SKIN_BORV_MENU_BUTTON::ICON_POS_Y);
        painter.drawPixmap(QRect(7, y, 24, 24), StateImage(icon));
    }
    if (m_split) {
        const bool quiet = (state == QLatin1String("Normal") || state == QLatin1String("Disabled"));
        const QColor colour =
            quiet ? skin->GetColor(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_BORDER_NORMAL_COLOR)
                  : skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
        painter.fillRect(QRect(SplitLineX(), 0, 1, height()), colour);
    }
    if (const QString indicator = IndicatorKey(); !indicator.isEmpty()) {
        const int y = skin->GetInt(SKIN_MODULE::BORV_MENU_BUTTON, SKIN_BORV_MENU_BUTTON::INDICATOR_POS_Y);
        painter.drawPixmap(QRect(IndicatorX(), y, 6, 28), StateImage(indicator));
    }
}

void BorvMenuButton::resizeEvent(QResizeEvent *event)
{
    BorvShadowButton::resizeEvent(event);
    // A hidden menu is placed when it shows.
    if (m_menu && m_menu->isVisible()) {
        m_menu->AdjustPos();
    }
}
