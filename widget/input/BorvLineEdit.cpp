/*
 * Limits what can be typed into a line edit by type and judges the entry on demand. SetVType()
 * installs a loose input filter, while CheckFormat() applies stricter whole-text rules, so a
 * half-typed entry is possible but not legal. Validate() carries one reason through its checks,
 * each running only while it is still REASON_NONE, then hands the outcome to SetLegal(), the
 * tooltip and SigValidated. It can also rewrite the text, as for address lists and zeros in an
 * IPv4 address. The type has to be set before a range, because the range setters ignore a type
 * they do not fit.
 */
#include "widget/input/BorvLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QPushButton>
#include <QRegExpValidator>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTextDocument>

#include <cfloat>
#include <climits>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/input/BorvLineEditValidator.h"
#include "widget/shadow/BorvDropShadowEffect.h"

namespace BorvLineEditImpl {

// Characters a name never holds; share names may hold "$" and ".".
#define BORV_NAME_EXCLUDED R"(\\{}|^\[\]?=:+/*()$!.#%&',;<>@~"`)"
#define BORV_SHARE_EXCLUDED R"(\\{}|^\[\]?=:+/*()!#%&',;<>@~"`)"

// Limits the characters only: a leading blank can be typed and is refused by kNamePattern at
// validation.
const char *const kNameFilter = "[^" BORV_NAME_EXCLUDED "]*";
const char *const kShareNameFilter = "[^" BORV_SHARE_EXCLUDED "]*";
// At least one allowed character; neither the first nor the last one a blank.
const char *const kNamePattern = "[^" BORV_NAME_EXCLUDED " ](?:[^" BORV_NAME_EXCLUDED "]*[^" BORV_NAME_EXCLUDED " ])?";
const char *const kDigitsAndDots = "[0-9.]*";
const char *const kHexAndColons = "[:0-9A-Fa-f]*";
const char *const kHostFilter = R"([\-.a-zA-Z0-9]*)";
// Five digits let 70000 be typed; the range 1 to 65535 set by SetVType() refuses it at validation.
const char *const kPortFilter = "[0-9]{0,5}";
const char *const kDigits = "[0-9]*";
// Asks for six digits, but a shorter text such as #abc counts as unfinished for the validator and
// can stay in the field, where kColor accepts it.
const char *const kColorFilter = "^#[A-Fa-f0-9]{6}";
// Up to eight digits can be typed; CheckFormat() then accepts the lengths 6 and 8 only.
const char *const kCodeFilter = "^[0-9]{0,8}$";
const char *const kNoAmp = "[^&]*";
const char *const kDecimal = "[0-9]+|[0-9]+[.][0-9]*|[.][0-9]*";
const char *const kAlnum = "[a-zA-Z0-9]*";
// Leading zeros pass here, as in 010 or 000; StripIpv4LeadingZeros() shortens them after a
// successful check.
const char *const kIpv4 = R"(^((25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])$)";
// The first number is 1 to 223 without 127, the two middle ones are 0 to 255 and the last is 1 to
// 255. Leading zeros do not match, so 10 passes as a first number and 010 does not.
const char *const kHostAddress = "^([1-9][0-9]{0,1}|1[013-9][0-9]|12[0-689]|2[01][0-9]|22[0-3])([.]([1-9]{0,1}[0-9]|1[0-"
                                 "9]{2}|2[0-4][0-9]|25[0-5])){2}[.]([1-9][0-9]{0,1}|1[0-9]{2}|2[0-4][0-9]|25[0-5])$";
// The first alternative is the full form of eight groups; the others differ in how many groups may
// stand before the double colon and leave room for at most seven in all. 1::2 matches, but a bare
// double colon does not, since every alternative needs at least one group.
const char *const kIpv6 =
    "^((([0-9a-fA-F]{1,4}:){7}[0-9a-fA-F]{1,4})|(([0-9a-fA-F]{1,4}:){1,7}:)|(([0-9a-fA-F]{1,4}:){1,6}:[0-9a-fA-F]{1,"
    "4})|(([0-9a-fA-F]{1,4}:){1,5}:([0-9a-fA-F]{1,4}:){0,1}[0-9a-fA-F]{1,4})|(([0-9a-fA-F]{1,4}:){1,4}:([0-9a-fA-F]{"
    "1,4}:){0,2}[0-9a-fA-F]{1,4})|(([0-9a-fA-F]{1,4}:){1,3}:([0-9a-fA-F]{1,4}:){0,3}[0-9a-fA-F]{1,4})|(([0-9a-fA-F]{"
    "1,4}:){1,2}:([0-9a-fA-F]{1,4}:){0,4}[0-9a-fA-F]{1,4})|([0-9a-fA-F]{1,4}::([0-9a-fA-F]{1,4}:){0,5}[0-9a-fA-F]{1,"
    "4})|(::([0-9a-fA-F]{1,4}:){0,6}[0-9a-fA-F]{1,4}))$";
const char *const kColor = "^#([A-Fa-f0-9]{6}|[A-Fa-f0-9]{3})";
// One or two digits, so 7 and 07 both pass. 60 here and 24 in kHour fail as a format error, before
// any range is looked at.
const char *const kMinute = "[0-9]|0[0-9]|[0-5][0-9]";
const char *const kHour = "[0-9]|0[0-9]|1[0-9]|2[0-3]";
// Bounds the whole name at 255 characters (1 + 254), while kHostNameLabels bounds each label at 63
// (1 + 61 + 1) and keeps hyphens off its ends. A name has to match both.
const char *const kHostNameChars = R"(^[a-zA-Z0-9][\-.a-zA-Z0-9]{0,254}$)";
const char *const kHostNameLabels =
    R"(^[a-zA-Z0-9]([\-a-zA-Z0-9]{0,61}[a-zA-Z0-9]){0,1}([.][a-zA-Z0-9]([\-a-zA-Z0-9]{0,61}[a-zA-Z0-9]){0,1}){0,}$)";
// The part after the @ needs a dot and a last label of two or more letters, so a bare machine name
// there does not match.
const char *const kEmail = R"([A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                           R"(@(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,})";

#undef BORV_NAME_EXCLUDED
#undef BORV_SHARE_EXCLUDED

// Format rules compiled once, each matching the whole text.
struct FormatRules
{
    FormatRules()
    {
        auto whole = [](const char *pattern) {
            // The anchoring also puts the pattern in a group, so it holds for every alternative.
            // Without it the minute rule would accept 75, because its first alternative finds the
            // single digit 7.
            QRegularExpression expression(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
            expression.optimize();
            return expression;
        };
        name = whole(kNamePattern);
        ipv4 = whole(kIpv4);
        hostAddress = whole(kHostAddress);
        ipv6 = whole(kIpv6);
        digits = whole(kDigits);
        color = whole(kColor);
        minute = whole(kMinute);
        hour = whole(kHour);
        noAmp = whole(kNoAmp);
        decimal = whole(kDecimal);
        alnum = whole(kAlnum);
        hostNameChars = whole(kHostNameChars);
        hostNameLabels = whole(kHostNameLabels);
        email = whole(kEmail);
        digitsAndDots = whole("[0-9.]+");
        // The contiguous masks of 1 to 30 leading one-bits.
        for (int bits = 1; bits <= 30; ++bits) {
            // The loop starts at 1 because shifting a 32-bit value by 32 is undefined. For bits =
            // 24 the shift is 8 and gives 0xFFFFFF00, stored as 255.255.255.0. CheckFormat() looks
            // a mask up by its exact text, so one written with leading zeros is not found.
            const quint32 mask = 0xFFFFFFFFu << (32 - bits);
            masks.insert(QStringLiteral("%1.%2.%3.%4")
                             .arg(mask >> 24)
                             .arg((mask >> 16) & 0xFF)
                             .arg((mask >> 8) & 0xFF)
                             .arg(mask & 0xFF));
        }
    }

    QRegularExpression name, ipv4, hostAddress, ipv6, digits, color, minute, hour, noAmp, decimal, alnum;
    QRegularExpression hostNameChars, hostNameLabels, email, digitsAndDots;
    QSet<QString> masks;
};

const FormatRules &Rules()
{
    // Built on the first call and shared by all fields, which spares each field the cost of
    // compiling the patterns.
    static const FormatRules rules;
    return rules;
}

bool Matches(const QRegularExpression &expression, const QString &text)
{
    return expression.match(text).hasMatch();
}

bool IsEmail(const QString &text)
{
    return Matches(Rules().email, text);
}

bool IsHostName(const QString &text)
{
    if (text == QLatin1String("Vantory")) {
        return true;
    }
    return Matches(Rules().hostNameChars, text) && Matches(Rules().hostNameLabels, text);
}

// The input filter of a type; null for a type without one.
const char *InputFilter(LineEditVType type)
{
    switch (type) {
    case VTYPE_NAME:
        return kNameFilter;
    case VTYPE_IPV4:
    case VTYPE_IPV4_HOST:
    case VTYPE_NETMASK:
        return kDigitsAndDots;
    case VTYPE_IPV6:
        return kHexAndColons;
    case VTYPE_HOST:
        return kHostFilter;
    case VTYPE_PORT:
        return kPortFilter;
    case VTYPE_NUMBER:
        return kDigits;
    case VTYPE_COLOR:
        return kColorFilter;
    case VTYPE_SHARE_NAME:
        return kShareNameFilter;
    case VTYPE_VERIFY_CODE:
        return kCodeFilter;
    case VTYPE_NO_AMP:
        return kNoAmp;
    case VTYPE_DECIMAL:
        return kDecimal;
    case VTYPE_ALNUM:
        return kAlnum;
    default:
        return nullptr;
    }
}

int DefaultMaxLength(LineEditVType type)
{
    // The limits fit the longest entry: 15 is four numbers of three digits and three dots, 39 is
    // eight groups of four and seven colons, 7 is the # and six digits. Nine digits stay below
    // INT_MAX. The 0 of the other types switches the length check in Validate() off.
    switch (type) {
    case VTYPE_NAME:
    case VTYPE_SHARE_NAME:
        return 32;
    case VTYPE_IPV4:
    case VTYPE_IPV4_HOST:
    case VTYPE_NETMASK:
        return 15;
    case VTYPE_IPV6:
        return 39;
    case VTYPE_HOST:
        return 128;
    case VTYPE_PORT:
        return 5;
    case VTYPE_NUMBER:
    case VTYPE_DECIMAL:
        return 9;
    case VTYPE_COLOR:
        return 7;
    case VTYPE_MINUTE:
    case VTYPE_HOUR:
        return 2;
    default:
        return 0;
    }
}

KEYBOARD_ENABLE_TYPE KeyboardType(LineEditVType type)
{
    switch (type) {
    case VTYPE_NAME:
    case VTYPE_SHARE_NAME:
    case VTYPE_ALNUM:
        return KBD_TYPE_NAME;
    case VTYPE_IPV4:
    case VTYPE_IPV4_HOST:
    case VTYPE_NETMASK:
    case VTYPE_DECIMAL:
        return KBD_TYPE_IPV4;
    case VTYPE_IPV6:
        return KBD_TYPE_IPV6;
    case VTYPE_HOST:
        return KBD_TYPE_HOST;
    case VTYPE_PORT:
    case VTYPE_NUMBER:
    case VTYPE_MINUTE:
    case VTYPE_HOUR:
    case VTYPE_VERIFY_CODE:
        return KBD_TYPE_DIGITS;
    default:
        return KBD_TYPE_ALL;
    }
}

// The clean button's fixed size.
QSize CleanBtnSize()
{
    const Skin *skin = GetSkinInstance();
    return QSize(skin->GetInt(SKIN_MODULE::BORV_LINE_EDIT, SKIN_BORV_LINE_EDIT::KEYBOARD_ICON_WIDTH),
                 skin->GetInt(SKIN_MODULE::BORV_LINE_EDIT, SKIN_BORV_LINE_EDIT::KEYBOARD_ICON_HEIGHT));
}

// Whether the application's rules for the class alone style field: the kit's own look, an
// opaque rectangle in every state. A subclass, a field named or styled by a sheet of its own or
// of a container, or the text of a combo box (drawn without a frame of its own) may look else.
bool HasKitFrame(const QLineEdit *field)
{
    // Comparing meta-objects demands the exact class, where a qobject_cast would let subclasses
    // through. A subclass declared without Q_OBJECT reports this class's meta-object and passes.
    if (field->metaObject() != &BorvLineEdit::staticMetaObject || !field->objectName().isEmpty() ||
        qobject_cast<const QComboBox *>(field->parentWidget())) {
        return false;
    }
    // Starts at the field and climbs to the topmost parent, because a style sheet set on any
    // ancestor applies to the field too.
    for (const QWidget *level = field; level; level = level->parentWidget()) {
        if (!level->styleSheet().isEmpty()) {
            return false;
        }
    }
    return true;
}

}  // namespace BorvLineEditImpl

using namespace BorvLineEditImpl;

// The range members get their extremes in the initialiser list, before SetVType() runs: for a port
// that call narrows them to 1 to 65535, which a later assignment would undo.
BorvLineEdit::BorvLineEdit(QWidget *parent, LineEditVType type, bool allowBlank, int maxLength)
    : QLineEdit(parent),
      m_allowBlank(allowBlank),
      m_maxLength(maxLength),
      m_intMin(INT_MIN),
      m_intMax(INT_MAX),
      m_floatMin(-DBL_MAX),
      m_floatMax(DBL_MAX)
{
    SetVType(type);
    m_kbdType = KeyboardType(type);
    // Legal is a declared property, so this ends in SetLegal(true), which finds the flag already
    // true and does not re-polish.
    setProperty("Legal", true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setFixedHeight(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LINE_EDIT, SKIN_BORV_LINE_EDIT::BORVLINEEDIT_HEIGHT));
    if (m_maxLength == -1) {
        m_maxLength = DefaultMaxLength(type);
    }
    BorvDropShadowEffect::ApplyEffect(this, BorvDropShadowEffect::EFFECT_PRESET_LINE_EDIT, true);
    // textEdited is sent for the user's edits and not for setText(), so a text loaded by code does
    // not mark the field as edited.
    connect(this, &QLineEdit::textEdited, this, &BorvLineEdit::SlotTextEdited);
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(this, &styleChange);
}

BorvLineEdit::~BorvLineEdit() = default;

void BorvLineEdit::SetVType(LineEditVType type)
{
    // Stored first, because SetIntRange() below checks m_vtype and would ignore the port range
    // while an old non-integer type was still in place.
    m_vtype = type;
    // Types without a filter (e-mail among them) drop the previous type's one: a name filter
    // forbids the "@" of an address. The field keeps one filter object and only re-aims it.
    const char *filter = InputFilter(type);
    if (!filter) {
        setValidator(nullptr);
    } else {
        const QRegExp expression(QLatin1String(filter), Qt::CaseSensitive);
        if (m_inputFilter) {
            m_inputFilter->setRegExp(expression);
        } else {
            m_inputFilter = new QRegExpValidator(expression, this);
        }
        setValidator(m_inputFilter);
    }
    if (type == VTYPE_PORT) {
        // This replaces the original tooltip too, so an owner who wants another one for a port has
        // to set it after the type.
        SetIntRange(1, 65535, true);
    }
}

LineEditVType BorvLineEdit::GetVType() const
{
    return m_vtype;
}

void BorvLineEdit::SetAllowBlank(bool allow)
{
    m_allowBlank = allow;
}

bool BorvLineEdit::IsAllowBlank() const
{
    return m_allowBlank;
}

void BorvLineEdit::SetMaxLength(int length)
{
    // Stored as given: -1 is turned into the type's default in the constructor and not here.
    m_maxLength = length;
}

int BorvLineEdit::GetMaxLength() const
{
    return m_maxLength;
}

void BorvLineEdit::SetValidateOnFocusOut(bool on)
{
    m_validateOnFocusOut = on;
}

void BorvLineEdit::SetValidateOnRevert(bool on)
{
    m_validateOnRevert = on;
}

void BorvLineEdit::SetKbdType(KEYBOARD_ENABLE_TYPE type)
{
    m_kbdType = type;
}

KEYBOARD_ENABLE_TYPE BorvLineEdit::GetKbdType() const
{
    return m_kbdType;
}

void BorvLineEdit::SetUserEdited(const bool &edited)
{
    m_userEdited = edited;
}

bool BorvLineEdit::IsUserEdited() const
{
    return m_userEdited;
}

QPushButton *BorvLineEdit::GetCleanBtn() const
{
    // Gives null until the button has been enabled once. The cast lets a const getter create the
    // button on demand; made this way it stays hidden until SlotUpdateBtn() shows it.
    if (m_cleanBtnWanted) {
        const_cast<BorvLineEdit *>(this)->EnsureCleanBtn();
    }
    return m_cleanBtn;
}

bool BorvLineEdit::IsLegal() const
{
    return m_legal;
}

void BorvLineEdit::SetLegal(bool legal)
{
    // Comes before the early return below, so the call is made even when the field was legal
    // already.
    if (legal) {
        BorvFieldReason::Clear(this);
    }
    // Re-polishing with the application style sheet is costly and the look only follows the
    // value, so an unchanged value is left alone.
    if (legal == m_legal) {
        return;
    }
    // Set before the re-polish, because the style sheet reads the Legal property, and with it this
    // flag, while polishing.
    m_legal = legal;
    RepolishIfPolished(this);
}

InvalidReason BorvLineEdit::GetInvalidReason() const
{
    return m_reason;
}

bool BorvLineEdit::IsIntType() const
{
    return m_vtype == VTYPE_PORT || m_vtype == VTYPE_NUMBER || m_vtype == VTYPE_MINUTE || m_vtype == VTYPE_HOUR;
}

bool BorvLineEdit::IsIntRangeActive() const
{
    // One bound off its extreme is enough. BuiltInReasonText() asks this to decide whether a blank
    // number field shows its range.
    return m_intMin != INT_MIN || m_intMax != INT_MAX;
}

bool BorvLineEdit::IsFloatRangeActive() const
{
    return m_floatMin != -DBL_MAX || m_floatMax != DBL_MAX;
}

void BorvLineEdit::SetIntRange(int min, int max, bool toolTip)
{
    // For any other type the call changes nothing, not even the tooltip. The bounds are stored
    // unchecked: with min above max no value passes.
    if (!IsIntType()) {
        return;
    }
    m_intMin = min;
    m_intMax = max;
    if (toolTip) {
        SetOriToolTip(IntRangeText());
    }
}

std::pair<int, int> BorvLineEdit::GetIntRange() const
{
    return {m_intMin, m_intMax};
}

void BorvLineEdit::RemoveIntRange()
{
    m_intMin = INT_MIN;
    m_intMax = INT_MAX;
    // Takes the range text off the field; any other original tooltip goes with it.
    SetOriToolTip(QString());
}

void BorvLineEdit::SetFloatRange(double min, double max, int precision, bool toolTip)
{
    // Infinite bounds are refused here as well; an open side is expressed by -DBL_MAX or DBL_MAX.
    if (m_vtype != VTYPE_DECIMAL || min < -DBL_MAX || max > DBL_MAX) {
        return;
    }
    m_floatMin = min;
    m_floatMax = max;
    m_floatPrecision = precision;
    if (toolTip) {
        SetOriToolTip(FloatRangeText());
    }
}

std::pair<double, double> BorvLineEdit::GetFloatRange() const
{
    return {m_floatMin, m_floatMax};
}

int BorvLineEdit::GetFloatPrecision() const
{
    return m_floatPrecision;
}

void BorvLineEdit::RemoveFloatRange()
{
    m_floatMin = -DBL_MAX;
    m_floatMax = DBL_MAX;
    m_floatPrecision = 0;
    SetOriToolTip(QString());
}

QString BorvLineEdit::IntRangeText() const
{
    // Loaded anew on each call, whereas the copy kept as the original tooltip stays as it was when
    // the range was set.
    return StrTable::LoadStr(StrTable::event_detection_enter_value_between)
        .replace(QLatin1String("{0}"), QString::number(m_intMin))
        .replace(QLatin1String("{1}"), QString::number(m_intMax));
}

QString BorvLineEdit::FloatRangeText() const
{
    // Both bounds show m_floatPrecision decimals, so 0.5 with a precision of 2 reads 0.50. Only
    // this text is rounded; CheckFormat() compares with the exact bounds.
    return StrTable::LoadStr(StrTable::event_detection_enter_value_between)
        .replace(QLatin1String("{0}"), QString::number(m_floatMin, 'f', m_floatPrecision))
        .replace(QLatin1String("{1}"), QString::number(m_floatMax, 'f', m_floatPrecision));
}

void BorvLineEdit::SetUniqueTextList(const QStringList &texts, bool caseSensitive)
{
    m_uniqueCaseSensitive = caseSensitive;
    m_uniqueTexts.clear();
    for (const QString &text : texts) {
        // Folding the list once here leaves Validate() only the entry to fold before a plain
        // contains().
        m_uniqueTexts.append(caseSensitive ? text : text.toCaseFolded());
    }
}

void BorvLineEdit::SetUniqueTextRule(std::function<bool(const QString &)> taken)
{
    // An empty function switches the rule off. The rule receives the entry as it stands, whatever
    // the case flag of the text list says.
    m_uniqueRule = std::move(taken);
}

void BorvLineEdit::SetUniqueFolderList(const QStringList &paths, QString prefix)
{
    m_uniqueFolders.clear();
    for (const QString &path : paths) {
        // Folders are compared without regard to case. The path Data/Films under the prefix Data
        // is kept as data/films and data, so the entry FILMS becomes data/films and counts as a
        // duplicate.
        m_uniqueFolders.append(path.toCaseFolded());
    }
    m_folderPrefix = prefix.toCaseFolded();
}

void BorvLineEdit::SetConfirmPasswordEdit(BorvLineEdit *password)
{
    // Null ends the comparison, and so does the destruction of the password field, since the
    // member is a QPointer.
    m_confirmPartner = password;
    if (password) {
        connect(password, &QLineEdit::editingFinished, this, &BorvLineEdit::SlotPasswordChanged);
    }
}

void BorvLineEdit::SetInvalidToolTip(InvalidReason reason, const QString &text)
{
    m_reasonTexts.insert(reason, text);
}

QString BorvLineEdit::BuiltInReasonText(InvalidReason reason) const
{
    switch (reason) {
    case REASON_NONE:
        return m_oriToolTip;
    case REASON_FORMAT:
        if (m_vtype == VTYPE_COLOR) {
            return StrTable::LoadStr(StrTable::extlang_invalidText);
        }
        if (m_vtype == VTYPE_EMAIL) {
            return StrTable::LoadStr(StrTable::vtype_bad_email);
        }
        if (m_vtype == VTYPE_VERIFY_CODE) {
            return StrTable::LoadStr(StrTable::login_otp_wrong_input_format);
        }
        return StrTable::LoadStr(StrTable::vtry_common_invalid_format);
    case REASON_BLANK:
        if (m_vtype == VTYPE_NUMBER && IsIntRangeActive()) {
            return IntRangeText();
        }
        return StrTable::LoadStr(StrTable::extlang_fieldblank);
    case REASON_TOO_LONG:
        return StrTable::LoadStr(StrTable::extlang_fieldmaxlen)
            .replace(QLatin1String("{0}"), QString::number(m_maxLength));
    case REASON_DUPLICATE:
        return StrTable::LoadStr(StrTable::vtry_common_common_name_repetition);
    case REASON_INT_RANGE:
        return IntRangeText();
    case REASON_CONFIRM_MISMATCH:
        return StrTable::LoadStr(StrTable::vtype_password_confirm_failed);
    case REASON_EMAIL_FORMAT:
        return StrTable::LoadStr(StrTable::vtype_bad_email);
    case REASON_DUPLICATE_ACCOUNT:
        return StrTable::LoadStr(StrTable::vtry_pushservice_pushservice_account_the_same);
    case REASON_TOO_MANY_ACCOUNTS:
        return StrTable::LoadStr(StrTable::vtry_pushservice_pushservice_account_num_exceed);
    case REASON_FLOAT_RANGE:
        return FloatRangeText();
    // These two have no built-in text, because their tip comes with the call: from the caller of
    // SetStatus() or from the failing validator.
    case REASON_EXTERNAL:
    case REASON_VALIDATOR:
    default:
        return QString();
    }
}

QString BorvLineEdit::ReasonText(InvalidReason reason) const
{
    const auto custom = m_reasonTexts.constFind(reason);
    // Tests for the entry rather than for its content, so an empty text set by the caller counts
    // and suppresses the built-in one.
    if (custom != m_reasonTexts.constEnd()) {
        return custom.value();
    }
    return BuiltInReasonText(reason);
}

InvalidReason BorvLineEdit::CheckFormat(const QString &text) const
{
    // Has to precede the rules, as many of them, like the IPv4 pattern and toInt(), fail on an
    // empty text. Validate() has already reported REASON_BLANK where blanks are not allowed.
    if (m_allowBlank && text.isEmpty()) {
        return REASON_NONE;
    }
    const FormatRules &rules = Rules();
    bool formatOk = true;
    switch (m_vtype) {
    case VTYPE_NAME:
        formatOk = Matches(rules.name, text);
        break;
    case VTYPE_IPV4:
        formatOk = Matches(rules.ipv4, text);
        break;
    case VTYPE_IPV4_HOST:
        formatOk = Matches(rules.hostAddress, text);
        break;
    case VTYPE_IPV6:
        formatOk = Matches(rules.ipv6, text);
        break;
    case VTYPE_NETMASK:
        formatOk = rules.masks.contains(text);
        break;
    case VTYPE_HOST:
        // A name of digits and dots only is an address: four numbers of 0 to 255, so "999.1.1.1"
        // is none (a host name's last label is never a number).
        formatOk = Matches(rules.hostAddress, text) ||
                   (IsHostName(text) && (!Matches(rules.digitsAndDots, text) || Matches(rules.ipv4, text)));
        break;
    case VTYPE_PORT:
    case VTYPE_NUMBER:
        formatOk = Matches(rules.digits, text);
        break;
    case VTYPE_COLOR:
        formatOk = Matches(rules.color, text);
        break;
    case VTYPE_MINUTE:
        formatOk = Matches(rules.minute, text);
        break;
    case VTYPE_HOUR:
        formatOk = Matches(rules.hour, text);
        break;
    case VTYPE_NO_AMP:
        formatOk = Matches(rules.noAmp, text);
        break;
    case VTYPE_DECIMAL:
        formatOk = Matches(rules.decimal, text);
        break;
    case VTYPE_ALNUM:
        formatOk = Matches(rules.alnum, text);
        break;
    // Types without a pattern pass this step. A share name is held to its characters by the input
    // filter alone, and the e-mail types are judged in CheckEmail().
    default:
        break;
    }
    if (!formatOk) {
        return REASON_FORMAT;
    }
    if (IsIntType()) {
        bool ok = false;
        // The text holds digits only by now, so toInt() fails just on a number too large for int.
        // 99999999999 therefore gives REASON_INT_RANGE and not REASON_TOO_LONG, as the length is
        // checked later.
        const int value = text.toInt(&ok, 10);
        // Each bound counts on its own; a bound at the type's extreme excludes nothing.
        if (!ok || value < m_intMin || value > m_intMax) {
            return REASON_INT_RANGE;
        }
    }
    if (m_vtype == VTYPE_DECIMAL) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || value < m_floatMin || value > m_floatMax) {
            return REASON_FLOAT_RANGE;
        }
    }
    if (m_vtype == VTYPE_VERIFY_CODE && text.length() != 6 && text.length() != 8) {
        return REASON_FORMAT;
    }
    return REASON_NONE;
}

