#include "widget/keyboard/WidgetKeyboard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalMapper>
#include <QStyleOption>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/keyboard/KbdLayoutSetting.h"
#include "widget/window/WindowLookups.h"

namespace WidgetKeyboardFile {

enum KeyKind
{
    KEY_LETTER,
    KEY_DIGIT,
    KEY_SYMBOL,
    KEY_OTHER,
};

struct KeyDef
{
    const char *label;
    const char *shifted;
    int width;
    int code;
    KeyKind kind;
};

constexpr int kKeyWidth = 40;
constexpr int kKeyHeight = 32;

// The five rows, left to right. The key after "]" shows "?" when shifted and the one after "."
// shows "|".
const QList<QList<KeyDef>> &Rows()
{
    static const QList<QList<KeyDef>> rows{
        {{"`", "~", 40, Qt::Key_QuoteLeft, KEY_SYMBOL},
         {"1", "!", 0, Qt::Key_1, KEY_DIGIT},
         {"2", "@", 0, Qt::Key_2, KEY_DIGIT},
         {"3", "#", 0, Qt::Key_3, KEY_DIGIT},
         {"4", "$", 0, Qt::Key_4, KEY_DIGIT},
         {"5", "%", 0, Qt::Key_5, KEY_DIGIT},
         {"6", "^", 0, Qt::Key_6, KEY_DIGIT},
         {"7", "&&", 0, Qt::Key_7, KEY_DIGIT},
         {"8", "*", 0, Qt::Key_8, KEY_DIGIT},
         {"9", "(", 0, Qt::Key_9, KEY_DIGIT},
         {"0", ")", 0, Qt::Key_0, KEY_DIGIT},
         {"-", "_", 0, Qt::Key_Minus, KEY_SYMBOL},
         {"=", "+", 0, Qt::Key_Equal, KEY_SYMBOL},
         {"", "", 80, Qt::Key_Backspace, KEY_OTHER}},
        {{"Tab", "Tab", 60, Qt::Key_Tab, KEY_OTHER},
         {"q", "", 0, Qt::Key_Q, KEY_LETTER},
         {"w", "", 0, Qt::Key_W, KEY_LETTER},
         {"e", "", 0, Qt::Key_E, KEY_LETTER},
         {"r", "", 0, Qt::Key_R, KEY_LETTER},
         {"t", "", 0, Qt::Key_T, KEY_LETTER},
         {"y", "", 0, Qt::Key_Y, KEY_LETTER},
         {"u", "", 0, Qt::Key_U, KEY_LETTER},
         {"i", "", 0, Qt::Key_I, KEY_LETTER},
         {"o", "", 0, Qt::Key_O, KEY_LETTER},
         {"p", "", 0, Qt::Key_P, KEY_LETTER},
         {"[", "{", 0, Qt::Key_BracketLeft, KEY_SYMBOL},
         {"]", "}", 0, Qt::Key_BracketRight, KEY_SYMBOL},
         {"\\", "?", 60, Qt::Key_Backslash, KEY_SYMBOL}},
        {{"Caps", "Caps", 80, Qt::Key_CapsLock, KEY_OTHER},
         {"a", "", 0, Qt::Key_A, KEY_LETTER},
         {"s", "", 0, Qt::Key_S, KEY_LETTER},
         {"d", "", 0, Qt::Key_D, KEY_LETTER},
         {"f", "", 0, Qt::Key_F, KEY_LETTER},
         {"g", "", 0, Qt::Key_G, KEY_LETTER},
         {"h", "", 0, Qt::Key_H, KEY_LETTER},
         {"j", "", 0, Qt::Key_J, KEY_LETTER},
         {"k", "", 0, Qt::Key_K, KEY_LETTER},
         {"l", "", 0, Qt::Key_L, KEY_LETTER},
         {";", ":", 0, Qt::Key_Semicolon, KEY_SYMBOL},
         {"'", "\"", 0, Qt::Key_Apostrophe, KEY_SYMBOL},
         {"", "", 80, Qt::Key_Return, KEY_OTHER}},
        {{"Shift", "Shift", 100, Qt::Key_Shift, KEY_OTHER},
         {"z", "", 0, Qt::Key_Z, KEY_LETTER},
         {"x", "", 0, Qt::Key_X, KEY_LETTER},
         {"c", "", 0, Qt::Key_C, KEY_LETTER},
         {"v", "", 0, Qt::Key_V, KEY_LETTER},
         {"b", "", 0, Qt::Key_B, KEY_LETTER},
         {"n", "", 0, Qt::Key_N, KEY_LETTER},
         {"m", "", 0, Qt::Key_M, KEY_LETTER},
         {",", "<", 0, Qt::Key_Comma, KEY_SYMBOL},
         {".", ">", 0, Qt::Key_Period, KEY_SYMBOL},
         {"/", "|", 0, Qt::Key_Slash, KEY_SYMBOL},
         {"Delete", "Delete", 100, Qt::Key_Delete, KEY_OTHER}},
        {{"Ctrl", "Ctrl", 60, Qt::Key_Control, KEY_OTHER},
         {"Alt", "Alt", 58, Qt::Key_Alt, KEY_OTHER},
         {"Space", "Space", 480, Qt::Key_Space, KEY_OTHER}},
    };
    return rows;
}

const char *const kStyleSheet =
    ".WidgetKeyboard{border: 1px solid #A4A6A6; border-radius: 3px; background-color: "
    "qlineargradient(spread:pad, "
    "x1:0, y1:0, x2:1, y2:1, stop:0 #D2D3D4, stop:1 #C5C6C7);}"
    "QPushButton{color: #323239; font-size: 16px; font-family:Verdana; "
    "border-image:url(:/skin/bt_keyboard_1.png) "
    "3 3 3 3; border-top: 3px transparent; border-bottom: 3px transparent; border-left: 3px transparent; "
    "border-right: 3px transparent;}"
    "QPushButton::hover:!pressed:!checked{color: #323239; border-image:url(:/skin/bt_keyboard_2.png) 3 3 3 "
    "3;}"
    "QPushButton::pressed{color: #FFFFFF; border-image:url(:/skin/bt_keyboard_3.png) 3 3 3 3;}"
    "QPushButton::checked{color: #FFFFFF; border-image:url(:/skin/bt_keyboard_3.png) 3 3 3 3;}"
    "QPushButton::disabled{color:#A1A2A3; border-image:url(:/skin/bt_keyboard_4.png) 3 3 3 3;}";

// The keys each key set enables besides letters and digits (Tab and Alt never).
struct KeySet
{
    bool letters;
    bool digits;
    QList<int> symbols;
    QList<int> others;
};

const KeySet &KeySetOf(KEYBOARD_ENABLE_TYPE type)
{
    static const QList<int> allSymbols{Qt::Key_QuoteLeft,   Qt::Key_Minus,        Qt::Key_Equal,
                                       Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_Backslash,
                                       Qt::Key_Semicolon,   Qt::Key_Apostrophe,   Qt::Key_Comma,
                                       Qt::Key_Period,      Qt::Key_Slash};
    static const QList<int> editing{Qt::Key_CapsLock, Qt::Key_Shift,     Qt::Key_Space,
                                    Qt::Key_Return,   Qt::Key_Backspace, Qt::Key_Delete};
    static const QHash<int, KeySet> sets{
        {KBD_TYPE_NAME, {true, true, {Qt::Key_Minus}, editing}},
        {KBD_TYPE_CONTROL, {false, false, {}, {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Return}}},
        {KBD_TYPE_IPV4, {false, true, {Qt::Key_Period}, {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete}}},
        {KBD_TYPE_HOST, {true, true, {Qt::Key_Minus, Qt::Key_Period}, editing}},
        // "." and Space are left as the previous key set had them.
        {KBD_TYPE_IPV6,
         {true,
          true,
          {Qt::Key_Semicolon},
          {Qt::Key_CapsLock, Qt::Key_Shift, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete}}},
        {KBD_TYPE_NONE, {false, false, {}, {}}},
        {KBD_TYPE_ALL, {true, true, allSymbols, editing}},
        {KBD_TYPE_UPPER_ALNUM, {true, true, {}, {Qt::Key_Return, Qt::Key_Backspace}}},
        {KBD_TYPE_DIGITS, {false, true, {}, {Qt::Key_Return, Qt::Key_Backspace}}},
    };
    static const KeySet none{false, false, {}, {}};
    const auto it = sets.constFind(type);
    return it == sets.constEnd() ? none : *it;
}

int KeyCode(const QPushButton *key)
{
    bool ok = false;
    const int code = key ? key->accessibleName().toInt(&ok, 16) : 0;
    return ok ? code : 0;
}

const KeyDef *DefOf(int keyCode)
{
    for (const QList<KeyDef> &row : Rows()) {
        for (const KeyDef &def : row) {
            if (def.code == keyCode) {
                return &def;
            }
        }
    }
    return nullptr;
}

QIcon KeyIcon(const QString &pattern)
{
    QIcon icon;
    const auto add = [&](const char *state, QIcon::Mode mode) {
        icon.addFile(DpiUtils::GetImageDprReplacedPath(pattern.arg(QLatin1String(state)), 0), QSize(), mode,
                     QIcon::Off);
    };
    add("normal", QIcon::Normal);
    add("hover", QIcon::Active);
    add("disabled", QIcon::Disabled);
    add("pressed", QIcon::Selected);
    return icon;
}

// The line edit a focused widget types into when it is a validating one (directly or as the
// editor of an editable combo box), else null.
BorvLineEdit *ValidatingEdit(QWidget *widget)
{
    if (auto *edit = qobject_cast<BorvLineEdit *>(widget)) {
        return edit;
    }
    auto *combo = qobject_cast<BorvComboBox *>(widget);
    if (combo && combo->isEditable()) {
        return qobject_cast<BorvLineEdit *>(combo->lineEdit());
    }
    return nullptr;
}

}  // namespace WidgetKeyboardFile

