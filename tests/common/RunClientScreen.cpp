/*
 * Builds a screenshot's name from the stem and the run's scale, and leaves the saving to
 * RunClientSession::Screenshot, which needs no session.
 */
#include "tests/common/RunClientScreen.h"

#include "common/RunClientSession.h"

const QSize RunClientScreen::kSize(1280, 1024);

QString RunClientScreen::Suffix() const
{
    return m_scale == 1 ? QString() : QStringLiteral("@%1x").arg(m_scale);
}

void RunClientScreen::Shot(const QString &stem, const QRect &region) const
{
    RunClientSession::Screenshot(Display(), ShotName(stem), region);
}