InvalidReason BorvLineEdit::CheckEmail(const QString &text)
{
    if (m_vtype == VTYPE_EMAIL) {
        return IsEmail(text) ? REASON_NONE : REASON_EMAIL_FORMAT;
    }
    if (m_vtype != VTYPE_EMAIL_LIST) {
        return REASON_NONE;
    }
    // Skipping empty parts lets a list end in a semicolon without producing an empty address.
    QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    InvalidReason reason = REASON_NONE;
    for (QString &part : parts) {
        part = part.trimmed();
        if (!IsEmail(part)) {
            reason = REASON_EMAIL_FORMAT;
        }
    }
    // The tidied list is written back even when an address is bad. The copy of the text that
    // Validate() took at its start is then out of date.
    setText(parts.join(QLatin1Char(';')));
    // The count outranks the format result: three addresses report too many even if one of them is
    // malformed.
    if (parts.size() > 2) {
        return REASON_TOO_MANY_ACCOUNTS;
    }
    if (reason == REASON_NONE && parts.size() == 2 && parts.at(0) == parts.at(1)) {
        return REASON_DUPLICATE_ACCOUNT;
    }
    return reason;
}

void BorvLineEdit::StripIpv4LeadingZeros()
{
    // Keeps this rewrite from reaching textChanged listeners in the middle of Validate(). The
    // former state is put back at the end, because the signals may have been blocked before the
    // call.
    const bool blocked = blockSignals(true);
    QStringList parts = text().split(QLatin1Char('.'));
    for (QString &part : parts) {
        // The last digit always stays: 010 becomes 10 and 000 becomes 0.
        while (part.length() > 1 && part.startsWith(QLatin1Char('0'))) {
            part.remove(0, 1);
        }
    }
    setText(parts.join(QLatin1Char('.')));
    blockSignals(blocked);
}

