#pragma once
// What a list's load left out, so that every list says it in the same words: the whole list,
// a list cut (the server listed more than the client keeps; the first ones are shown) or a list
// refused (the reply was larger than the client reads, so none is shown). A reply's parse keeps
// at most VTRYJson::kMaxListElements elements of any list and notes how long the server's was
// (WebApiInfo::GetCutListLength); a reply refused as too large is noted too
// (WebApiInfo::IsRefusedAsLarge). A value; any thread.

#include <QString>

#include <cstddef>

class WebApiInfo;

class ListReplyCut
{
public:
    enum State { Whole, Cut, Refused };

    ListReplyCut() = default;
    // What the parse noted of the reply a load's callback is given on this thread
    // (BorvWebApiCallback::Delivering; the whole list when none): refused when the load failed
    // as too large, cut when some list of it was cut. A list then says what it kept (KeptOf).
    static ListReplyCut OfDelivering(bool success);
    static ListReplyCut Of(const WebApiInfo *info, bool success);
    // A list the client keeps only the first kept of: listed (as the server's reply held it, or
    // the parse's note of it when that is longer) over kept is a cut.
    ListReplyCut KeptOf(size_t listed, size_t kept) const;
    static ListReplyCut CutList(size_t listed);
    static ListReplyCut RefusedList();

    State GetState() const { return m_state; }
    bool IsWhole() const { return m_state == Whole; }
    // How many the server listed (a cut list; 0 otherwise).
    size_t GetListed() const { return m_listed; }
    // The list's note, shown shown of them: empty for a whole list.
    QString Note(int shown) const;

    bool operator==(const ListReplyCut &other) const
    {
        return m_state == other.m_state && m_listed == other.m_listed;
    }
    bool operator!=(const ListReplyCut &other) const { return !(*this == other); }

private:
    State m_state = Whole;
    size_t m_listed = 0;
};
