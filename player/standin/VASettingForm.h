#pragma once
// Stand-in: the settings form of an analytics task, as the analytics overlay reads it. Replaced
// by the task editor's form of the video analytics app (its combo boxes and multi-select field
// behind these getters and signals); until then it answers the values a subclass gives and
// emits the signals a subclass raises. Getters: zone type (0 inclusive, 1 exclusive), zone
// count or mode, people mode (0 both ways, 1 entering, 2 exiting), fence direction (1 one-way,
// 3 two-way), display-info bits, counter-panel position (0 top right, 1 bottom right, 2 top
// left, 3 bottom left). GUI thread.

#include <QWidget>

class VASettingForm : public QWidget
{
    Q_OBJECT
public:
    explicit VASettingForm(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual int GetRegionType() const { return 0; }
    virtual int GetRegionNumber() const { return 1; }
    virtual int GetPeopleMode() const { return 0; }
    virtual int GetFenceDirection() const { return 1; }
    virtual int GetDisplayInfo() const { return 0; }
    virtual int GetPeopleCountPos() const { return 0; }

signals:
    void SigRegionTypeCmbChanged();
    void SigRegionCountCmbChanged();
    void SigPeopleModeCmbChanged();
    void SigFenceDirCmbChanged();
    void SigDisplayInfoMsfChanged();
    void SigPeopleDispPosChanged();
};
