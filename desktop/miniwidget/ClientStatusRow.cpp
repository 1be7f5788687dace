/*
 * Builds one row of a list out of three labels, a separator and a button, and fills it in the
 * constructor. No method here sets the texts again, so showing newer values takes a new row. A
 * click on the button runs SlotRemove, which only emits the row's id and user; asking the user and
 * ending the connections are left to whoever listens.
 */
#include "desktop/miniwidget/ClientStatusRow.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/UtilsStoreBridge.h"
#include "skin/Skin.h"
#include "widget/label/BorvAutoElideLabel.h"

ClientStatusRow::ClientStatusRow(QWidget *parent, const int &id, const QString &user, const QString &ip,
                                 const QString &type, const QDateTime &loginTime)
    : QWidget(parent), m_id(id), m_user(user)
{
    const Skin *skin = GetSkinInstance();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::CLIENT_STATUS_WIDGET_SPACING));
    // The name and the client type share what the row has (each elided at its share, never
    // under the next column); the time keeps the room its longest text needs.
    m_userLabel = new BorvAutoElideLabel(this, false);
    m_userLabel->setMinimumWidth(24);
    m_userLabel->setMaximumWidth(
        skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::CLIENT_STATUS_USER_WIDTH));
    m_userLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_typeLabel = new BorvAutoElideLabel(this, false);
    m_typeLabel->setMinimumWidth(24);
    m_typeLabel->setMaximumWidth(
        skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::CLIENT_STATUS_TYPE_WIDTH));
    m_typeLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_timeLabel = new BorvAutoElideLabel(this, false);
    // The wider of the skin's width and the measured text wins: with 40 from the skin and a text
    // 52 wide, the label gets 54.
    m_timeLabel->setFixedWidth(qMax(
        skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::CLIENT_STATUS_TIME_WIDTH),
        m_timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 2));
    m_separator = new QWidget(this);
    m_separator->setObjectName(QStringLiteral("RowSeparator"));
    m_separator->setMinimumWidth(2);
    m_killBtn = new QPushButton(this);
    m_killBtn->setObjectName(QStringLiteral("KillSession"));
    m_killBtn->setFixedWidth(24);
    // Stretch 3 to 4: 140 pixels shared by the two labels give about 60 to the name and 80 to the
    // type, until a minimum or maximum width set above takes over.
    layout->addWidget(m_userLabel, 3);
    layout->addWidget(m_typeLabel, 4);
    layout->addWidget(m_timeLabel);
    layout->addWidget(m_separator);
    layout->addWidget(m_killBtn);
    connect(m_killBtn, &QPushButton::clicked, this, &ClientStatusRow::SlotRemove);

    m_userLabel->setText(user);
    m_typeLabel->setText(type);
    // secsTo is negative for a sign-in later than the clock, hence the floor of 0; the explicit
    // qint64 is needed because the literal 0 is an int.
    m_timeLabel->setText(GetTimeStringFromSecs(qMax<qint64>(0, loginTime.secsTo(UtilsStoreBridge::Get()->CurrentDateTime()))));
    // Both values go into one arg call, so a "%2" inside a user name is not taken for the place of
    // the address.
    m_userLabel->setToolTip(QStringLiteral("%1 - %2").arg(user, ip));
    m_typeLabel->setToolTip(type);
}

QString ClientStatusRow::GetTypeText() const
{
    return m_typeLabel->text();
}

QString ClientStatusRow::GetTimeText() const
{
    return m_timeLabel->text();
}

// Expects zero or more seconds. 3725 gives 01:02:05; the width of 2 is a minimum, so 360000 gives
// 100:00:00, as hours are not wrapped into days.
QString ClientStatusRow::GetTimeStringFromSecs(const qint64 &secs)
{
    return QStringLiteral("%1:%2:%3")
        .arg(secs / 3600, 2, 10, QLatin1Char('0'))
        .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

void ClientStatusRow::SlotRemove()
{
    emit SigRemove(m_id, m_user);
}
