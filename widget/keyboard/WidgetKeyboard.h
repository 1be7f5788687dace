#pragma once
// The on-screen keyboard: 56 mouse-operated keys in five rows that turn a click into a key press
// for the focused widget. It never takes the focus itself; it follows the application's focus
// to know which field it serves and enables only the keys that field accepts (a key set,
// KEYBOARD_ENABLE_TYPE: a validating line edit names its own, other text fields get every key,
// anything else none). Shift, Caps, Ctrl and Alt are toggles that change the labels and the
// modifiers of the keys that follow; Shift, Caps and Ctrl are released by a focus change or a
// new key set, Alt only by another click. Only key presses are sent, synchronously; Enter also
// validates the focused validating field.
//
// The letter block is arranged as QWERTY, QWERTZ or AZERTY (KbdLayoutMode). On every show the
// keyboard takes the layout the user last chose (KbdLayoutSetting), or the UI language's layout
// when none was chosen; a choice through SlotChangeKbdLayout is stored. Only positions change:
// every key keeps its label and meaning.
//
// Each key carries its Qt key code as a hexadecimal string in its accessible name. GUI thread.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "widget/keyboard/KeyboardEnableType.h"

class QHBoxLayout;
class QPushButton;
class QSignalMapper;
class QVBoxLayout;

enum KbdLayoutMode : int
{
    KBD_LAYOUT_QWERTY = 0,
    KBD_LAYOUT_QWERTZ = 1,
    KBD_LAYOUT_AZERTY = 2,
};

class WidgetKeyboard : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetKeyboard(QWidget *parent = nullptr);

    // Applies a key set; nothing happens when it equals the current one.
    void SetBtnType(KEYBOARD_ENABLE_TYPE type);
    KEYBOARD_ENABLE_TYPE GetType() const;
    KbdLayoutMode GetCurKbdLayoutMode() const;

    // The layout the user chose, else the UI language's: AZERTY for "fra", QWERTZ for "deu" and
    // "hun", QWERTY otherwise.
    static KbdLayoutMode GetKbdLayoutFromConf();
    static KbdLayoutMode GetLanguageKbdLayout(const QString &languageCode);
    // Arranges the keys as GetKbdLayoutFromConf() says, without storing anything.
    void UpdateKbdLayoutFromConf();
    // Arranges the keys in a layout without storing it as the user's choice.
    void ArrangeKbdLayout(KbdLayoutMode mode);

    // The keys in creation order (row 1 left to right, then rows 2 to 5); the index is the one
    // SlotBtnClicked takes.
    const QList<QPushButton *> &GetKeys() const;
    // The row layouts, top to bottom.
    const QList<QHBoxLayout *> &GetRows() const;
    // The key with this key code (Qt::Key), or null.
    QPushButton *GetKey(int keyCode) const;
    QWidget *GetTarget() const;

signals:
    void SigEnterPressed();

public slots:
    // The user's choice of layout: arranges the keys and stores the choice.
    void SlotChangeKbdLayout(KbdLayoutMode Mode);
    void SlotBtnClicked(int Btn);
    void SlotCapsPressed();
    void SlotShiftPressed();
    void SlotCtrlPressed();
    void SlotFocusChanged(QWidget *pPrevious, QWidget *pCurrent);
    void SlotEnterPressed();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    void InitText();
    void ApplyKeySizes();
    void TextToUpper();
    void TextToLower();
    void ChangeTextShift();
    void ChangeTextCaps();
    void EnableBTNAlphabet(bool enable);
    void EnableBTNNumber(bool enable);
    void ResetBtnStatus();
    static bool CheckNotTextKey(int keyCode);
    void SwapKeyButton(QPushButton *keyA, QPushButton *keyB);
    void UpdateBtnCursor();
    void UpdateBtnCursorRow(QHBoxLayout *row);
    void EnableKeys(const QList<int> &keyCodes, bool enable);
    bool IsShiftOn() const;

    KbdLayoutMode m_layoutMode = KBD_LAYOUT_QWERTY;
    QSignalMapper *m_mapper = nullptr;
    QList<QPushButton *> m_keys;
    QList<QHBoxLayout *> m_rows;
    KEYBOARD_ENABLE_TYPE m_type = KBD_TYPE_NAME;
    QVBoxLayout *m_mainLayout = nullptr;
    QPushButton *m_btnCaps = nullptr;
    QPushButton *m_btnShift = nullptr;
    QPushButton *m_btnCtrl = nullptr;
    QPushButton *m_btnAlt = nullptr;
    QPointer<QWidget> m_target;
};
