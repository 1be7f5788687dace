#include "player/osd/BorvOsdAnlysPanel.h"

BorvOsdAnlysPanel::BorvOsdAnlysPanel(QWidget *parent)
    : QWidget(parent), BorvOsdFeatureBase(QStringLiteral("Anlys"))
{
    hide();
}

QString BorvOsdAnlysPanel::GetDetectionLine() const
{
    return QStringLiteral("2500,5000,7500,5000,");
}

QString BorvOsdAnlysPanel::GetDetectionQuad() const
{
    QString text;
    for (int value : m_quad.values) {
        text += QString::number(value) + QLatin1Char(',');
    }
    return text;
}

QString BorvOsdAnlysPanel::GetDetectionZone() const
{
    QString text;
    text.reserve(DetectionZone::kCells);
    for (int row = 0; row < DetectionZone::kRows; ++row) {
        for (int column = 0; column < DetectionZone::kColumns; ++column) {
            text += QString::number(m_zone.At(column, row));
        }
    }
    return text;
}

void BorvOsdAnlysPanel::SetDetectionQuad(const DetectionQuad &quad)
{
    m_quad = quad;
}

void BorvOsdAnlysPanel::SetDetectionZone(const DetectionZone &zone)
{
    m_zone = zone;
    update();
}

void BorvOsdAnlysPanel::SlotShowPanel()
{
    if (IsEnabled()) {
        show();
        raise();
    }
}

void BorvOsdAnlysPanel::SlotHidePanel()
{
    hide();
}
