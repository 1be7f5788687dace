/*
 * Answers the ring's two colour questions from the current percentage: both overrides read it
 * again on every call and leave the level limits to StorageCapUtils, so no colour is cached here.
 */
#include "apps/system/StorageCapacityPieChart.h"

#include "apps/system/StorageCapUtils.h"

StorageCapacityPieChart::StorageCapacityPieChart(QWidget *parent) : BorvCircularProgressWidget(parent)
{
}

QList<QPair<qreal, QColor>> StorageCapacityPieChart::GetCircularColorList() const
{
    const int percentage = GetPercentage();
    return {{1.0, QColor(StorageCapUtils::GetCapTextColor(percentage, 1, false))},
            {0.5, QColor(StorageCapUtils::GetCapTextColor(percentage, 2, false))},
            {0.0, QColor(StorageCapUtils::GetCapTextColor(percentage, 3, false))}};
}

QString StorageCapacityPieChart::GetTextColor() const
{
    return StorageCapUtils::GetCapTextColor(GetPercentage(), 0, false);
}