InvalidReason BorvLineEdit::Validate()
{
    InvalidReason reason = REASON_NONE;
    const QString current = text();
    if (!m_allowBlank && current.isEmpty()) {
        reason = REASON_BLANK;
    }
    if (reason == REASON_NONE) {
        reason = CheckFormat(current);
    }
    if (reason == REASON_NONE && m_maxLength != 0 && current.length() > m_maxLength) {
        reason = REASON_TOO_LONG;
    }
    if (reason == REASON_NONE) {
        // The entry is folded only when the list was. The original text gets no exemption: a list
        // that holds the field's own present name makes an unchanged entry a duplicate, so the
        // caller has to leave it out.
        const QString probe = m_uniqueCaseSensitive ? current : current.toCaseFolded();
        if (m_uniqueTexts.contains(probe) || (m_uniqueRule && m_uniqueRule(current)) ||
            m_uniqueFolders.contains(m_folderPrefix + QLatin1Char('/') + current.toCaseFolded())) {
            reason = REASON_DUPLICATE;
        }
    }
    if (reason == REASON_NONE && m_confirmPartner && current != m_confirmPartner->text()) {
        reason = REASON_CONFIRM_MISMATCH;
    }
    // An allowed blank skips the e-mail check, whose pattern an empty text cannot match.
    if (reason == REASON_NONE && (!m_allowBlank || !current.isEmpty())) {
        reason = CheckEmail(current);
    }
    if (reason == REASON_NONE) {
        // Runs only on an address that has passed, so each part is known to be a number.
        // VTYPE_IPV4_HOST needs no such step, because its pattern refuses leading zeros.
        if (m_vtype == VTYPE_IPV4) {
            StripIpv4LeadingZeros();
        }
        // A copy: a validator may detach itself, or another, while it runs. The first failing
        // one decides: its message is the tooltip and the later ones are not asked.
        const QList<QPointer<BorvLineEditValidator>> validators = m_validators;
        for (const QPointer<BorvLineEditValidator> &validator : validators) {
            // The pointer turns null when a validator is destroyed, even by one that ran earlier
            // in this loop.
            if (!validator) {
                continue;
            }
            QString message;
            // Reads text() again instead of using current, since CheckEmail() or
            // StripIpv4LeadingZeros() may have rewritten it.
            if (!validator->Validate(text(), message)) {
                reason = REASON_VALIDATOR;
                setToolTip(message);
                break;
            }
        }
    }
    SetLegal(reason == REASON_NONE);
    // For a validator the tooltip already holds its message, which this call would overwrite.
    if (reason != REASON_VALIDATOR) {
        setToolTip(ReasonText(reason));
    }
    emit SigValidated(reason == REASON_NONE, ReasonText(reason));
    m_reason = reason;
    return reason;
}

