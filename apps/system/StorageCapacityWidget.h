#pragma once
// One volume as a capacity card of the storage tab: the ring chart of its used percentage, the
// bold line "<name> (<status>)" with the status in its colour, the description (elided once, to
// the width the label has when it is set; the whole text as tooltip) and the line "<used> /
// <total>" with the used size in the colour of how full the volume is. The storage tab calls
// SetVolumeInfo, SetVolumeDesc and SetVolumeCap in this order. GUI thread only.

#include <QWidget>

class BorvElideLabel;
class QLabel;
class StorageCapacityPieChart;

class StorageCapacityWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StorageCapacityWidget(QWidget *parent = nullptr);

    // name: the volume id (volume_1); status: a volume status key.
    // when: the moment a status that names one refers to (SysVolume::statusTime).
    void SetVolumeInfo(QString name, QString status, QString when = QString());
    void SetVolumeDesc(QString description);
    // Byte counts as decimal texts.
    void SetVolumeCap(QString used, QString total);
    void UpdateCapPrecentage(QString &used, QString &total);

    int GetPercentage() const { return m_percentage; }
    StorageCapacityPieChart *GetPieChart() const { return m_pieChart; }
    QLabel *GetInfoLabel() const { return m_infoLabel; }
    BorvElideLabel *GetDescLabel() const { return m_descLabel; }
    QLabel *GetCapLabel() const { return m_capLabel; }

private:
    void InitUi();

    int m_percentage = 0;
    StorageCapacityPieChart *m_pieChart = nullptr;
    QLabel *m_infoLabel = nullptr;
    BorvElideLabel *m_descLabel = nullptr;
    QLabel *m_capLabel = nullptr;
};
