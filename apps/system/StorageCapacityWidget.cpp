/*
 * Lays the card out once in the constructor and afterwards only rewrites the texts of its labels
 * and the value of the ring. Each setter builds its text anew from its arguments; the one result
 * kept is m_percentage, which the ring and the colour of the used size share. Fonts and sizes are
 * read from the skin while the card is built, the status and level colours on each call.
 */
#include "apps/system/StorageCapacityWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/system/StorageCapUtils.h"
#include "apps/system/StorageCapacityPieChart.h"
#include "skin/Skin.h"
#include "widget/label/BorvElideLabel.h"

namespace StorageCapacityWidgetFile {

// The constructor's style rule selects this object name in its own text, so the two spellings must
// stay the same or the labels lose their colour and font size.
const char kLabelName[] = "VolumeCapLabel";

int SystemInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::SYSTEM, key);
}

}  // namespace StorageCapacityWidgetFile

StorageCapacityWidget::StorageCapacityWidget(QWidget *parent) : QWidget(parent)
{
    Skin *skin = GetSkinInstance();
    setStyleSheet(
        QStringLiteral("QLabel#VolumeCapLabel{color: %1; font-size: %2px; }")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name().toUpper())
            .arg(skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::STORAGE_CAP_INFO_FONT)));
    InitUi();
}

void StorageCapacityWidget::InitUi()
{
    using namespace StorageCapacityWidgetFile;
    m_pieChart = new StorageCapacityPieChart(this);
    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QLatin1String(kLabelName));
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setFixedWidth(SystemInt(SKIN_SYSTEM::STORAGE_CAP_W));
    m_infoLabel->setAlignment(Qt::AlignCenter);
    m_infoLabel->setTextFormat(Qt::RichText);
    m_descLabel = new BorvElideLabel(this);
    m_descLabel->setObjectName(QLatin1String(kLabelName));
    m_descLabel->setAlignment(Qt::AlignCenter);
    m_capLabel = new QLabel(this);
    m_capLabel->setObjectName(QLatin1String(kLabelName));
    m_capLabel->setAlignment(Qt::AlignCenter);
    m_capLabel->setTextFormat(Qt::RichText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    layout->setAlignment(Qt::AlignCenter);
    auto *chartRow = new QHBoxLayout();
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->addWidget(m_pieChart);
    layout->addLayout(chartRow);
    layout->addSpacing(SystemInt(SKIN_SYSTEM::STORAGE_CAP_PADDING));
    layout->addWidget(m_infoLabel);
    layout->addWidget(m_descLabel);
    layout->addWidget(m_capLabel);
    layout->addSpacing(SystemInt(SKIN_SYSTEM::STORAGE_CAP_BOTTOM_PADDING));
    layout->setSpacing(4);
    layout->addStretch();

    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // Minimum and maximum become equal here, so the card keeps this size whatever the policy above
    // would allow.
    setFixedSize(SystemInt(SKIN_SYSTEM::STORAGE_CAP_W), SystemInt(SKIN_SYSTEM::STORAGE_CAP_H));
}

void StorageCapacityWidget::SetVolumeInfo(QString name, QString status, QString when)
{
    // Server texts are escaped: a name or status never turns into markup of the card.
    const QString statusSpan = QStringLiteral("<span style='color: %1;'>%2</span>")
                                   .arg(StorageCapUtils::GetVolTextColor(status),
                                        StorageCapUtils::GetVolStatusStr(status, when).toHtmlEscaped());
    const QString shownName = StorageCapUtils::GenVolName(name);
    // One arg() call fills both places in a single pass, so a "%2" inside a name is not filled in.
    // An id without "_" has an empty display name and shows as "--" before the status.
    m_infoLabel->setText(QStringLiteral("<b>%1 (%2)</b>")
                             .arg((shownName.isEmpty() ? QStringLiteral("--") : shownName).toHtmlEscaped(),
                                  statusSpan));
}

void StorageCapacityWidget::SetVolumeDesc(QString description)
{
    const QString shown =
        m_descLabel->fontMetrics().elidedText(description, Qt::ElideRight, qMax(0, m_descLabel->width()));
    m_descLabel->setText(shown);
    m_descLabel->setToolTip(description);
}

void StorageCapacityWidget::SetVolumeCap(QString used, QString total)
{
    // Has to come first: the line below takes its colour from m_percentage, which would otherwise
    // still be that of the previous values.
    UpdateCapPrecentage(used, total);
    m_capLabel->setText(QStringLiteral("<span style='color: %1;'>%2</span> / %3")
                            .arg(StorageCapUtils::GetCapTextColor(m_percentage, 0, false),
                                 StorageCapUtils::GenCapText(used, 1).toHtmlEscaped(),
                                 StorageCapUtils::GenCapText(total, 1).toHtmlEscaped()));
}

// Only reads the two texts, though it takes them by reference. Used 1 of 3 gives 34, as the
// percentage is rounded up.
void StorageCapacityWidget::UpdateCapPrecentage(QString &used, QString &total)
{
    m_percentage = StorageCapUtils::UsedPercentage(used, total);
    m_pieChart->UpdatePercentage(m_percentage);
}