WidgetKeyboard::WidgetKeyboard(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    InitUi();
    InitText();
    m_type = KBD_TYPE_NAME;
    SetBtnType(KBD_TYPE_NONE);
    m_mapper = new QSignalMapper(this);
    const QList<QPushButton *> children = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < children.size(); ++i) {
        connect(children.at(i), &QPushButton::clicked, m_mapper, QOverload<>::of(&QSignalMapper::map));
        m_mapper->setMapping(children.at(i), i);
    }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WidgetKeyboard::SlotBtnClicked);
    connect(qApp, &QApplication::focusChanged, this, &WidgetKeyboard::SlotFocusChanged);
    connect(this, &WidgetKeyboard::SigEnterPressed, this, &WidgetKeyboard::SlotEnterPressed);
}

void WidgetKeyboard::InitUi()
{
    using namespace WidgetKeyboardFile;
    setFixedSize(634, 224);
    setStyleSheet(QLatin1String(kStyleSheet));
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(18, 16, 18, 16);
    m_mainLayout->setSpacing(5);
    for (const QList<KeyDef> &defs : Rows()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_mainLayout->addLayout(row);
        m_rows.append(row);
        for (const KeyDef &def : defs) {
            auto *key = new QPushButton(this);
            key->setFocusPolicy(Qt::NoFocus);
            key->setAccessibleName(QString::number(def.code, 16));
            row->addWidget(key);
            m_keys.append(key);
        }
    }
    ApplyKeySizes();
    QPushButton *backspace = GetKey(Qt::Key_Backspace);
    backspace->setIcon(KeyIcon(QStringLiteral(":/skin/%x/keypad/icon_keypad_back_key_%1.png")));
    backspace->setIconSize(QSize(46, 24));
    QPushButton *enter = GetKey(Qt::Key_Return);
    enter->setIcon(KeyIcon(QStringLiteral(":/skin/%x/keypad/icon_keypad_enter_%1.png")));
    enter->setIconSize(QSize(46, 24));
    m_btnCaps = GetKey(Qt::Key_CapsLock);
    m_btnShift = GetKey(Qt::Key_Shift);
    m_btnCtrl = GetKey(Qt::Key_Control);
    m_btnAlt = GetKey(Qt::Key_Alt);
    for (QPushButton *toggle : {m_btnCaps, m_btnShift, m_btnCtrl, m_btnAlt}) {
        toggle->setCheckable(true);
        toggle->setAutoExclusive(false);
    }
    connect(m_btnCaps, &QPushButton::toggled, this, &WidgetKeyboard::SlotCapsPressed);
    connect(m_btnShift, &QPushButton::toggled, this, &WidgetKeyboard::SlotShiftPressed);
    connect(m_btnCtrl, &QPushButton::clicked, this, &WidgetKeyboard::SlotCtrlPressed);
}

