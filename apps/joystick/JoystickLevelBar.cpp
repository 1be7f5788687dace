#include "apps/joystick/JoystickLevelBar.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "apps/joystick/JoystickPanelUtils.h"
#include "skin/Skin.h"

namespace JoystickLevelBarFile {

QSize Size(int key)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK_PANEL, key);
}

QWidget *ImageWidget(QWidget *parent, const QSize &size, int imageKey)
{
    auto *widget = new QWidget(parent);
    widget->setFixedSize(size);
    JoystickPanelUtils::SetBackground(widget, GetSkinInstance()->GetPath(SKIN_MODULE::JOYSTICK_PANEL, imageKey));
    return widget;
}

}  // namespace JoystickLevelBarFile

JoystickLevelBar::JoystickLevelBar(QWidget *parent, const QString &productName)
    : QWidget(parent), m_productName(productName)
{
    using namespace JoystickLevelBarFile;
    setObjectName(QStringLiteral("JoystickLevelBar"));
    const Skin *skin = GetSkinInstance();
    const QSize bar = Size(SKIN_JOYSTICK_PANEL::LEVEL_BAR_SIZE_BAR);
    const QSize fill = Size(SKIN_JOYSTICK_PANEL::LEVEL_BAR_SIZE_FILL);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(skin->GetInt(SKIN_MODULE::JOYSTICK_PANEL, SKIN_JOYSTICK_PANEL::LEVEL_BAR_SPACING));
    const int rowHeight = skin->GetInt(SKIN_MODULE::JOYSTICK_PANEL, SKIN_JOYSTICK_PANEL::MIN_ROW_HEIGHT);
    static const char *const kNames[] = {"X ", "Y ", "Z "};
    for (int axis = 0; axis < 3; ++axis) {
        grid->setRowMinimumHeight(axis, rowHeight);
        m_labels[axis] = new QLabel(QString::fromLatin1(kNames[axis]), this);
        m_labels[axis]->setStyleSheet(LabelStyle(false));
        QWidget *track = ImageWidget(this, bar, SKIN_JOYSTICK_PANEL::SZF_LEVEL_BAR_LEFT);
        QWidget *&leftBar = m_bars[2 * axis];
        QWidget *&rightBar = m_bars[2 * axis + 1];
        QWidget *&leftFill = m_fills[2 * axis];
        QWidget *&rightFill = m_fills[2 * axis + 1];
        // Stacked in the order they are made: the track lowest, the left bar over the left fill,
        // the right fill over the right bar.
        leftFill = ImageWidget(this, fill, SKIN_JOYSTICK_PANEL::SZF_LEVEL_BAR_LEFT_FILL);
        leftBar = ImageWidget(this, bar, SKIN_JOYSTICK_PANEL::SZF_LEVEL_BAR_LEFT);
        rightBar = ImageWidget(this, bar, SKIN_JOYSTICK_PANEL::SZF_LEVEL_BAR_RIGHT);
        rightFill = ImageWidget(this, fill, SKIN_JOYSTICK_PANEL::SZF_LEVEL_BAR_RIGHT_FILL);
        grid->addWidget(m_labels[axis], axis, 0, Qt::AlignVCenter);
        grid->addWidget(track, axis, 1, Qt::AlignVCenter);
        grid->addWidget(leftFill, axis, 1, Qt::AlignVCenter);
        grid->addWidget(leftBar, axis, 1, Qt::AlignVCenter);
        grid->addWidget(rightBar, axis, 2, Qt::AlignVCenter);
        grid->addWidget(rightFill, axis, 2, Qt::AlignVCenter);
        rightFill->hide();
    }
    const QSize dividerSize = Size(SKIN_JOYSTICK_PANEL::DIVIDER_SIZE);
    const QString divider = QStringLiteral("background-color: %1;")
                                .arg(skin->GetColor(SKIN_MODULE::JOYSTICK_PANEL, SKIN_JOYSTICK_PANEL::LEVEL_BAR_DIVIDER).name());
    for (int key : {SKIN_JOYSTICK_PANEL::DIVIDER_POS_X, SKIN_JOYSTICK_PANEL::DIVIDER_POS_Y, SKIN_JOYSTICK_PANEL::DIVIDER_POS_Z}) {
        auto *mark = new QWidget(this);
        mark->setObjectName(QStringLiteral("JoystickLevelDivider"));
        mark->setAttribute(Qt::WA_StyledBackground, true);
        mark->setFixedSize(dividerSize);
        mark->setStyleSheet(divider);
        mark->move(skin->GetPoint(SKIN_MODULE::JOYSTICK_PANEL, key));
        mark->lower();
    }
}

QString JoystickLevelBar::LabelStyle(bool moved)
{
    const Skin *skin = GetSkinInstance();
    const int colour = moved ? SKIN_JOYSTICK_PANEL::LEVEL_BAR_LARGE_HIHGLIGHT : SKIN_JOYSTICK_PANEL::LEVEL_BAR_LARGE_NORMAL;
    return QStringLiteral("QLabel {color: %1; font-size: %2px;}")
        .arg(skin->GetColor(SKIN_MODULE::JOYSTICK_PANEL, colour).name(),
             QString::number(skin->GetInt(SKIN_MODULE::JOYSTICK_PANEL, SKIN_JOYSTICK_PANEL::LEVEL_BAR_FONT_SZ)));
}

QLabel *JoystickLevelBar::GetLabel(int axis) const
{
    return axis >= 0 && axis < 3 ? m_labels[axis] : nullptr;
}

QWidget *JoystickLevelBar::GetLeftBar(int axis) const
{
    return axis >= 0 && axis < 3 ? m_bars[2 * axis] : nullptr;
}

QWidget *JoystickLevelBar::GetRightBar(int axis) const
{
    return axis >= 0 && axis < 3 ? m_bars[2 * axis + 1] : nullptr;
}

QWidget *JoystickLevelBar::GetLeftFill(int axis) const
{
    return axis >= 0 && axis < 3 ? m_fills[2 * axis] : nullptr;
}

QWidget *JoystickLevelBar::GetRightFill(int axis) const
{
    return axis >= 0 && axis < 3 ? m_fills[2 * axis + 1] : nullptr;
}

void JoystickLevelBar::SlotUpdateAxisBar(QList<int> Axes, QString strProductName)
{
    if (strProductName != m_productName) {
        return;
    }
    for (int axis = 0; axis < 3 && axis < Axes.size(); ++axis) {
        // 64-bit: a hostile reading cannot overflow; the row clips the percentage anyway.
        UpdateRow(axis, static_cast<int>(qBound<qint64>(-1000, qint64(Axes.at(axis)) * 100 / kAxisMax, 1000)));
    }
}

void JoystickLevelBar::UpdateXLevelBar(int percent)
{
    UpdateRow(0, percent);
}

void JoystickLevelBar::UpdateYLevelBar(int percent)
{
    UpdateRow(1, percent);
}

void JoystickLevelBar::UpdateZLevelBar(int percent)
{
    UpdateRow(2, percent);
}

void JoystickLevelBar::UpdateRow(int axis, int percent)
{
    const QString style = LabelStyle(percent != 0);
    if (m_labels[axis]->styleSheet() != style) {
        m_labels[axis]->setStyleSheet(style);
    }
    JoystickPanelUtils::ShowLevelBarWidthByPercent(m_bars[2 * axis], std::min(std::max(percent + 100, 0), 100));
    JoystickPanelUtils::ShowLevelBarWidthByPercent(m_fills[2 * axis + 1], std::min(std::max(percent, 0), 100));
}
