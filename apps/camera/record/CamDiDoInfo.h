#pragma once
// The digital inputs and outputs of a camera: their counts and names by index from 0.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

#include <QHash>

class CamDiDoInfo
{
public:
    int diNum = 0;
    int doNum = 0;
    QHash<int, QString> diNames;
    QHash<int, QString> doNames;
};