void WidgetKeyboard::ApplyKeySizes()
{
    using namespace WidgetKeyboardFile;
    for (QPushButton *key : qAsConst(m_keys)) {
        key->setFixedSize(kKeyWidth, kKeyHeight);
        const KeyDef *def = DefOf(KeyCode(key));
        if (def && def->width > 0) {
            key->setFixedWidth(def->width);
        }
    }
}

void WidgetKeyboard::InitText()
{
    ChangeTextShift();
    ChangeTextCaps();
    for (int code : {Qt::Key_Tab, Qt::Key_CapsLock, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,
                     Qt::Key_Space, Qt::Key_Delete}) {
        GetKey(code)->setText(QLatin1String(WidgetKeyboardFile::DefOf(code)->label));
    }
}

const QList<QPushButton *> &WidgetKeyboard::GetKeys() const
{
    return m_keys;
}

const QList<QHBoxLayout *> &WidgetKeyboard::GetRows() const
{
    return m_rows;
}

QPushButton *WidgetKeyboard::GetKey(int keyCode) const
{
    for (QPushButton *key : m_keys) {
        if (WidgetKeyboardFile::KeyCode(key) == keyCode) {
            return key;
        }
    }
    return nullptr;
}

QWidget *WidgetKeyboard::GetTarget() const
{
    return m_target;
}

