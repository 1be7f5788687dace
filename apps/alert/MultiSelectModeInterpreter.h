#pragma once
// The meaning of the modes of a multi-select field: every mode added gets the next mode id (the
// first is 1) and keeps its text (a string id) and its value, so that a field's menu can be built
// again from the texts, in the order added, and the chosen mode ids turned back into values.
// A value type; any thread, but no locking.

#include <QHash>
#include <QList>

template <typename Value, typename Text>
class MultiSelectModeInterpreter
{
public:
    virtual ~MultiSelectModeInterpreter() = default;

    // Appends text and stores value under the new mode id (the new length of the text list);
    // returns that id.
    int AddMode(const Value &value, const Text &text)
    {
        m_texts.append(text);
        const int mode = m_texts.size();
        m_values.insert(mode, value);
        return mode;
    }
    const QList<Text> &GetModeTexts() const { return m_texts; }
    bool HasMode(int mode) const { return m_values.contains(mode); }
    // The value of a mode, a default-constructed one for an unknown id.
    Value GetValue(int mode) const { return m_values.value(mode); }

private:
    QList<Text> m_texts;
    QHash<int, Value> m_values;
};
