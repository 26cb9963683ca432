#pragma once
#include "platform/spell/Speller.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <map>

// An English dictionary of a test's own, installed for the test's life: the words it accepts,
// the suggestions it makes per word, and every word it was asked about, in order.
class ScriptedSpeller final : public spell::Speller
{
public:
    ScriptedSpeller() { m_previous = spell::setSpeller(this); }
    ~ScriptedSpeller() override { spell::setSpeller(m_previous); }
    ScriptedSpeller(const ScriptedSpeller &) = delete;
    ScriptedSpeller &operator=(const ScriptedSpeller &) = delete;

    QSet<QString> english;
    std::map<QString, QStringList> suggestions;
    QStringList asked;
    QStringList added;
    // Runs at each look-up, before the answer (to see the text box as the look-up finds it).
    std::function<void(const QString &)> onAsk;

    bool accepts(const QString &word) override
    {
        asked.append(word);
        if (onAsk)
            onAsk(word);
        return english.contains(word);
    }
    QStringList suggest(const QString &word) override
    {
        const auto found = suggestions.find(word);
        return found == suggestions.end() ? QStringList() : found->second;
    }
    void add(const QString &word) override
    {
        added.append(word);
        english.insert(word);
    }

private:
    spell::Speller *m_previous = nullptr;
};