KEYBOARD_ENABLE_TYPE WidgetKeyboard::GetType() const
{
    return m_type;
}

KbdLayoutMode WidgetKeyboard::GetCurKbdLayoutMode() const
{
    return m_layoutMode;
}

bool WidgetKeyboard::IsShiftOn() const
{
    return m_btnShift->isChecked();
}

void WidgetKeyboard::EnableKeys(const QList<int> &keyCodes, bool enable)
{
    for (int code : keyCodes) {
        if (QPushButton *key = GetKey(code)) {
            key->setEnabled(enable);
        }
    }
}

void WidgetKeyboard::EnableBTNAlphabet(bool enable)
{
    for (QPushButton *key : qAsConst(m_keys)) {
        const WidgetKeyboardFile::KeyDef *def = WidgetKeyboardFile::DefOf(WidgetKeyboardFile::KeyCode(key));
        if (def && def->kind == WidgetKeyboardFile::KEY_LETTER) {
            key->setEnabled(enable);
        }
    }
}

void WidgetKeyboard::EnableBTNNumber(bool enable)
{
    for (QPushButton *key : qAsConst(m_keys)) {
        const WidgetKeyboardFile::KeyDef *def = WidgetKeyboardFile::DefOf(WidgetKeyboardFile::KeyCode(key));
        if (def && def->kind == WidgetKeyboardFile::KEY_DIGIT) {
            key->setEnabled(enable);
        }
    }
}

