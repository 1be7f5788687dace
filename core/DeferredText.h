#pragma once
// A text that is made when it is first read, not when it is handed on: a value known at once, or
// a producer that runs once, on the thread of the first reader (readers on other threads
// meanwhile wait for it). Copies share that one production, so a text passed along unread is
// made once for all its holders, and none of them pays for it until one reads it. The stored
// proxy password is one: unprotecting it loads libcrypto, which start-up does not need.
// Any thread; a producer must not read its own text.

#include <QString>

#include <functional>
#include <memory>

class DeferredText
{
public:
    // The empty text, made.
    DeferredText() = default;
    // A text known at once.
    DeferredText(const QString &text);
    // A text made by `make` on its first read.
    static DeferredText Later(std::function<QString()> make);

    // The text, made now if no holder read it yet.
    QString Get() const;
    // Whether a holder read it (or it was known at once).
    bool IsMade() const;

private:
    class Shared;
    std::shared_ptr<Shared> m_shared;
};
