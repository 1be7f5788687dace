#pragma once
// The buttons of the date picker's navigation bar and month-and-year chooser. They add no
// behaviour to the flat button: each is a class of its own so that the application style sheet
// can give it its images and colours by class name. GUI thread only.

#include "widget/button/BorvFlatButton.h"

class PrevMonthButton : public BorvFlatButton
{
    Q_OBJECT
public:
    using BorvFlatButton::BorvFlatButton;
};

class NextMonthButton : public BorvFlatButton
{
    Q_OBJECT
public:
    using BorvFlatButton::BorvFlatButton;
};

class MonthPickerButton : public BorvFlatButton
{
    Q_OBJECT
public:
    using BorvFlatButton::BorvFlatButton;
};

class PrevYearButton : public BorvFlatButton
{
    Q_OBJECT
public:
    using BorvFlatButton::BorvFlatButton;
};

class NextYearButton : public BorvFlatButton
{
    Q_OBJECT
public:
    using BorvFlatButton::BorvFlatButton;
};

class PageYearMonthButton : public BorvFlatButton
{
    Q_OBJECT
public:
    using BorvFlatButton::BorvFlatButton;
};