void WidgetKeyboard::SetBtnType(KEYBOARD_ENABLE_TYPE type)
{
    using namespace WidgetKeyboardFile;
    if (type == m_type) {
        return;
    }
    m_type = type;
    ResetBtnStatus();
    const KeySet &set = KeySetOf(type);
    EnableBTNAlphabet(set.letters);
    EnableBTNNumber(set.digits);
    for (QPushButton *key : qAsConst(m_keys)) {
        const int code = KeyCode(key);
        const KeyDef *def = DefOf(code);
        if (!def) {
            continue;
        }
        if (type == KBD_TYPE_IPV6 && (code == Qt::Key_Period || code == Qt::Key_Space)) {
            continue;
        }
        if (def->kind == KEY_SYMBOL) {
            key->setEnabled(set.symbols.contains(code));
        } else if (def->kind == KEY_OTHER) {
            key->setEnabled(set.others.contains(code));
        }
    }
    if (type == KBD_TYPE_UPPER_ALNUM) {
        TextToUpper();
    } else {
        ChangeTextCaps();
    }
    UpdateBtnCursor();
}

void WidgetKeyboard::ResetBtnStatus()
{
    m_btnShift->setChecked(false);
    m_btnCtrl->setChecked(false);
    m_btnCaps->setChecked(false);
}

void WidgetKeyboard::TextToUpper()
{
    for (QPushButton *key : qAsConst(m_keys)) {
        const WidgetKeyboardFile::KeyDef *def = WidgetKeyboardFile::DefOf(WidgetKeyboardFile::KeyCode(key));
        if (def && def->kind == WidgetKeyboardFile::KEY_LETTER) {
            key->setText(QString::fromLatin1(def->label).toUpper());
        }
    }
}

void WidgetKeyboard::TextToLower()
{
    for (QPushButton *key : qAsConst(m_keys)) {
        const WidgetKeyboardFile::KeyDef *def = WidgetKeyboardFile::DefOf(WidgetKeyboardFile::KeyCode(key));
        if (def && def->kind == WidgetKeyboardFile::KEY_LETTER) {
            key->setText(QString::fromLatin1(def->label));
        }
    }
}

void WidgetKeyboard::ChangeTextCaps()
{
    if (m_btnCaps->isChecked() != m_btnShift->isChecked()) {
        TextToUpper();
    } else {
        TextToLower();
    }
}

void WidgetKeyboard::ChangeTextShift()
{
    using namespace WidgetKeyboardFile;
    ChangeTextCaps();
    const bool shift = IsShiftOn();
    for (QPushButton *key : qAsConst(m_keys)) {
        const KeyDef *def = DefOf(KeyCode(key));
        if (def && (def->kind == KEY_DIGIT || def->kind == KEY_SYMBOL)) {
            key->setText(QString::fromLatin1(shift ? def->shifted : def->label));
        }
    }
    QPushButton *period = GetKey(Qt::Key_Period);
    if (m_type == KBD_TYPE_HOST && period->isEnabled() == shift) {
        period->setEnabled(!shift);
    }
    EnableBTNNumber(!shift || m_type == KBD_TYPE_ALL);
}

void WidgetKeyboard::SlotCapsPressed()
{
    ChangeTextCaps();
}

void WidgetKeyboard::SlotShiftPressed()
{
    if (m_type == KBD_TYPE_CONTROL) {
        // With Ctrl chosen, Shift stays off unless the physical keyboard holds a modifier.
        if (QApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
            return;
        }
        if (m_btnCtrl->isChecked() && m_btnShift->isChecked()) {
            m_btnShift->setChecked(false);
        }
        return;
    }
    ChangeTextShift();
}

void WidgetKeyboard::SlotCtrlPressed()
{
}