void BorvLineEdit::SetStatus(bool legal, QString tip, bool richText)
{
    if (tip.isEmpty()) {
        tip = m_oriToolTip;
    }
    SetLegal(legal);
    // Handled ahead of the rich-text case: once wrapped in the tag, an empty tip would no longer
    // be an empty string.
    if (tip.isEmpty()) {
        setToolTip(QString());
    } else if (richText) {
        // The link tag turns the tip into rich text; a tip that shows as plain text on its own is
        // escaped first, so that a name in it shows as written and cannot add markup or a link.
        const QString shown =
            Qt::mightBeRichText(tip) ? tip : tip.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
        setToolTip(QStringLiteral("<a>%1</a>").arg(shown));
    } else {
        setToolTip(tip);
    }
    // This path sends no SigValidated, and the result lasts only until the next Validate().
    m_reason = legal ? REASON_NONE : REASON_EXTERNAL;
}

void BorvLineEdit::SetOriText(const QString &text)
{
    m_oriText = text;
}

QString BorvLineEdit::GetOriText() const
{
    return m_oriText;
}

void BorvLineEdit::SetOriToolTip(const QString &tip)
{
    m_oriToolTip = tip;
    setToolTip(tip);
}

QString BorvLineEdit::GetOriToolTip() const
{
    return m_oriToolTip;
}

