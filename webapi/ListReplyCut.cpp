#include "webapi/ListReplyCut.h"

#include <QLocale>

#include <algorithm>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/WebApiInfo.h"

ListReplyCut ListReplyCut::OfDelivering(bool success)
{
    return Of(BorvWebApiCallback::Delivering(), success);
}

ListReplyCut ListReplyCut::Of(const WebApiInfo *info, bool success)
{
    ListReplyCut cut;
    if (!info)
        return cut;
    if (!success) {
        if (info->IsRefusedAsLarge())
            cut.m_state = Refused;
        return cut;
    }
    if (info->GetCutListLength() > 0) {
        cut.m_state = Cut;
        cut.m_listed = info->GetCutListLength();
    }
    return cut;
}

ListReplyCut ListReplyCut::KeptOf(size_t listed, size_t kept) const
{
    if (m_state == Refused)
        return *this;
    ListReplyCut cut;
    // A list the parse cut is as long as the parse noted; another list of the reply may have been
    // the one cut, so a list under the parse's bound stands as it is.
    const size_t length = m_state == Cut && listed >= VTRYJson::kMaxListElements ? std::max(listed, m_listed) : listed;
    if (length > kept) {
        cut.m_state = Cut;
        cut.m_listed = length;
    }
    return cut;
}

ListReplyCut ListReplyCut::CutList(size_t listed)
{
    ListReplyCut cut;
    cut.m_state = Cut;
    cut.m_listed = listed;
    return cut;
}

ListReplyCut ListReplyCut::RefusedList()
{
    ListReplyCut cut;
    cut.m_state = Refused;
    return cut;
}

QString ListReplyCut::Note(int shown) const
{
    switch (m_state) {
    case Cut:
        return StrTable::LoadStr(StrTable::list_cut_note)
            .arg(QLocale().toString(static_cast<qulonglong>(m_listed)))
            .arg(QLocale().toString(shown));
    case Refused:
        return StrTable::LoadStr(StrTable::list_refused_note);
    case Whole:
        break;
    }
    return QString();
}
