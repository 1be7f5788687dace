/*
 * Fills a combo box from a fixed table of language codes, showing each name in the current UI
 * language and keeping the code as the item's data. InitItems() builds the list from the codes
 * that BorvLanguage supports. The constructor runs it once and RetranslateUi() runs it again, so a
 * language change carries the selection over by code rather than by row or text.
 */
#include "widget/input/BorvLangComboBox.h"

#include <QPair>
#include <QVector>

#include "strings/BorvLanguage.h"
#include "strings/StrTable.h"

namespace BorvLangComboBoxLocal {

// The language table, built anew on every call so that the names follow the UI language.
QVector<QPair<QString, QString>> InitLangCombVec()
{
    // The order of the rows is the order of the items. "def" comes first, so index 0 selects it as
    // long as it passes the support check.
    static const struct
    {
        const char *code;
        StrTable::StringID id;
    } kRows[] = {
        {"def", StrTable::watermark_LANG_default},   {"dan", StrTable::vtry_common_language_dan},
        {"ger", StrTable::vtry_common_language_ger}, {"enu", StrTable::vtry_common_language_enu},
        {"spn", StrTable::vtry_common_language_spn}, {"fre", StrTable::vtry_common_language_fre},
        {"ita", StrTable::vtry_common_language_ita}, {"hun", StrTable::vtry_common_language_hun},
        {"nld", StrTable::vtry_common_language_nld}, {"nor", StrTable::vtry_common_language_nor},
        {"plk", StrTable::vtry_common_language_plk}, {"ptg", StrTable::vtry_common_language_ptg},
        {"ptb", StrTable::vtry_common_language_ptb}, {"sve", StrTable::vtry_common_language_sve},
        {"trk", StrTable::vtry_common_language_trk}, {"csy", StrTable::vtry_common_language_csy},
        {"rus", StrTable::vtry_common_language_rus}, {"tha", StrTable::vtry_common_language_tha},
        {"jpn", StrTable::vtry_common_language_jpn}, {"chs", StrTable::vtry_common_language_chs},
        {"cht", StrTable::vtry_common_language_cht}, {"krn", StrTable::vtry_common_language_krn},
    };
    QVector<QPair<QString, QString>> rows;
    rows.reserve(int(sizeof(kRows) / sizeof(kRows[0])));
    for (const auto &row : kRows) {
        rows.append(qMakePair(QString::fromLatin1(row.code), StrTable::LoadStr(row.id)));
    }
    return rows;
}

}  // namespace BorvLangComboBoxLocal

QVector<QPair<QString, QString>> BorvLangComboBox::LangTable()
{
    return BorvLangComboBoxLocal::InitLangCombVec();
}

BorvLangComboBox::BorvLangComboBox(QWidget *parent) : BorvComboBox(parent)
{
    InitItems();
    setCurrentIndex(0);
}

int BorvLangComboBox::SelectByLangCode(const QString &code, int fallbackIndex)
{
    return SelectByData(code, fallbackIndex);
}

QString BorvLangComboBox::CurrentLangCode() const
{
    return currentIndex() < 0 ? QString() : currentData(Qt::UserRole).toString();
}

void BorvLangComboBox::InitItems()
{
    // RetranslateUi() calls this on a filled box; without clear() each language change would add
    // the whole list once more.
    clear();
    for (const auto &row : BorvLangComboBoxLocal::InitLangCombVec()) {
        if (BorvLanguage::IsLangSupported(row.first)) {
            addItem(row.second, row.first);
        }
    }
}

void BorvLangComboBox::RetranslateUi()
{
    // Read before InitItems(), whose clear() drops the selection; an invalid QVariant stands for
    // no selection.
    const QVariant selected = currentIndex() < 0 ? QVariant() : currentData(Qt::UserRole);
    InitItems();
    SelectByData(selected, 0);
}
