#include "player/osd/BorvOsdVideoAnalysisPanel.h"

BorvOsdVideoAnalysisPanel::BorvOsdVideoAnalysisPanel(QWidget *parent)
    : QWidget(parent), BorvOsdFeatureBase(QStringLiteral("VA"))
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    hide();
}

void BorvOsdVideoAnalysisPanel::UpdateVibilityByShow(bool show)
{
    m_shownByView = show;
    setVisible(show && IsEnabled());
}

void BorvOsdVideoAnalysisPanel::RetranslateUi() {}
