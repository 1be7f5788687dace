#pragma once
// One button row of the joystick settings window: the button's name ("Button L:", "Button 3:"),
// its action box (every action, the box index is the action's value), the sub-option box of the
// actions that have one (presets, patrols, start and stop, digital outputs, audio sources) and
// the info icons. A row holding "Enable/Disable PTZ control" cannot be changed directly: choosing
// that action on another row emits SigSelChannelChanged with this row's previous pair, which the
// window hands to the row that held it.
//
// Sub-option values: presets and audio sources count their list position from 1 with the
// separator included (next preset 1, previous 2, preset n is n + 3; the first audio name 1, the
// k-th further one k + 2); patrols and digital outputs are their number; start and stop 0 and 1.
// A row whose sub-option box has no selection reads 0, never a negative value.
//
// Threads: GUI thread only.

#include <QString>
#include <QWidget>

#include "apps/joystick/JoystickSetting.h"

class BorvComboBox;
class BorvElideLabel;
class BorvInfoIcon;
class QGridLayout;

using JS_SETTING_ITEM_PAIR = JoystickButtonItem;

class BorvJoystickConfig : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kItemCount = 17;
    static constexpr int kPresets = 50;
    static constexpr int kPatrols = 50;
    static constexpr int kDigitalOutputs = 4;

    BorvJoystickConfig(QWidget *parent, int buttonIndex, const QString &productName);

    int GetButtonIndex() const { return m_buttonIndex; }
    JS_SETTING_ITEM_PAIR GetOption() const;
    void SetOption(JS_SETTING_ITEM_PAIR pair);
    void SetSubOption(JS_SETTING_ITEM_PAIR pair);
    void UpdateInfoIcon(JOYSTICK_SETTING_ITEM item);
    void SetHighlight(bool highlight);
    bool IsHighlighted() const { return m_highlighted; }
    QString GetLabelText() const;
    void RetranslateUi();

    BorvElideLabel *GetNameLabel() const { return m_nameLabel; }
    BorvComboBox *GetOptionBox() const { return m_optionBox; }
    // Made on first use.
    BorvComboBox *GetSubOptionBox();
    BorvInfoIcon *GetOptionInfo() const { return m_optionInfo; }
    BorvInfoIcon *GetSubOptionInfo();

    // The row label of a button of a model ("Button:" for other products).
    static QString LabelText(const QString &productName, int buttonIndex);
    static bool HasSubOptions(int item);

signals:
    void SigSelChannelChanged(JS_SETTING_ITEM_PAIR LastOption);

public slots:
    void SlotChangeOption(int Idx);

private:
    void MakeSubOption();
    void FillOptionBox();
    void FillSubOptionBox(int item);
    int SubValue(int item) const;

    int m_buttonIndex;
    int m_lastOption = 0;
    int m_subItem = -1;  // the action whose sub-options the box holds
    QString m_productName;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvComboBox *m_optionBox = nullptr;
    BorvComboBox *m_subOptionBox = nullptr;
    BorvInfoIcon *m_optionInfo = nullptr;
    BorvInfoIcon *m_subOptionInfo = nullptr;
    QGridLayout *m_layout = nullptr;
    bool m_highlighted = false;
};

Q_DECLARE_METATYPE(JS_SETTING_ITEM_PAIR)