void BorvLineEdit::AddValidator(BorvLineEditValidator *validator)
{
    // A validator entered twice would be asked twice in every Validate().
    if (!validator || m_validators.contains(validator)) {
        return;
    }
    m_validators.append(validator);
}

void BorvLineEdit::RemoveValidator(BorvLineEditValidator *validator)
{
    m_validators.removeAll(validator);
}

void BorvLineEdit::ClearValidator()
{
    m_validators.clear();
}

void BorvLineEdit::SetCleanBtnEnabled(bool enabled)
{
    m_cleanBtnEnabled = enabled;
    // m_cleanBtnWanted is never reset, so switching the button off and on again does not connect
    // the signal a second time.
    if (!enabled || m_cleanBtnWanted) {
        return;
    }
    // The button is made when the field first holds a text, or when asked for.
    m_cleanBtnWanted = true;
    connect(this, &QLineEdit::textChanged, this, &BorvLineEdit::SlotUpdateBtn);
}

void BorvLineEdit::EnsureCleanBtn()
{
    if (m_cleanBtn) {
        return;
    }
    m_cleanBtn = new QPushButton(this);
    m_cleanBtn->setObjectName(QStringLiteral("LineEditCloseBtn"));
    m_cleanBtn->setFixedSize(BorvLineEditImpl::CleanBtnSize());
    // With a focus policy that accepts clicks, pressing the button would take the focus from the
    // field and start the validation on focus-out.
    m_cleanBtn->setFocusPolicy(Qt::NoFocus);
    // The explicit hide keeps the button from appearing together with the field when the field is
    // shown.
    m_cleanBtn->hide();
    m_cleanBtn->setCursor(GetCursor(CURSOR_POINTING_HAND));
    connect(m_cleanBtn, &QPushButton::clicked, this, &BorvLineEdit::SlotEmtpyText);
}

