#pragma once
// One rate row of the taskbar's resource monitor: up to three whole-number digits, for megabytes
// and larger a point and a tenths digit, and the unit, all as images of the form ("upload" or
// "download"), with the tooltip "<title>: <rate with one decimal><unit>/s". A rate in kilobytes
// per second up to 1000 shows in KB/s as a whole number; above 1000 it is divided by 1024 until it
// is at most 1000 (MB/s, GB/s, TB/s); beyond TB/s the row shows 999.9 TB/s. A value that rounds
// to 1000 of its unit shows the largest value the row holds (999.9, or 999 KB/s) instead of
// wrapping to 0. Leading zeros are hidden; the units digit always shows.
//
// Contract: a negative rate is logged and changes nothing. RetranslateUi reloads the title and
// puts it before the first ":" of the tooltip (a row that never showed a rate has none). The
// upload and download forms only set the title, the image name and the first images. GUI
// thread only.

#include <QWidget>

enum RESOURCE_MONITOR_UNIT_TYPE : int
{
    RESOURCE_MONITOR_UNIT_KBPS = 0,
    RESOURCE_MONITOR_UNIT_MBPS = 1,
    RESOURCE_MONITOR_UNIT_GBPS = 2,
    RESOURCE_MONITOR_UNIT_TBPS = 3,
};

class NetworkSpeedDigitWidget : public QWidget
{
    Q_OBJECT
public:
    void SetSpeed(float kilobytesPerSecond);
    void RetranslateUi();

    // The value the row shows for a rate in KB/s and its unit (unit is left alone for a negative
    // rate, which gives 0).
    float ConvertToDisplayRange(float speed, RESOURCE_MONITOR_UNIT_TYPE &unit) const;
    // The digit of number at position (1 the last) for positions 1 to 8; 0 (logged) otherwise
    // and for a negative number.
    int GetDigit(int number, int position) const;
    QString GetNumberImageStyleSheet(int digit) const;
    QString GetUnitStyleSheet(RESOURCE_MONITOR_UNIT_TYPE unit) const;
    // "KB/s" to "TB/s" in the UI language; empty for another value.
    QString UnitTypeToString(RESOURCE_MONITOR_UNIT_TYPE unit) const;

    QString GetTitle() const { return m_title; }
    QString GetImageName() const { return m_imageName; }
    QWidget *GetHundreds() const { return m_hundreds; }
    QWidget *GetTens() const { return m_tens; }
    QWidget *GetUnits() const { return m_units; }
    QWidget *GetDecimalPart() const { return m_decimal; }
    QWidget *GetTenths() const { return m_tenths; }
    QWidget *GetUnitImage() const { return m_unit; }

protected:
    // The skin keys (module RESOURCE_MONITOR) of the first digit, point and unit images.
    NetworkSpeedDigitWidget(QWidget *parent, int titleStringId, const QString &imageName, int digitKey,
                            int dotKey, int unitKey);

private:
    QString m_title;
    int m_titleStringId = -1;
    QString m_imageName;
    const char *m_unitImageNames[4] = {"kbps", "mbps", "gbps", "tbps"};
    QWidget *m_hundreds = nullptr;
    QWidget *m_tens = nullptr;
    QWidget *m_units = nullptr;
    QWidget *m_decimal = nullptr;
    QWidget *m_point = nullptr;
    QWidget *m_tenths = nullptr;
    QWidget *m_unit = nullptr;
};
