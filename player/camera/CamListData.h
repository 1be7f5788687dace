#pragma once
// An id and three texts that a camera list row hands on. A plain value.

#include <QString>

class CamListData
{
public:
    virtual ~CamListData() = default;

    // The id is above 0 and the first two texts are not empty.
    bool IsValid() const { return id > 0 && !text1.isEmpty() && !text2.isEmpty(); }

    int id = 0;
    QString text1;
    QString text2;
    QString text3;
};