bool WidgetKeyboard::CheckNotTextKey(int keyCode)
{
    switch (keyCode) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_CapsLock:
            return true;
        default:
            return false;
    }
}

void WidgetKeyboard::SlotBtnClicked(int Btn)
{
    if (!m_target || Btn < 0 || Btn >= m_keys.size()) {
        return;
    }
    const QPushButton *key = m_keys.at(Btn);
    bool ok = false;
    const int code = key->accessibleName().toInt(&ok, 16);
    if (!ok || code == Qt::Key_Shift || code == Qt::Key_Control || code == Qt::Key_Alt) {
        return;
    }
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int count = 1;
    if (m_btnCtrl->isChecked()) {
        modifiers |= Qt::ControlModifier;
        ++count;
    }
    if (m_btnShift->isChecked()) {
        modifiers |= Qt::ShiftModifier;
        ++count;
    }
    if (m_btnAlt->isChecked()) {
        modifiers |= Qt::AltModifier;
        ++count;
    }
    // "&&" is how a button shows an ampersand.
    QString text = key->text().trimmed().replace(QLatin1String("&&"), QLatin1String("&"));
    if (code == Qt::Key_Space) {
        text = QStringLiteral(" ");
    } else if (CheckNotTextKey(code)) {
        text.clear();
    }
    if (QWidget *focus = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text, false, ushort(count));
        QApplication::sendEvent(focus, &press);
    }
    if (code == Qt::Key_Return) {
        emit SigEnterPressed();
    }
}

void WidgetKeyboard::SlotFocusChanged(QWidget *, QWidget *pCurrent)
{
    ResetBtnStatus();
    m_target = pCurrent;
    KEYBOARD_ENABLE_TYPE type = KBD_TYPE_NONE;
    if (auto *edit = qobject_cast<BorvLineEdit *>(pCurrent)) {
        type = edit->GetKbdType();
    } else if (qobject_cast<QLineEdit *>(pCurrent) || (pCurrent && pCurrent->inherits("BorvTextEdit"))) {
        type = KBD_TYPE_ALL;
    } else if (qobject_cast<BorvComboBox *>(pCurrent) && WidgetKeyboardFile::ValidatingEdit(pCurrent)) {
        type = KBD_TYPE_ALL;
    }
    if (type != m_type) {
        SetBtnType(type);
    }
}

void WidgetKeyboard::SlotEnterPressed()
{
    if (BorvLineEdit *edit = WidgetKeyboardFile::ValidatingEdit(m_target)) {
        edit->Validate();
    }
}

KbdLayoutMode WidgetKeyboard::GetLanguageKbdLayout(const QString &languageCode)
{
    if (languageCode == QLatin1String("fra")) {
        return KBD_LAYOUT_AZERTY;
    }
    if (languageCode == QLatin1String("deu") || languageCode == QLatin1String("hun")) {
        return KBD_LAYOUT_QWERTZ;
    }
    return KBD_LAYOUT_QWERTY;
}

KbdLayoutMode WidgetKeyboard::GetKbdLayoutFromConf()
{
    return KbdLayoutMode(KbdLayoutSetting::Get(GetLanguageKbdLayout(GetCurLanguage())));
}

void WidgetKeyboard::UpdateKbdLayoutFromConf()
{
    ArrangeKbdLayout(GetKbdLayoutFromConf());
}

void WidgetKeyboard::SlotChangeKbdLayout(KbdLayoutMode Mode)
{
    ArrangeKbdLayout(Mode);
    // Stored also when the keys are already there: the user chose it, and it must outlast a
    // change of the UI language.
    KbdLayoutSetting::Save(m_layoutMode);
}

