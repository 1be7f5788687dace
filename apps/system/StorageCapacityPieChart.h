#pragma once
// The ring chart of a capacity card: the circular progress widget coloured by how full the
// volume is (StorageCapUtils::GetCapTextColor): blue below 80 %, orange from 80 to 89 %, red from
// 90 %. GUI thread only.

#include "widget/progress/BorvCircularProgressWidget.h"

class StorageCapacityPieChart : public BorvCircularProgressWidget
{
    Q_OBJECT
public:
    explicit StorageCapacityPieChart(QWidget *parent = nullptr);

    // Stops at 1.0, 0.5 and 0.0: the start, middle and end colours of the percentage's level.
    QList<QPair<qreal, QColor>> GetCircularColorList() const override;
    QString GetTextColor() const override;
};