void BorvLineEdit::SlotUpdateBtn()
{
    if (!m_cleanBtnEnabled || !m_cleanBtnWanted) {
        return;
    }
    if (!text().isEmpty()) {
        EnsureCleanBtn();
        // isHidden() reads the button's own state; isVisible() would also be false while the
        // window itself is not on screen.
        if (m_cleanBtn->isHidden()) {
            m_cleanBtn->show();
        }
        // Leaves 6 pixels on either side of the button. In a field 200 wide, a button 16 wide
        // gives a margin of 28 and an x of 200 - 16 - 6 = 178.
        setTextMargins(0, 0, m_cleanBtn->width() + 12, 0);
        m_cleanBtn->move(width() - m_cleanBtn->width() - 6, (height() - m_cleanBtn->height()) / 2);
    } else if (m_cleanBtn && !m_cleanBtn->isHidden()) {
        m_cleanBtn->hide();
        setTextMargins(0, 0, 0, 0);
    }
}

void BorvLineEdit::SlotEmtpyText()
{
    setText(QString());
    // Updates the button even when the field's signals are blocked and textChanged does not get
    // here.
    SlotUpdateBtn();
    setFocus(Qt::MouseFocusReason);
}

void BorvLineEdit::SlotPasswordChanged()
{
    // A new password can make or break the match, so the confirmation field may change its legal
    // state without being touched.
    Validate();
}