void WidgetKeyboard::ArrangeKbdLayout(KbdLayoutMode mode)
{
    if (mode == m_layoutMode || mode < KBD_LAYOUT_QWERTY || mode > KBD_LAYOUT_AZERTY) {
        return;
    }
    QPushButton *a = GetKey(Qt::Key_A);
    QPushButton *q = GetKey(Qt::Key_Q);
    QPushButton *w = GetKey(Qt::Key_W);
    QPushButton *y = GetKey(Qt::Key_Y);
    QPushButton *z = GetKey(Qt::Key_Z);
    const int from = m_layoutMode;
    if ((from == KBD_LAYOUT_QWERTY && mode == KBD_LAYOUT_QWERTZ) ||
        (from == KBD_LAYOUT_QWERTZ && mode == KBD_LAYOUT_QWERTY)) {
        SwapKeyButton(y, z);
    } else if ((from == KBD_LAYOUT_QWERTY && mode == KBD_LAYOUT_AZERTY) ||
               (from == KBD_LAYOUT_AZERTY && mode == KBD_LAYOUT_QWERTY)) {
        SwapKeyButton(a, q);
        SwapKeyButton(z, w);
    } else if (from == KBD_LAYOUT_QWERTZ && mode == KBD_LAYOUT_AZERTY) {
        SwapKeyButton(a, q);
        SwapKeyButton(y, w);
        SwapKeyButton(y, z);
    } else {
        SwapKeyButton(a, q);
        SwapKeyButton(z, w);
        SwapKeyButton(y, z);
    }
    m_layoutMode = mode;
}

void WidgetKeyboard::SwapKeyButton(QPushButton *keyA, QPushButton *keyB)
{
    if (!keyA || !keyB) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Null pointer, pBtnKeyA %p pBtnKeyB %p",
                 static_cast<void *>(keyA), static_cast<void *>(keyB));
        return;
    }
    QHBoxLayout *rowA = nullptr;
    QHBoxLayout *rowB = nullptr;
    for (QHBoxLayout *row : qAsConst(m_rows)) {
        if (row->indexOf(keyA) >= 0) {
            rowA = row;
        }
        if (row->indexOf(keyB) >= 0) {
            rowB = row;
        }
    }
    if (!rowA || !rowB) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Null pointer, pLayoutA %p pLayoutB %p",
                 static_cast<void *>(rowA), static_cast<void *>(rowB));
        return;
    }
    const int indexA = rowA->indexOf(keyA);
    const int indexB = rowB->indexOf(keyB);
    if (indexA < 0 || indexB < 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Button not found in layout, IdxA %d IdxB %d", indexA,
                 indexB);
        return;
    }
    if (rowA == rowB) {
        // Take the later one first so that the earlier index stays valid.
        const bool aFirst = indexA < indexB;
        QPushButton *early = aFirst ? keyA : keyB;
        QPushButton *late = aFirst ? keyB : keyA;
        const int low = qMin(indexA, indexB);
        const int high = qMax(indexA, indexB);
        delete rowA->takeAt(high);
        delete rowA->takeAt(low);
        rowA->insertWidget(low, late);
        rowA->insertWidget(high, early);
        return;
    }
    delete rowA->takeAt(indexA);
    delete rowB->takeAt(indexB);
    rowA->insertWidget(indexA, keyB);
    rowB->insertWidget(indexB, keyA);
}

void WidgetKeyboard::UpdateBtnCursor()
{
    for (QHBoxLayout *row : qAsConst(m_rows)) {
        UpdateBtnCursorRow(row);
    }
}

void WidgetKeyboard::UpdateBtnCursorRow(QHBoxLayout *row)
{
    for (int i = 0; i < row->count(); ++i) {
        if (auto *key = qobject_cast<QPushButton *>(row->itemAt(i)->widget())) {
            key->setCursor(GetCursor(key->isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
        }
    }
}

void WidgetKeyboard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Polishing the keys may have applied an application rule's minimum size for push buttons.
    ApplyKeySizes();
    UpdateKbdLayoutFromConf();
}

void WidgetKeyboard::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
