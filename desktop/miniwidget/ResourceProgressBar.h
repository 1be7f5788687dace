#pragma once
// A load bar of the resource monitor: 0 to 100 without text, with a level (0 below 81, 1 from
// 81 to 90, 2 above 90) published as the property Level, so that the style sheet colours the
// chunk blue, orange or red. The style is re-polished only when the level changes.
// GUI thread only.

#include <QProgressBar>

class ResourceProgressBar : public QProgressBar
{
    Q_OBJECT
    Q_PROPERTY(int Level READ GetLevel WRITE SetLevel)
public:
    explicit ResourceProgressBar(QWidget *parent);

    int GetLevel() const { return m_level; }
    void SetLevel(int value);
    // setValue, then SetLevel with the same value.
    void SetValue(int value);

private:
    int m_level = 0;
};