void BorvLineEdit::SlotTextEdited()
{
    m_userEdited = true;
}

void BorvLineEdit::setText(const QString &strText)
{
    QLineEdit::setText(strText);
    // QLineEdit::setText() leaves the cursor at the end and is not virtual, so a call through a
    // QLineEdit pointer skips this step.
    home(false);
}

void BorvLineEdit::ToUpperText()
{
    // Calls the base method directly, so the view is not moved back to the start of the text.
    QLineEdit::setText(text().toUpper());
}

void BorvLineEdit::CloneConfig(BorvLineEdit *other)
{
    if (!other) {
        return;
    }
    // The type goes first, because SetIntRange() on the other field checks it and would otherwise
    // drop the range.
    other->SetVType(m_vtype);
    other->SetAllowBlank(m_allowBlank);
    other->SetMaxLength(m_maxLength);
    other->SetIntRange(m_intMin, m_intMax, false);
    other->SetUniqueTextList(m_uniqueTexts, true);
    other->SetUniqueTextRule(m_uniqueRule);
    other->SetUniqueFolderList(m_uniqueFolders, m_folderPrefix);
}

int BorvLineEdit::CleanBtnMargin() const
{
    if (m_cleanBtnEnabled && m_cleanBtnWanted && !text().isEmpty()) {
        // The size comes from the skin because the button may not exist yet. The 12 has to equal
        // the one in SlotUpdateBtn(), or the text area would change width with the focus.
        return BorvLineEditImpl::CleanBtnSize().width() + 12;
    }
    return 0;
}

void BorvLineEdit::SetRightTextMargin(int right)
{
    const QMargins margins = textMargins();
    setTextMargins(margins.left(), margins.top(), right, margins.bottom());
}

void BorvLineEdit::focusInEvent(QFocusEvent *event)
{
    SetRightTextMargin(CleanBtnMargin());
    QLineEdit::focusInEvent(event);
}

void BorvLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Done before QLineEdit::focusOutEvent(), which can emit editingFinished: its listeners then
    // find the text already rewritten and the legal state current.
    if (m_validateOnFocusOut) {
        Validate();
    }
    SetRightTextMargin(CleanBtnMargin());
    home(false);
    QLineEdit::focusOutEvent(event);
}

void BorvLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // The button is placed by coordinates and not by a layout, so each new size needs a new
    // position.
    SlotUpdateBtn();
}

void BorvLineEdit::showEvent(QShowEvent *event)
{
    home(false);
    // The kit's own rules draw the field as an opaque rectangle in every state: its shadow is that
    // outline's, and a paint renders the field into no pixmap. A field that may draw another
    // picture casts the shadow of that picture.
    if (auto *effect = qobject_cast<BorvDropShadowEffect *>(graphicsEffect())) {
        // Decided again on each show, since the object name, the parent and the style sheets can
        // change after construction.
        effect->SetOutline(this, BorvLineEditImpl::HasKitFrame(this) ? 0 : -1);
    }
    QLineEdit::showEvent(event);
}

void BorvLineEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // Enabling the field again does not repeat the checks: it stays legal until the next
        // Validate() or SetStatus().
        SetStatus(true, QString(), true);
    }
    QLineEdit::changeEvent(event);
}

void BorvLineEdit::Reset()
{
    // Cleared before the text, so that a textChanged listener asking IsDirty() gets false.
    m_oriText.clear();
    setText(QString());
    SetLegal(true);
}

void BorvLineEdit::Revert()
{
    setText(m_oriText);
    // An original text that breaks a rule turns the field illegal here; with the flag off the
    // former legal state stays.
    if (m_validateOnRevert) {
        Validate();
    }
}

bool BorvLineEdit::IsDirty()
{
    // Compares texts and not edits: a letter typed and deleted again leaves the field not dirty,
    // though IsUserEdited() stays true.
    return text() != m_oriText;
}

bool BorvLineEdit::IsDefault()
{
    return text().isEmpty();
}

void BorvLineEdit::CommitChange()
{
    // Takes the text as it is, without validating, so the owner decides whether an illegal entry
    // may become the original.
    m_oriText = text();
}

QStringList BorvLineEdit::GetConditionValue() const
{
    // Holds one element even for an empty field, namely the empty text.
    return {text()};
}
